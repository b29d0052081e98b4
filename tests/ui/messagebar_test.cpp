// The notes of Run Analysis on the real main window: a warning that the
// results miss equilibrium shows in the bar over the display, with its
// details a click away, and no box waits to be dismissed.
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../document/rooftruss.h"
#include "screenshot.h"
#include "scriptedmessenger.h"
#include "triggeraction.h"
#include "ui/frmgraph.h"
#include "ui/frmmain.h"
#include "ui/messagebar.h"

namespace kelvane {
namespace {

class MessageBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.document().setDataFolder(dataFolder.path().toStdString());
        window.resize(1200, 800);
        window.show();
        testing::enterRoof(window.state());
        // A pretension that swamps the reactions' rounding: the results
        // miss equilibrium by more than the tolerance, not enough to refuse.
        window.state().grMembers.setText(1, 5, "1e14");
    }
    MessageBar &bar() { return *window.graph()->messageBar(); }

    QTemporaryDir dataFolder;
    testing::ScriptedMessenger messenger;
    frmMain window{messenger};
};

TEST_F(MessageBarTest, EquilibriumWarningShowsInTheBarWithoutABox)
{
    EXPECT_FALSE(bar().isVisible());
    testing::triggerAction(window, "mnuAnalyse");
    EXPECT_TRUE(messenger.recorded.empty()) << messenger.recorded[0].text;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window.state().model.analysisDone);
    ASSERT_TRUE(bar().isVisible());
    EXPECT_TRUE(bar().summary()->text().startsWith("Warning: the results miss equilibrium by "))
        << bar().summary()->text().toStdString();
    // Across the top of the display, the whole width.
    EXPECT_EQ(bar().geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(bar().width(), window.graph()->width());

    EXPECT_FALSE(bar().details()->isVisible());
    const int closed = bar().height();
    bar().detailsButton()->click();
    EXPECT_TRUE(bar().details()->isVisible());
    EXPECT_TRUE(bar().details()->text().contains("The reactions do not balance the loads of "));
    EXPECT_GT(bar().height(), closed);
    testing::saveScreenshot(window, "message-bar-details");

    bar().closeButton()->click();
    EXPECT_FALSE(bar().isVisible());
    // The next run shows its warning again, details closed.
    testing::triggerAction(window, "mnuAnalyse");
    EXPECT_TRUE(bar().isVisible());
    EXPECT_FALSE(bar().details()->isVisible());
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(MessageBarTest, BarGoesWithTheResults)
{
    testing::triggerAction(window, "mnuAnalyse");
    ASSERT_TRUE(bar().isVisible());
    window.state().grMembers.setText(1, 5, "0");
    window.document().followGridEdits();
    EXPECT_FALSE(window.state().model.analysisDone);
    EXPECT_FALSE(bar().isVisible());
    // A sound analysis leaves no bar.
    testing::triggerAction(window, "mnuAnalyse");
    EXPECT_TRUE(window.state().model.analysisDone);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_TRUE(messenger.recorded.empty());
}

}  // namespace
}  // namespace kelvane
