// SPDX-License-Identifier: GPL-3.0-or-later
// The options window driven through its fields, buttons and keys, on a
// document whose redraws and grids show what an Apply did.
#include "ui/frmoptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <string>
#include <vector>

#include "../display/recordingsurface.h"
#include "document/trussdocument.h"
#include "model/truss.h"
#include "scriptedmessenger.h"

namespace kelvane {
namespace {

// Key presses as the window system delivers them to the focused widget
// (unhandled keys travel up to its parents).
void keyClick(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        keyClick(widget, key, Qt::NoModifier, QString(c));
    }
}

class OptionsWindowTest : public ::testing::Test {
protected:
    OptionsWindowTest()
    {
        document.setDisplaySurface(&surface);
        document.startUp();
    }

    template <typename T> T *child(const char *name)
    {
        T *found = window.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit *field(const char *name) { return child<QLineEdit>(name); }
    void click(const char *button) { child<QPushButton>(button)->click(); }

    int gridRows() const { return document.state().grJoints.rows(); }

    testing::ScriptedMessenger messenger;
    testing::RecordingSurface surface;
    TrussDocument document{messenger};
    Options &options = document.state().options;
    TrussModel &model = document.state().model;
    frmOptions window{document};
};

TEST_F(OptionsWindowTest, StartsHiddenWithTheDesignedDefaults)
{
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Options");
    EXPECT_EQ(field("txtMaxFiles")->text(), "4");
    EXPECT_EQ(field("maxTxt")->text(), "20");
    EXPECT_EQ(field("xSpaceTxt")->text(), "1");
    EXPECT_EQ(field("ySpaceTxt")->text(), "1");
    EXPECT_EQ(field("snapRtxt")->text(), "0.1");
    EXPECT_EQ(field("snapSNtxt")->text(), "1");
    EXPECT_TRUE(child<QRadioButton>("optGridline1")->isChecked());
    EXPECT_EQ(child<QRadioButton>("optGridline1")->text(), "Dashed linetype");
    EXPECT_EQ(child<QRadioButton>("optGridline0")->text(), "Solid linetype");
    EXPECT_FALSE(window.maxChanged());

    auto *tabs = child<QTabWidget>("tbsOptions");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "General");
    EXPECT_EQ(tabs->tabText(1), "Node Snap Mode");

    Options read;
    read.snapSpacingX = 7.0f;
    read.gridLineStyle = 0;
    std::int16_t maximum = 99;
    window.readFields(read, maximum);
    EXPECT_EQ(read.snapSpacingX, 1.0f);
    EXPECT_EQ(read.snapSpacingY, 1.0f);
    EXPECT_EQ(read.snapRadius, 0.1f);
    EXPECT_EQ(read.snapStartNode, 1);
    EXPECT_EQ(read.gridLineStyle, 1);
    EXPECT_EQ(maximum, 20);
}

TEST_F(OptionsWindowTest, TypedMaximumIsInForceAtOnceEvenAfterCancel)
{
    window.show();
    field("maxTxt")->setText("100");
    EXPECT_EQ(model.maxNodesOrMembers, 100);
    click("cmdCancel");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(gridRows(), 21);  // the grids keep their rows until Apply or New
    EXPECT_EQ(model.maxNodesOrMembers, 100);

    // New reads the fields again and gets the same maximum.
    std::int16_t maximum = 20;
    window.readFields(options, maximum);
    EXPECT_EQ(maximum, 100);
}

TEST_F(OptionsWindowTest, OnlyMaximaFromOneTo4999AreAccepted)
{
    struct Case {
        const char *typed;
        std::int16_t maximum;
        bool changed;
    };
    const Case cases[] = {
        {"4999", 4999, true}, {"5000", 20, false},   {"70000", 20, false}, {"-5", 20, false},
        {"0", 20, false},     {"4999.5", 20, false}, {"12.5", 12, true},   {"0.6", 1, true},
        {"abc", 20, false},   {"", 20, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        model.maxNodesOrMembers = 20;
        field("maxTxt")->setText("20");
        field("maxTxt")->clear();
        window.findChild<QLineEdit *>("maxTxt")->setText(c.typed);
        EXPECT_EQ(model.maxNodesOrMembers, c.maximum);
        std::int16_t read = 20;
        window.readFields(options, read);
        EXPECT_EQ(read, c.maximum);
    }

    // A refused number clears maxChanged but keeps the last accepted value;
    // text that is no number leaves both alone.
    field("maxTxt")->setText("100");
    EXPECT_TRUE(window.maxChanged());
    field("maxTxt")->setText("1x");
    EXPECT_TRUE(window.maxChanged());
    field("maxTxt")->setText("5000");
    EXPECT_FALSE(window.maxChanged());
    EXPECT_EQ(model.maxNodesOrMembers, 100);
    field("maxTxt")->setText("-1");
    EXPECT_FALSE(window.maxChanged());
    EXPECT_EQ(model.maxNodesOrMembers, 100);
}

TEST_F(OptionsWindowTest, ApplyTakesNumbersRestoresTextAndRebuildsOnlyForANewMaximum)
{
    document.state().grJoints.setText(1, 1, "4");
    document.followGridEdits();
    field("xSpaceTxt")->setText("abc");  // pasted: the key filter never saw it
    field("ySpaceTxt")->setText("2.5");
    field("snapRtxt")->setText("0.25");
    field("snapSNtxt")->setText("7");
    int redraws = document.redrawCount();
    click("cmdApply");
    EXPECT_EQ(field("xSpaceTxt")->text(), "1");
    EXPECT_EQ(options.snapSpacingX, 1.0f);
    EXPECT_EQ(options.snapSpacingY, 2.5f);
    EXPECT_EQ(options.snapRadius, 0.25f);
    EXPECT_EQ(options.snapStartNode, 7);
    EXPECT_EQ(document.redrawCount() - redraws, 1);
    EXPECT_EQ(gridRows(), 21);

    // A new maximum: the grids are rebuilt for it and keep what they held.
    field("maxTxt")->setText("30");
    field("snapSNtxt")->setText("99999");  // beyond a 16-bit integer
    redraws = document.redrawCount();
    click("cmdApply");
    EXPECT_EQ(field("snapSNtxt")->text(), "7");
    EXPECT_EQ(gridRows(), 31);
    EXPECT_EQ(document.state().grJoints.text(1, 1), "4");
    EXPECT_EQ(document.redrawCount() - redraws, 1);

    // Later Applies leave the grids alone; OK applies and hides.
    document.state().grJoints.setText(2, 1, "8");
    document.followGridEdits();
    window.show();
    redraws = document.redrawCount();
    click("cmdOK");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(document.redrawCount() - redraws, 1);
    EXPECT_EQ(document.state().grJoints.text(2, 1), "8");
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(OptionsWindowTest, GridLineStyleChangesAtOnce)
{
    child<QRadioButton>("optGridline0")->click();
    EXPECT_EQ(options.gridLineStyle, 0);
    child<QRadioButton>("optGridline1")->click();
    EXPECT_EQ(options.gridLineStyle, 1);
}

TEST_F(OptionsWindowTest, ControlTabSelectsTheNextTabAndWraps)
{
    window.show();
    auto *tabs = child<QTabWidget>("tbsOptions");
    // From a field inside a page, and from a button below the tabs.
    for (QWidget *from : {static_cast<QWidget *>(field("maxTxt")),
                          static_cast<QWidget *>(child<QPushButton>("cmdApply"))}) {
        SCOPED_TRACE(from->objectName().toStdString());
        tabs->setCurrentIndex(0);
        keyClick(from, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        keyClick(from, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 0);
    }
    EXPECT_EQ(field("maxTxt")->text(), "20");  // the keys typed nothing
}

TEST_F(OptionsWindowTest, SnapFieldsTakeOnlyDigitsPointAndBackspace)
{
    window.show();
    child<QTabWidget>("tbsOptions")->setCurrentIndex(1);
    for (const char *name : {"xSpaceTxt", "ySpaceTxt", "snapRtxt", "snapSNtxt"}) {
        SCOPED_TRACE(name);
        QLineEdit *edit = field(name);
        edit->clear();
        edit->setFocus();
        typeText(edit, "1a-2, e.5+");
        EXPECT_EQ(edit->text(), "12.5");
        keyClick(edit, Qt::Key_Backspace, Qt::NoModifier, "\b");
        EXPECT_EQ(edit->text(), "12.");
        keyClick(edit, Qt::Key_Left);
        keyClick(edit, Qt::Key_Delete);  // keys that type nothing pass
        EXPECT_EQ(edit->text(), "12");
        typeText(edit, QString::fromUtf8("é½٣"));
        EXPECT_EQ(edit->text(), "12");
    }
    // The other fields have no filter.
    field("txtMaxFiles")->clear();
    typeText(field("txtMaxFiles"), "ab");
    EXPECT_EQ(field("txtMaxFiles")->text(), "ab");
    EXPECT_EQ(window.maxFilesText(), "ab");
    window.setMaxFilesText("3");
    EXPECT_EQ(field("txtMaxFiles")->text(), "3");
}

}  // namespace
}  // namespace kelvane
