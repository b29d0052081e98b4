// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: "&Kelvane Help" opens the manual's first page, the
// contents list and back and forward move through the pages, the find bar
// finds text in the page on show, the search finds words on every page and
// the index of terms opens the page that explains a term.
#include "ui/frmhelp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "screenshot.h"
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

QStringList resultTitles(const frmHelp &help)
{
    QStringList titles;
    for (int row = 0; row < help.searchResults()->count(); ++row)
        titles << help.searchResults()->item(row)->text();
    return titles;
}

QTreeWidgetItem *term(const frmHelp &help, const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        help.termIndex()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList shownTerms(const frmHelp &help)
{
    QStringList terms;
    for (int row = 0; row < help.termIndex()->topLevelItemCount(); ++row)
        if (!help.termIndex()->topLevelItem(row)->isHidden())
            terms << help.termIndex()->topLevelItem(row)->text(0);
    return terms;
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
    const QRect room = help->screen()->availableGeometry();
    EXPECT_LE(help->width(), room.width());
    EXPECT_LE(help->height(), room.height());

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

// From the first page, a search names the other pages that hold the words,
// by title, and opens one on the first match; every word must be on a page.
TEST(HelpWindow, SearchFindsWordsOnEveryPage)
{
    frmHelp help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    trigger(help, "actSearch");
    EXPECT_EQ(help.sidePanes()->currentWidget(), help.searchField()->parentWidget());
    auto *status = help.findChild<QLabel *>("lblSearchStatus");
    ASSERT_NE(status, nullptr);

    QTest::keyClicks(help.searchField(), "ignoring MEMBER");
    QTest::keyClick(help.searchField(), Qt::Key_Return);
    const QStringList titles = resultTitles(help);
    EXPECT_EQ(titles.size(), 2) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains("Messages"));
    EXPECT_TRUE(titles.contains("Results and sign conventions"));
    EXPECT_EQ(status->text(), "2 pages");
    EXPECT_EQ(page(help), "index.html");  // nothing opens until a result is chosen

    const int messages = static_cast<int>(titles.indexOf("Messages"));
    emit help.searchResults()->itemActivated(help.searchResults()->item(messages));
    EXPECT_EQ(page(help), "messages.html");
    EXPECT_EQ(help.browser()->textCursor().selectedText(), "Ignoring member");
    EXPECT_TRUE(help.findBar()->isVisible());
    testing::saveScreenshot(help, "help-search");
    // The match is in sight, below the find bar's top edge.
    const QRect match = help.browser()->cursorRect();
    EXPECT_GE(match.top(), 0);
    EXPECT_LE(match.bottom(), help.browser()->viewport()->height());

    // The most matches first: Gantrix has a page of its own.
    EXPECT_GE(help.search("Gantrix"), 3);
    EXPECT_EQ(resultTitles(help).first(), "Gantrix, the truss generator");

    EXPECT_EQ(help.search("wheels qqqzz"), 0);
    EXPECT_EQ(status->text(), "No page holds \"wheels qqqzz\"");
    EXPECT_EQ(help.search("   "), 0);
}

TEST(HelpWindow, SearchRanksPagesByMatches)
{
    const QList<ManualPage> pages = {{QUrl("qrc:/a.html"), "A", "truss and truss"},
                                     {QUrl("qrc:/b.html"), "B", "one Truss, one beam"},
                                     {QUrl("qrc:/c.html"), "C", "beam beam beam truss"}};
    struct Row {
        const char *query;
        std::vector<std::pair<int, int>> hits;  // page, matches
    };
    const Row rows[] = {
        {"truss", {{0, 2}, {1, 1}, {2, 1}}},
        {"beam  TRUSS", {{2, 4}, {1, 2}}},
        {"tru", {{0, 2}, {1, 1}, {2, 1}}},  // a word may be part of a longer one
        {"girder truss", {}},
        {"", {}},
    };
    for (const Row &row : rows) {
        std::vector<std::pair<int, int>> got;
        for (const SearchHit &hit : searchManual(pages, QString::fromLatin1(row.query)))
            got.emplace_back(hit.page, hit.matches);
        EXPECT_EQ(got, row.hits) << row.query;
    }
}

// The index of terms is the manual's index page: a term opens the page that
// explains it, on the term or on the anchor its link names; a term with
// several pages lists them; typing narrows the list.
TEST(HelpWindow, IndexOpensThePageOfATerm)
{
    frmHelp help;
    help.show();
    ASSERT_GE(help.termIndex()->topLevelItemCount(), 40);
    trigger(help, "actIndex");
    EXPECT_EQ(help.sidePanes()->currentWidget(), help.indexFilter()->parentWidget());

    QTest::keyClicks(help.indexFilter(), "ZERO");
    EXPECT_EQ(shownTerms(help), QStringList{"zero bar"});
    QTest::keyClick(help.indexFilter(), Qt::Key_Return);
    EXPECT_EQ(page(help), "results.html");
    EXPECT_EQ(help.browser()->textCursor().selectedText(), "Zero Bar");
    testing::saveScreenshot(help, "help-index");
    help.indexFilter()->clear();
    EXPECT_EQ(shownTerms(help).size(), help.termIndex()->topLevelItemCount());

    QTreeWidgetItem *snap = term(help, "snap");
    ASSERT_NE(snap, nullptr);
    ASSERT_EQ(snap->childCount(), 2);
    emit help.termIndex()->itemActivated(snap, 0);
    EXPECT_TRUE(snap->isExpanded());
    EXPECT_EQ(page(help), "results.html");  // the term alone opens nothing
    EXPECT_EQ(snap->child(1)->text(0), "Options and recent files");
    emit help.termIndex()->itemActivated(snap->child(1), 0);
    EXPECT_EQ(page(help), "options.html");
    EXPECT_EQ(help.browser()->textCursor().selectedText().toLower(), "snap");

    emit help.termIndex()->itemActivated(term(help, "undo and redo"), 0);
    EXPECT_EQ(help.browser()->source().toString(), "qrc:/manual/entering-a-model.html#undo");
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

    QTest::keyClick(help.browser(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(help.searchField()->hasFocus());
    QTest::keyClick(help.browser(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(help.indexFilter()->hasFocus());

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
