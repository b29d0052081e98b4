// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-files list as the program assembles it: the File menu's
// actions, the desktop settings store in a temporary file and the options
// window's field, across restarts.
#include "ui/recentmenu.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "document/trussdocument.h"
#include "platform/qtsettingsstore.h"
#include "scriptedmessenger.h"
#include "ui/frmoptions.h"

namespace kelvane {
namespace {

// One run: the display window's File menu and the options window.
struct ProgramRun {
    explicit ProgramRun(const QString &iniFile) : store(iniFile)
    {
        menu.addAction("Save &As...");
        bar3 = menu.addSeparator();
        bar3->setVisible(false);
        bar4 = menu.addSeparator();
        menu.addAction("E&xit");
        items = std::make_unique<QtRecentFilesMenu>(&menu, bar3, bar4,
                                                    [this](int, const std::string &path) {
                                                        chosen.push_back(path);
                                                        rufAddFile(*ruf, path);
                                                    });
        options = std::make_unique<frmOptions>(document);
        document.startUp();
        document.options().attachRecentFiles(&store, *items, *options, [this] { ++firstRuns; }, {});
        ruf = document.options().recentFiles();
    }

    // Texts of the visible actions of the File menu, separators as "-".
    std::vector<std::string> fileMenu() const
    {
        std::vector<std::string> result;
        for (const QAction *action : menu.actions())
            if (action->isVisible())
                result.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return result;
    }

    QtSettingsStore store;
    QMenu menu;
    QAction *bar3 = nullptr;
    QAction *bar4 = nullptr;
    std::unique_ptr<QtRecentFilesMenu> items;
    testing::ScriptedMessenger messenger;
    TrussDocument document{messenger};
    std::unique_ptr<frmOptions> options;
    RecentFiles *ruf = nullptr;  // the document's
    std::vector<std::string> chosen;
    int firstRuns = 0;
};

class RecentMenuTest : public ::testing::Test {
protected:
    std::unique_ptr<ProgramRun> start()
    {
        return std::make_unique<ProgramRun>(folder.filePath("kelvane.ini"));
    }
    QTemporaryDir folder;
};

TEST_F(RecentMenuTest, ItemsSitBetweenTheSeparatorsAndOpenTheirFile)
{
    {
        auto run = start();
        EXPECT_EQ(run->firstRuns, 1);
        EXPECT_EQ(run->options->maxFilesText(), "3");
        EXPECT_EQ(run->fileMenu(), (std::vector<std::string>{"Save &As...", "-", "E&xit"}));
        rufAddFile(*run->ruf, "/m/Tom & Jerry.kvn");
        rufAddFile(*run->ruf, "/m/b.kvn");
        EXPECT_EQ(run->fileMenu(),
                  (std::vector<std::string>{"Save &As...", "&1   /m/b.kvn",
                                            "&2   /m/Tom && Jerry.kvn", "-", "E&xit"}));
    }
    auto run = start();
    EXPECT_EQ(run->firstRuns, 0);
    EXPECT_EQ(run->fileMenu(),
              (std::vector<std::string>{"Save &As...", "-", "&1   /m/b.kvn",
                                        "&2   /m/Tom && Jerry.kvn", "-", "E&xit"}));
    run->items->action(2)->trigger();
    EXPECT_EQ(run->chosen, (std::vector<std::string>{"/m/Tom & Jerry.kvn"}));
    EXPECT_EQ(run->items->itemPath(1), "/m/Tom & Jerry.kvn");
    EXPECT_EQ(run->store.getSetting("Recent Files", "1"), "/m/Tom & Jerry.kvn");
}

TEST_F(RecentMenuTest, ApplyInTheOptionsWindowTrimsTheList)
{
    {
        auto run = start();
        run->options->setMaxFilesText("5");
        for (const char *path : {"/m/1.kvn", "/m/2.kvn", "/m/3.kvn", "/m/4.kvn", "/m/5.kvn"})
            rufAddFile(*run->ruf, path);
        EXPECT_EQ(run->items->itemCount(), 5);
        run->options->findChild<QLineEdit *>("txtMaxFiles")->setText("2");
        run->options->findChild<QPushButton *>("cmdApply")->click();
        EXPECT_EQ(run->items->itemCount(), 2);
        EXPECT_EQ(run->store.getSetting("Config", "noRUF"), "2");
        EXPECT_EQ(run->store.getSetting("Recent Files", "3", "<missing>"), "<missing>");
    }
    auto run = start();
    EXPECT_EQ(run->options->maxFilesText(), "2");
    EXPECT_EQ(run->fileMenu(), (std::vector<std::string>{"Save &As...", "-", "&1   /m/5.kvn",
                                                         "&2   /m/4.kvn", "-", "E&xit"}));
}

TEST_F(RecentMenuTest, ChoosingAnItemThatTheTrimRemovesIsSafe)
{
    auto run = start();
    run->options->setMaxFilesText("3");
    for (const char *path : {"/m/1.kvn", "/m/2.kvn", "/m/3.kvn"})
        rufAddFile(*run->ruf, path);
    run->options->setMaxFilesText("1");  // typed, not yet applied
    QPointer<QAction> third = run->items->action(3);
    third->trigger();
    EXPECT_EQ(run->chosen, (std::vector<std::string>{"/m/1.kvn"}));
    EXPECT_EQ(run->fileMenu(),
              (std::vector<std::string>{"Save &As...", "&1   /m/1.kvn", "-", "E&xit"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(third.isNull());
}

}  // namespace
}  // namespace kelvane
