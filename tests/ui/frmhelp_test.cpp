// The help window: "&Kelvane Help" opens the manual's first page, the
// contents list and back and forward move through the pages, and the find bar
// finds text in the page on show.
#include "ui/frmhelp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>

#include "scriptedmessenger.h"
#include "ui/frmmain.h"

namespace kelvane {
namespace {

// Triggers a window action by name, after checking that it exists and is enabled.
void trigger(const frmHelp &help, const char *name)
{
    QAction *action = help.action(name);
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
}

QString page(const frmHelp &help)
{
    return help.browser()->source().fileName();
}

TEST(HelpWindow, HelpItemOpensTheManualAtItsFirstPage)
{
    testing::ScriptedMessenger messenger;
    frmMain window{messenger};
    QAction *item = window.action("mnuKVHelp");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();

    auto *help = window.findChild<frmHelp *>("frmHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser()->source(), frmHelp::manualHome());
    EXPECT_EQ(help->windowTitle(), "Kelvane Help");
    EXPECT_TRUE(help->browser()->toPlainText().contains("Getting started"));

    // A second request brings the same window back, on the page it showed.
    help->showPage(QUrl("qrc:/manual/limits.html"));
    help->close();
    item->trigger();
    EXPECT_EQ(window.findChildren<frmHelp *>().size(), 1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(page(*help), "limits.html");
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST(HelpWindow, ContentsBackAndForwardMoveThroughThePages)
{
    frmHelp help;
    QListWidget &contents = *help.contents();
    ASSERT_GE(contents.count(), 10);
    EXPECT_EQ(contents.item(0)->text(), "Contents");
    EXPECT_EQ(contents.item(1)->text(), "Getting started");
    EXPECT_FALSE(help.action("actBack")->isEnabled());

    emit contents.itemActivated(contents.item(1));
    EXPECT_EQ(page(help), "getting-started.html");
    EXPECT_EQ(help.windowTitle(), "Getting started - Kelvane Help");
    EXPECT_EQ(contents.currentRow(), 1);

    // A link inside a page, then back twice and forward once.
    help.showPage(QUrl("qrc:/manual/entering-a-model.html#lists"));
    EXPECT_EQ(contents.currentRow(), 2);
    trigger(help, "actBack");
    EXPECT_EQ(page(help), "getting-started.html");
    trigger(help, "actBack");
    EXPECT_EQ(page(help), "index.html");
    EXPECT_FALSE(help.action("actBack")->isEnabled());
    trigger(help, "actForward");
    EXPECT_EQ(page(help), "getting-started.html");
    trigger(help, "actContents");
    EXPECT_EQ(page(help), "index.html");
    EXPECT_EQ(contents.currentRow(), 0);
}

TEST(HelpWindow, FindLooksThroughThePageAndWrapsRound)
{
    frmHelp help;
    help.showPage(QUrl("qrc:/manual/results.html"));
    help.show();
    EXPECT_FALSE(help.findBar()->isVisible());
    trigger(help, "actFind");
    ASSERT_TRUE(help.findBar()->isVisible());

    auto *status = help.findChild<QLabel *>("lblFindStatus");
    ASSERT_NE(status, nullptr);
    QTest::keyClicks(help.findField(), "zero bar");
    EXPECT_EQ(help.browser()->textCursor().selectedText(), "Zero Bar");
    EXPECT_FALSE(status->isVisible());

    // Every match in turn, then round to the first again.
    const int first = help.browser()->textCursor().selectionStart();
    int matches = 1;
    while (matches < 100) {
        trigger(help, "actFindNext");
        if (help.browser()->textCursor().selectionStart() == first)
            break;
        ++matches;
    }
    EXPECT_GE(matches, 2);
    EXPECT_LT(matches, 100);
    QTest::keyClick(help.findField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_GT(help.browser()->textCursor().selectionStart(), first);

    QTest::keyClicks(help.findField(), "qqq");
    EXPECT_TRUE(status->isVisible());
    QTest::keyClick(help.findField(), Qt::Key_Escape);
    EXPECT_FALSE(help.findBar()->isVisible());
}

// The keys a reader reaches for, pressed on the window itself.
TEST(HelpWindow, KeysReachTheCommands)
{
    frmHelp help;
    help.show();
    help.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    help.browser()->setFocus();

    help.showPage(QUrl("qrc:/manual/limits.html"));
    help.showPage(QUrl("qrc:/manual/keys.html"));
    QTest::keyClick(help.browser(), Qt::Key_Left, Qt::AltModifier);  // one page, not two
    EXPECT_EQ(page(help), "limits.html");
    QTest::keyClick(help.browser(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(page(help), "keys.html");
    QTest::keyClick(help.browser(), Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(page(help), "index.html");

    QTest::keyClick(help.browser(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(help.findBar()->isVisible());
    EXPECT_TRUE(help.findField()->hasFocus());
    QTest::keyClicks(help.findField(), "Limits");
    QTest::keyClick(help.findField(), Qt::Key_F3);
    EXPECT_EQ(help.browser()->textCursor().selectedText(), "Limits");

    QTest::keyClick(help.browser(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(help.isVisible());
}

TEST(HelpWindow, ZoomStaysReadableAndNormalSizeUndoesIt)
{
    frmHelp help;
    const qreal normal = help.browser()->font().pointSizeF();
    for (int i = 0; i < 40; ++i)
        trigger(help, "actZoomOut");
    EXPECT_GE(help.browser()->font().pointSizeF(), 2.0);
    trigger(help, "actZoomReset");
    EXPECT_EQ(help.browser()->font().pointSizeF(), normal);
    trigger(help, "actZoomIn");
    trigger(help, "actZoomIn");
    EXPECT_GT(help.browser()->font().pointSizeF(), normal);
    trigger(help, "actZoomReset");
    EXPECT_EQ(help.browser()->font().pointSizeF(), normal);
}

}  // namespace
}  // namespace kelvane
