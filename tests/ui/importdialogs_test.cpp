// SPDX-License-Identifier: GPL-3.0-or-later
// The Import DXF and Import Tables dialogs as a user drives them: the
// counts and the preview follow the layers, the unit and the tolerance; a
// bad entry or a refused drawing disables OK with its reason; the column
// mapping follows the heading row and the choices, and the unreadable lines
// are listed; Add keeps the open model's numbering.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "exchange/dxfdrawing.h"
#include "screenshot.h"
#include "scriptedmessenger.h"
#include "ui/csvimportdialog.h"
#include "ui/dxfimportdialog.h"

namespace kelvane {
namespace {

using testing::saveScreenshot;

template <typename Widget> Widget &child(QWidget &dialog, const char *name)
{
    auto *w = dialog.findChild<Widget *>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("no widget ") + name);
    return *w;
}

std::string group(int code, const std::string &value)
{
    return std::to_string(code) + "\n" + value + "\n";
}

std::string line(const char *layer, double x1, double y1, double x2, double y2)
{
    std::ostringstream out;
    out << group(0, "LINE") << group(8, layer) << "10\n"
        << x1 << "\n20\n"
        << y1 << "\n11\n"
        << x2 << "\n21\n"
        << y2 << "\n";
    return out.str();
}

// A Warren girder of 12 m in mm: chords on CHORDS, diagonals on WEB, a
// diagonal twice, supports and loads as points.
DxfDrawing girder()
{
    std::string entities;
    for (int k = 0; k < 4; ++k)
        entities += line("CHORDS", k * 3000, 0, (k + 1) * 3000, 0);
    for (int k = 0; k < 3; ++k)
        entities += line("CHORDS", k * 3000 + 1500, 2000, (k + 1) * 3000 + 1500, 2000);
    for (int k = 0; k < 4; ++k) {
        entities += line("WEB", k * 3000, 0, k * 3000 + 1500, 2000);
        entities += line("WEB", k * 3000 + 1500, 2000, (k + 1) * 3000, 0);
    }
    entities += line("WEB", 1500, 2000, 0, 0);
    entities += line("NOTES", 0, -800, 12000, -800);
    entities += group(0, "POINT") + group(8, "SUPPORTS") + group(10, "0") + group(20, "0");
    entities += group(0, "POINT") + group(8, "SUPPORTS") + group(10, "12000") + group(20, "0");
    for (int k = 0; k < 4; ++k)
        entities += group(0, "POINT") + group(8, "LOADS") +
                    group(10, std::to_string(k * 3000 + 1500)) + group(20, "2000");
    const std::string text = group(0, "SECTION") + group(2, "HEADER") + group(9, "$ACADVER") +
                             group(1, "AC1015") + group(9, "$INSUNITS") + group(70, "4") +
                             group(0, "ENDSEC") + group(0, "SECTION") + group(2, "ENTITIES") +
                             entities + group(0, "ENDSEC") + group(0, "EOF");
    const DxfReadResult read = readDxfText(text);
    EXPECT_TRUE(read.ok) << read.error;
    return read.drawing;
}

TrussModel openTriangle()
{
    TrussModel model;
    model.nodeCount = 3;
    model.memberCount = 3;
    model.resetTables();
    const float xy[3][2] = {{0, 0}, {-3, 0}, {-1.5F, 2}};
    for (int n = 1; n <= 3; ++n) {
        model.nodes(n, NODE_X) = xy[n - 1][0];
        model.nodes(n, NODE_Y) = xy[n - 1][1];
    }
    const int ends[3][2] = {{1, 2}, {2, 3}, {3, 1}};
    for (int m = 1; m <= 3; ++m) {
        model.members(m, MEMBER_NODE_I) = static_cast<float>(ends[m - 1][0]);
        model.members(m, MEMBER_NODE_J) = static_cast<float>(ends[m - 1][1]);
        model.members(m, MEMBER_E) = 200;
        model.members(m, MEMBER_A) = 1000;
    }
    return model;
}

TEST(DxfImportDialog, CountsFollowTheChoices)
{
    DxfImportDialog dialog(girder(), openTriangle());
    dialog.show();
    auto &layers = child<QListWidget>(dialog, "lstLayers");
    ASSERT_EQ(layers.count(), 3);
    // Every layer with lines is ticked at first; the notes are not members.
    layers.item(2)->setCheckState(Qt::Unchecked);
    child<QComboBox>(dialog, "cboSupportLayer").setCurrentIndex(1);
    child<QComboBox>(dialog, "cboLoadLayer").setCurrentIndex(2);
    EXPECT_EQ(child<QComboBox>(dialog, "cboUnit").currentText().toStdString(), "millimetres");
    EXPECT_EQ(dialog.summary().toStdString(),
              "9 joints and 15 members; dropped 1 duplicate and 0 zero-length members. 2 "
              "supports, 4 loads.");
    EXPECT_TRUE(dialog.acceptable());
    EXPECT_EQ(dialog.model().nodes(6, NODE_FY), -10.0F);  // the first top joint
    EXPECT_EQ(dialog.model().nodes(5, NODE_SUPPORT), 3.0F);
    saveScreenshot(dialog, "import-dxf");

    // In kilometres the drawing is a million times larger: beyond the range.
    child<QComboBox>(dialog, "cboUnit").setCurrentText("kilometres");
    EXPECT_FALSE(dialog.acceptable());
    EXPECT_NE(dialog.summary().indexOf("beyond the model's range"), -1)
        << dialog.summary().toStdString();
    EXPECT_FALSE(child<QPushButton>(dialog, "cmdOK").isEnabled());
    child<QComboBox>(dialog, "cboUnit").setCurrentText("millimetres");

    child<QLineEdit>(dialog, "txtTolerance").setText("a lot");
    EXPECT_EQ(dialog.summary().toStdString(),
              "The merge tolerance must be a length of 0 m or more.");
    EXPECT_FALSE(child<QPushButton>(dialog, "cmdOK").isEnabled());
    child<QLineEdit>(dialog, "txtTolerance").setText("0.001");

    layers.item(0)->setCheckState(Qt::Unchecked);
    layers.item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.summary().toStdString(),
              "Choose at least one layer whose lines become members.");
    layers.item(0)->setCheckState(Qt::Checked);
    layers.item(1)->setCheckState(Qt::Checked);

    // Added to the open triangle, which stays numbered as it was; its
    // joint 1 at (0, 0) is the girder's first joint.
    child<QRadioButton>(dialog, "optAdd").setChecked(true);
    EXPECT_FALSE(dialog.replaces());
    EXPECT_EQ(dialog.model().nodeCount, 11);
    EXPECT_EQ(dialog.model().memberCount, 18);
    EXPECT_EQ(dialog.model().nodes(2, NODE_X), -3.0F);
    EXPECT_NE(dialog.summary().indexOf("1 joint falls on its joints"), -1);
    saveScreenshot(dialog, "import-dxf-add");

    // With other load cases the import can only be added.
    child<QRadioButton>(dialog, "optReplace").setChecked(true);
    dialog.addOnly(QStringLiteral("other cases"));
    EXPECT_FALSE(dialog.replaces());
    EXPECT_FALSE(child<QRadioButton>(dialog, "optReplace").isEnabled());
    EXPECT_EQ(dialog.model().nodeCount, 11);
}

TEST(CsvImportDialog, MappingAndUnreadableLines)
{
    testing::ScriptedMessenger messenger;
    CsvImportDialog dialog(messenger, TrussModel{});
    dialog.show();
    EXPECT_FALSE(dialog.acceptable());
    EXPECT_FALSE(child<QPushButton>(dialog, "cmdOK").isEnabled());
    dialog.setTable(false,
                    "Warren girder\n"
                    "Joint,x (mm),y (mm),Fy (kN),Support code\n"
                    "1,0,0,,3\n2,3000,0,,0\n3,6000,0,,1\n4,1500,2000,-10,0\n5,4500,two,-10,0\n",
                    "joints.csv");
    EXPECT_EQ(child<QSpinBox>(dialog, "udHeadingJoints").value(), 2);
    EXPECT_EQ(child<QLabel>(dialog, "lblFileJoints").text().toStdString(),
              "joints.csv (cells between commas)");
    auto &problems = child<QListWidget>(dialog, "lstProblemsJoints");
    ASSERT_EQ(problems.count(), 1);
    EXPECT_EQ(problems.item(0)->text().toStdString(), "Line 7: y \"two\" is not a number.");
    EXPECT_EQ(dialog.summary().toStdString(),
              "4 joints and 0 members. 1 line cannot be read and is left out.");

    // The members name joint 5, which could not be read: refused.
    dialog.setTable(true, "i\tj\n1\t2\n2\t3\n1\t4\n4\t2\n2\t5\n", "members.txt");
    EXPECT_FALSE(dialog.acceptable());
    EXPECT_EQ(dialog.summary().toStdString(),
              "The joint rows at line 7 could not be read, so the members would "
              "join the wrong joints.");
    saveScreenshot(dialog, "import-tables-refused");

    // The unit of y is chosen as cm instead of mm: 5 becomes readable once
    // its y is a number.
    dialog.setTable(false,
                    "Joint,x (mm),y (mm),Fy (kN),Support code\n"
                    "1,0,0,,3\n2,3000,0,,0\n3,6000,0,,1\n4,1500,200,-10,0\n5,4500,200,-10,0\n",
                    "joints.csv");
    auto &columns = child<QTableWidget>(dialog, "grColumnsJoints");
    auto *unit = qobject_cast<QComboBox *>(columns.cellWidget(2, 3));
    ASSERT_NE(unit, nullptr);
    unit->setCurrentText("cm");
    EXPECT_TRUE(dialog.acceptable()) << dialog.summary().toStdString();
    EXPECT_EQ(dialog.model().nodeCount, 5);
    EXPECT_EQ(dialog.model().memberCount, 5);
    EXPECT_NE(dialog.summary().indexOf("No column holds the members' E and A"), -1);
    EXPECT_FLOAT_EQ(dialog.model().nodes(4, NODE_Y), 2.0F);
    EXPECT_FLOAT_EQ(dialog.model().nodes(4, NODE_X), 1.5F);

    // Choosing x for the Joint column takes it from the x column.
    auto *field = qobject_cast<QComboBox *>(columns.cellWidget(0, 2));
    field->setCurrentText("x");
    EXPECT_EQ(qobject_cast<QComboBox *>(columns.cellWidget(1, 2))->currentText().toStdString(),
              "(ignore)");
    EXPECT_FLOAT_EQ(dialog.model().nodes(4, NODE_X), 4.0F);
    field->setCurrentText("(ignore)");
    qobject_cast<QComboBox *>(columns.cellWidget(1, 2))->setCurrentText("x");
    qobject_cast<QComboBox *>(columns.cellWidget(1, 3))->setCurrentText("mm");
    EXPECT_FLOAT_EQ(dialog.model().nodes(4, NODE_X), 1.5F);

    // No heading row: the title line is read as a joint that is not one.
    child<QSpinBox>(dialog, "udHeadingJoints").setValue(0);
    EXPECT_EQ(child<QListWidget>(dialog, "lstProblemsJoints").item(0)->text().toStdString(),
              "Line 1: x \"Joint\" is not a number.");
    child<QSpinBox>(dialog, "udHeadingJoints").setValue(1);
    EXPECT_TRUE(dialog.acceptable());
    saveScreenshot(dialog, "import-tables");
    child<QTabWidget>(dialog, "tabTables").setCurrentIndex(1);
    saveScreenshot(dialog, "import-tables-members");
}

}  // namespace
}  // namespace kelvane
