// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-files list against a settings store held in memory and a menu
// that records its items, so restarts are new objects over the same store.
#include "files/ruf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "scriptedmessenger.h"

namespace kelvane {
namespace {

class MemoryStore : public SettingsStore {
public:
    void saveSetting(const std::string &section, const std::string &key,
                     const std::string &value) override
    {
        values[{section, key}] = value;
        unflushed = true;
    }
    std::string getSetting(const std::string &section, const std::string &key,
                           const std::string &defaultValue) const override
    {
        const auto found = values.find({section, key});
        return found == values.end() ? defaultValue : found->second;
    }
    void deleteSetting(const std::string &section, const std::string &key) override
    {
        values.erase({section, key});
        unflushed = true;
    }
    void flush() override
    {
        ++flushes;
        unflushed = false;
    }

    std::vector<std::string> keys(const std::string &section) const override
    {
        std::vector<std::string> result;
        for (const auto &[where, value] : values)
            if (where.first == section)
                result.push_back(where.second);
        return result;
    }

    std::map<std::pair<std::string, std::string>, std::string> values;
    int flushes = 0;
    bool unflushed = false;  // a save or delete since the last flush
};

class FakeMenu : public RecentFilesMenu {
public:
    struct Item {
        std::string caption;
        std::string path;
        bool visible = true;
    };

    FakeMenu() { items.push_back({"", "", false}); }

    int itemCount() const override { return static_cast<int>(items.size()); }
    void setItemCount(int count) override
    {
        items.resize(static_cast<std::size_t>(std::max(1, count)));
    }
    void setItemCaption(int item, const std::string &caption) override
    {
        at(item).caption = caption;
    }
    void setItemPath(int item, const std::string &path) override { at(item).path = path; }
    std::string itemPath(int item) const override
    {
        return items.at(static_cast<std::size_t>(item - 1)).path;
    }
    void setItemVisible(int item, bool visible) override { at(item).visible = visible; }
    void setBar3Visible(bool visible) override { bar3 = visible; }
    void setBar4Visible(bool visible) override { bar4 = visible; }

    // Captions of the visible items, top to bottom.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> result;
        for (const auto &item : items)
            if (item.visible)
                result.push_back(item.caption);
        return result;
    }

    std::vector<Item> items;
    bool bar3 = false;
    bool bar4 = true;

private:
    Item &at(int item) { return items.at(static_cast<std::size_t>(item - 1)); }
};

class FakeField : public MaxFilesField {
public:
    std::string maxFilesText() const override { return text; }
    void setMaxFilesText(const std::string &value) override { text = value; }
    std::string text = "4";  // the options window's designed value
};

// One run of the program: the display window's menu, the options field and
// the list's counts, over a store that outlives it.
struct ProgramRun {
    explicit ProgramRun(MemoryStore &store)
        : ruf{store, menu, field, messenger, [this] { ++registered; }, [this] { ++welcomed; }}
    {
        rufLoad(ruf);
    }

    FakeMenu menu;
    FakeField field;
    testing::ScriptedMessenger messenger;
    int registered = 0;
    int welcomed = 0;
    RecentFiles ruf;
};

class RecentFilesTest : public ::testing::Test {
protected:
    std::unique_ptr<ProgramRun> start() { return std::make_unique<ProgramRun>(store); }
    std::string entry(const std::string &key) const
    {
        return store.getSetting(rufSection, key, "<missing>");
    }
    std::string config(const std::string &key) const
    {
        return store.getSetting(configSection, key, "<missing>");
    }

    MemoryStore store;
};

TEST_F(RecentFilesTest, FirstRunRegistersWelcomesAndStoresDefaults)
{
    auto run = start();
    EXPECT_EQ(run->registered, 1);
    EXPECT_EQ(run->welcomed, 1);
    EXPECT_EQ(config("noRUF"), "0");
    EXPECT_EQ(config("MAX_FILES"), "3");
    EXPECT_EQ(run->field.text, "3");
    EXPECT_EQ(run->ruf.rufMaxFiles, 3);
    EXPECT_TRUE(run->menu.shown().empty());
    EXPECT_FALSE(run->menu.bar3);
    EXPECT_TRUE(run->messenger.recorded.empty());

    // Until a file is opened, every start is a first run.
    auto again = start();
    EXPECT_EQ(again->registered, 1);
    EXPECT_EQ(again->welcomed, 1);

    rufAddFile(again->ruf, "/models/a.kvn");
    auto third = start();
    EXPECT_EQ(third->registered, 0);
    EXPECT_EQ(third->welcomed, 0);
    EXPECT_TRUE(third->menu.bar3);
}

TEST_F(RecentFilesTest, OpeningFilesKeepsNewestFirstAndDropsTheOldest)
{
    auto run = start();
    rufAddFile(run->ruf, "/m/a.kvn");
    EXPECT_EQ(run->menu.shown(), (std::vector<std::string>{"&1   /m/a.kvn"}));
    EXPECT_TRUE(run->menu.bar4);
    rufAddFile(run->ruf, "/m/b.kvn");
    rufAddFile(run->ruf, "/m/c.kvn");
    EXPECT_EQ(run->menu.shown(),
              (std::vector<std::string>{"&1   /m/c.kvn", "&2   /m/b.kvn", "&3   /m/a.kvn"}));

    // The file on top again changes nothing; the third moves to the top.
    rufAddFile(run->ruf, "/m/c.kvn");
    EXPECT_EQ(run->menu.shown()[0], "&1   /m/c.kvn");
    rufAddFile(run->ruf, "/m/a.kvn");
    EXPECT_EQ(run->menu.shown(),
              (std::vector<std::string>{"&1   /m/a.kvn", "&2   /m/c.kvn", "&3   /m/b.kvn"}));
    EXPECT_EQ(entry("1"), "/m/a.kvn");
    EXPECT_EQ(entry("2"), "/m/c.kvn");
    EXPECT_EQ(entry("3"), "/m/b.kvn");

    // A fourth file in a full list of three drops the oldest.
    rufAddFile(run->ruf, "/m/d.kvn");
    EXPECT_EQ(run->menu.shown(),
              (std::vector<std::string>{"&1   /m/d.kvn", "&2   /m/a.kvn", "&3   /m/c.kvn"}));
    EXPECT_EQ(store.keys(rufSection), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(entry("3"), "/m/c.kvn");
    EXPECT_EQ(config("noRUF"), "3");
    EXPECT_EQ(run->ruf.rufCount, 3);
    EXPECT_TRUE(run->messenger.recorded.empty());
}

TEST_F(RecentFilesTest, LetterCaseMakesADifferentFile)
{
    auto run = start();
    rufAddFile(run->ruf, "/m/Roof.kvn");
    rufAddFile(run->ruf, "/m/roof.kvn");
    EXPECT_EQ(run->menu.shown(),
              (std::vector<std::string>{"&1   /m/roof.kvn", "&2   /m/Roof.kvn"}));
}

TEST_F(RecentFilesTest, ARestartShowsTheSameItems)
{
    {
        auto run = start();
        for (const char *path : {"/m/a.kvn", "/m/b.kvn", "/m/c.kvn"})
            rufAddFile(run->ruf, path);
    }
    auto next = start();
    EXPECT_EQ(next->menu.shown(),
              (std::vector<std::string>{"&1   /m/c.kvn", "&2   /m/b.kvn", "&3   /m/a.kvn"}));
    EXPECT_EQ(next->field.text, "3");
    EXPECT_EQ(next->ruf.rufCount, 3);

    // The restarted list goes on as before.
    rufAddFile(next->ruf, "/m/a.kvn");
    EXPECT_EQ(next->menu.shown()[0], "&1   /m/a.kvn");
    EXPECT_EQ(entry("1"), "/m/a.kvn");
}

TEST_F(RecentFilesTest, LoweringTheMaximumTrimsMenuAndStore)
{
    {
        auto run = start();
        run->field.text = "5";
        for (const char *path : {"/m/1.kvn", "/m/2.kvn", "/m/3.kvn", "/m/4.kvn", "/m/5.kvn"})
            rufAddFile(run->ruf, path);
        EXPECT_EQ(run->menu.shown().size(), 5u);

        run->field.text = "2";
        rufTrim(run->ruf);  // Apply in the options window
        EXPECT_EQ(run->menu.shown(), (std::vector<std::string>{"&1   /m/5.kvn", "&2   /m/4.kvn"}));
        EXPECT_EQ(run->menu.itemCount(), 2);
        EXPECT_EQ(store.keys(rufSection), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(config("noRUF"), "2");
        EXPECT_EQ(config("MAX_FILES"), "2");
    }
    auto next = start();
    EXPECT_EQ(next->menu.shown(), (std::vector<std::string>{"&1   /m/5.kvn", "&2   /m/4.kvn"}));
}

TEST_F(RecentFilesTest, ALengthTypedWithoutApplyTakesEffectAtTheNextOpen)
{
    auto run = start();
    run->field.text = "4";
    for (const char *path : {"/m/1.kvn", "/m/2.kvn", "/m/3.kvn", "/m/4.kvn"})
        rufAddFile(run->ruf, path);
    run->field.text = "2";
    rufAddFile(run->ruf, "/m/5.kvn");
    EXPECT_EQ(run->menu.shown(), (std::vector<std::string>{"&1   /m/5.kvn", "&2   /m/4.kvn"}));
    EXPECT_EQ(store.keys(rufSection), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(config("noRUF"), "2");
}

TEST_F(RecentFilesTest, ReadingTheMaximumChecksTheField)
{
    struct Case {
        const char *typed;
        const char *result;
        bool message;
    };
    const Case cases[] = {
        {"0", "4", false},     {"21", "4", false},  {"99999", "4", false}, {"-3", "4", false},
        {"1e300", "4", false}, {"abc", "4", true},  {"", "4", true},       {"20", "20", false},
        {" 7 ", "7", false},   {"2.5", "2", false}, {"3.5", "4", false},   {"1", "1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        auto run = start();
        run->field.text = c.typed;
        rufReadMaxFiles(run->ruf);
        EXPECT_EQ(run->field.text, c.result);
        EXPECT_EQ(config("MAX_FILES"), c.result);
        EXPECT_EQ(run->ruf.rufMaxFiles, std::stoi(c.result));
        if (c.message) {
            ASSERT_EQ(run->messenger.recorded.size(), 1u);
            EXPECT_EQ(run->messenger.recorded[0].text, "Please input a number in future, ok");
            EXPECT_EQ(run->messenger.recorded[0].icon, MessageIcon::None);
            EXPECT_EQ(run->messenger.recorded[0].title, "Kelvane");
        } else {
            EXPECT_TRUE(run->messenger.recorded.empty());
        }
    }
}

TEST_F(RecentFilesTest, TextAsTheMaximumWarnsOnceWhileAFileIsAdded)
{
    auto run = start();
    run->field.text = "many";
    rufAddFile(run->ruf, "/m/a.kvn");
    EXPECT_EQ(run->messenger.recorded.size(), 1u);
    EXPECT_EQ(run->field.text, "4");
    EXPECT_EQ(run->menu.shown(), (std::vector<std::string>{"&1   /m/a.kvn"}));
}

TEST_F(RecentFilesTest, StoredValuesOutOfRangeAreIgnoredAndTheListIsPrunedOnLoad)
{
    const struct {
        const char *name;
        const char *maxFiles;
        const char *count;
        int rufMaxFiles;
        int rufCount;
    } cases[] = {
        {"in range", "3", "2", 3, 2},
        {"count beyond the length", "3", "30000", 3, 3},
        {"count beyond any list", "3", "1000000", 3, 3},
        {"negative count", "3", "-7", 3, 0},
        {"count not a number", "3", "lots", 3, 0},
        {"length of 0", "0", "2", 4, 2},
        {"length beyond 20", "99999", "30", 4, 4},
        {"length not a number", "x", "9", 4, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.values.clear();
        for (int i = 1; i <= 50; ++i)
            store.saveSetting(rufSection, std::to_string(i), "/m/" + std::to_string(i) + ".kvn");
        store.saveSetting(rufSection, "007", "/m/odd.kvn");
        store.saveSetting(rufSection, "name", "/m/odd.kvn");
        store.saveSetting(configSection, "MAX_FILES", c.maxFiles);
        store.saveSetting(configSection, "noRUF", c.count);
        store.saveSetting(configSection, "Colour", "blue");  // not the list's: left alone

        auto run = start();
        EXPECT_EQ(run->ruf.rufMaxFiles, c.rufMaxFiles);
        EXPECT_EQ(run->ruf.rufCount, c.rufCount);
        EXPECT_EQ(run->field.text, std::to_string(c.rufMaxFiles));
        EXPECT_EQ(static_cast<int>(run->menu.shown().size()), c.rufCount);
        std::vector<std::string> kept;
        for (int i = 1; i <= c.rufMaxFiles; ++i)
            kept.push_back(std::to_string(i));
        std::vector<std::string> keys = store.keys(rufSection);
        std::sort(keys.begin(), keys.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(keys, kept);
        EXPECT_EQ(config("Colour"), "blue");
        EXPECT_TRUE(run->messenger.recorded.empty());
        EXPECT_FALSE(store.unflushed);
    }
}

TEST_F(RecentFilesTest, EachCommandWritesTheStoreOnce)
{
    auto run = start();
    EXPECT_EQ(store.flushes, 1);
    EXPECT_FALSE(store.unflushed);
    for (const char *path : {"/m/a.kvn", "/m/b.kvn", "/m/a.kvn", "/m/c.kvn", "/m/d.kvn"}) {
        const int before = store.flushes;
        rufAddFile(run->ruf, path);
        EXPECT_EQ(store.flushes, before + 1);
        EXPECT_FALSE(store.unflushed);
    }
    run->field.text = "1";
    rufTrim(run->ruf);
    EXPECT_FALSE(store.unflushed);
    EXPECT_EQ(entry("2"), "<missing>");
}

TEST(RecentFilesCaption, ShortensLongPathsAtTheSeparator)
{
    struct Case {
        const char *path;
        const char *shown;
    };
    const Case cases[] = {
        {"/home/ann/Structures/Roof trusses/Howe truss 12m span.kvn",
         ".../Howe truss 12m span.kvn"},
        {"/home/ann/bridge.kvn", "/home/ann/bridge.kvn"},
        {"/home/ann/models/bridges.kvn", ".../ann/models/bridges.kvn"},  // 28 characters
        {"/abcdefghijklmnopqrstuvwxy",
         "/abcdefghijklmnopqrstuvwxy"},  // 26: the first "/" leaves 25
        {"a very long file name without any separator.kvn",
         "a very long file name without any separator.kvn"},
        {"/home/ann/an extremely long model file name.kvn",
         ".../an extremely long model file name.kvn"},
        {"/home/zoë/Strukturen/Dächer/Fachwerk Übersicht.kvn", ".../Fachwerk Übersicht.kvn"},
        {"/m/Brücke über die Äö.kvn", "/m/Brücke über die Äö.kvn"},  // 25 characters, 29 bytes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(rufDisplayedPath(c.path), c.shown);
    }
    EXPECT_EQ(rufCaption(1, "/models/bridge.kvn"), "&1   /models/bridge.kvn");
    EXPECT_EQ(rufCaption(12, "/m/Tom & Jerry.kvn"), "&12   /m/Tom && Jerry.kvn");
}

}  // namespace
}  // namespace kelvane
