// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting back an oversized settings file: only the kept entries survive,
// whole, under their own section lines.
#include "files/settingsfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "files/ruf.h"

namespace kelvane {
namespace {

TEST(SettingsFile, KeepsTheListsEntriesAsTheyWereWritten)
{
    const struct {
        const char *name;
        std::string text;
        std::string kept;
    } cases[] = {
        {"plain", "[Config]\nMAX_FILES=3\nColour=red\n[Recent%20Files]\n1=/a.kvn\n21=/b.kvn\n",
         "[Config]\nMAX_FILES=3\n[Recent%20Files]\n1=/a.kvn\n"},
        {"section written unescaped, blanks round the key, CRLF lines",
         "[Recent Files]\r\n 2 = /a b.kvn\r\n", "[Recent Files]\n2 = /a b.kvn\n"},
        {"comments, other sections and keys only look alike",
         "; 1=/x\n[Other]\n1=/y\n[Recent%20Files]\n#2=/z\n01=/w\n0=/v\n-1=/u\nname=/t\n", ""},
        {"a continued value stays whole and its next line is not a key",
         "[Recent%20Files]\n1=/a\\\n2=/not a key\n3=/c\\\\\n4=/d\n",
         "[Recent%20Files]\n1=/a\\\n2=/not a key\n3=/c\\\\\n4=/d\n"},
        {"a section met twice", "[Config]\nnoRUF=1\n[X]\na=b\n[Config]\nMAX_FILES=2\n",
         "[Config]\nnoRUF=1\n[Config]\nMAX_FILES=2\n"},
        {"entries before any section, and text without a line end", "1=/a\n[Config]\nnoRUF=4",
         "[Config]\nnoRUF=4\n"},
        {"a last line that ends in a continuation keeps the line it continues into",
         "[Recent%20Files]\n1=/a\\", "[Recent%20Files]\n1=/a\\\n\n"},
        {"an entry far longer than any path",
         "[Recent%20Files]\n1=/" + std::string(100000, 'a') + "\n2=/b.kvn\n",
         "[Recent%20Files]\n2=/b.kvn\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keptSettingsText(c.text, rufKeepsSetting), c.kept);
        // Cutting what was kept keeps all of it.
        EXPECT_EQ(keptSettingsText(c.kept, rufKeepsSetting), c.kept);
    }
}

TEST(SettingsFile, OnlyFilesOverTheLimitAreCutAndAPartialLastLineGoes)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() /
                          ("kelvane_settingsfile_" + std::to_string(std::random_device{}()));
    const std::string text = "[Config]\nnoRUF=2\nMAX_FILES=3\n";
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_FALSE(cutOversizedSettingsFile(path.string(), rufKeepsSetting, text.size()));
    // Read only up to the middle of "MAX_FILES=3": that line is dropped.
    EXPECT_TRUE(cutOversizedSettingsFile(path.string(), rufKeepsSetting, 10, 20));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[Config]\nnoRUF=2\n");
    fs::remove(path);
}

}  // namespace
}  // namespace kelvane
