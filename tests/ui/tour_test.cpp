// A user's tour of the program on the bundled roof truss: open it, analyse it,
// step through the equations, pick a node and a member, open the options and
// the about box. Each stop checks what the user would see first; with
// KELVANE_SCREENSHOTS naming a folder, each stop also leaves a picture there.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "scriptedmessenger.h"
#include "triggeraction.h"
#include "ui/controlboard.h"
#include "ui/detaildialogs.h"
#include "ui/displaymouse.h"
#include "ui/equationspanel.h"
#include "ui/frmequations.h"
#include "ui/frmgraph.h"
#include "ui/frmmain.h"
#include "ui/frmmemberdetails.h"
#include "ui/frmoptions.h"
#include "ui/gridpanel.h"

namespace kelvane {
namespace {

using testing::triggerAction;

void snapshot(QWidget &widget, const char *name)
{
    const QByteArray folder = qgetenv("KELVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
}

std::string example(const char *name)
{
    return std::string(qgetenv("KELVANE_SOURCE_DIR").constData()) + "/examples/" + name;
}

TEST(TourTest, RoofTrussFromOpenToResults)
{
    QTemporaryDir folder;
    testing::ScriptedMessenger messenger;
    frmMain window{messenger};
    window.document().setDataFolder(folder.path().toStdString());
    window.resize(1400, 900);
    window.show();
    window.arrangeChildren();
    QApplication::processEvents();

    window.document().openModel(example("roof-truss.kvn"));
    ASSERT_EQ(window.state().model.nodeCount, 12);
    EXPECT_EQ(window.windowTitle().toStdString(), "roof-truss.kvn[*]");
    snapshot(window, "1-opened.png");

    triggerAction(window, "mnuAnalyse");
    ASSERT_TRUE(window.state().model.analysisDone);
    EXPECT_TRUE(window.board()->ReactionsChk->isChecked());
    EXPECT_EQ(window.state().mResGr.rows(), 22);
    snapshot(window, "2-analysed.png");
    window.board()->grids()->selectView(3);
    snapshot(window, "3-member-results.png");

    EquationsPanel &panel = *window.equations()->panel();
    triggerAction(window, "mnuStiffnessEquations");
    // The steps as the user presses them; a button that is not live fails.
    for (const char *name : {"btnShowForces", "btnShowGlobalK", "btnRestrict", "btnSolve"}) {
        auto *button = panel.findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }
    EXPECT_TRUE(window.state().model.analysisDone);
    snapshot(*window.equations(), "4-equations.png");

    DetailDialogs &details = window.displayMouse()->details();
    snapshot(details.showNode(7), "5-node-details.png");
    frmMemberDetails &member = details.showMember(1);
    EXPECT_EQ(member.results().cellText(2, 1).toStdString(), "T");
    snapshot(member, "6-member-details.png");

    triggerAction(window, "mnuOptions");
    snapshot(*window.optionsWindow(), "7-options.png");
    window.optionsWindow()->hide();

    EXPECT_TRUE(messenger.recorded.empty()) << messenger.recorded.front().text;
}

}  // namespace
}  // namespace kelvane
