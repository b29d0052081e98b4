// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop programs' command line: help and version first, "--" before a
// file named like an option, wrong usage refused, file names kept as bytes.

#include "platform/commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

CommandLine parsed(std::vector<std::string> arguments, int mostFiles = 1)
{
    arguments.insert(arguments.begin(), "kelvane");
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(arguments.size()), argv.data(), mostFiles);
}

TEST(CommandLine, ActionsFilesAndErrors)
{
    using enum CommandLineAction;
    struct Row {
        const char *name;
        std::vector<std::string> arguments;
        int mostFiles;
        CommandLineAction action;
        std::vector<std::string> files;
        std::string error;
    };
    const Row rows[] = {
        {"nothing", {}, 1, run, {}, ""},
        {"a file", {"roof.kvn"}, 1, run, {"roof.kvn"}, ""},
        {"version", {"--version"}, 1, version, {}, ""},
        {"short version", {"-v"}, 0, version, {}, ""},
        {"help beside a file", {"roof.kvn", "--help"}, 1, help, {}, ""},
        {"help after a wrong option", {"--bogus", "-h"}, 1, help, {}, ""},
        {"a file named like an option", {"--", "--version"}, 1, run, {"--version"}, ""},
        {"a lone dash is a name", {"-"}, 1, run, {"-"}, ""},
        {"unknown option", {"--bogus", "roof.kvn"}, 1, usageError, {}, "unknown option --bogus"},
        {"two files", {"a.kvn", "b.kvn"}, 1, usageError, {}, "only one file at a time"},
        {"no files taken", {"a.kvn"}, 0, usageError, {}, "no file names are taken"},
        {"not UTF-8",
         {"Br\xfc"
          "cke.kvn"},
         1,
         run,
         {"Br\xfc"
          "cke.kvn"},
         ""},
    };
    for (const Row &row : rows) {
        const CommandLine line = parsed(row.arguments, row.mostFiles);
        EXPECT_EQ(line.action, row.action) << row.name;
        EXPECT_EQ(line.files, row.files) << row.name;
        EXPECT_EQ(line.error, row.error) << row.name;
    }
}

}  // namespace
}  // namespace kelvane
