// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/commandline.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace kelvane {

namespace {

bool isSet(const char *variable)
{
    const char *value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

// Qt finds a display through these, or is told which platform to use.
bool displayNamed(int argc, char **argv)
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return true;
    for (int a = 1; a < argc; ++a)
        if (std::strcmp(argv[a], "-platform") == 0 || std::strcmp(argv[a], "--platform") == 0)
            return true;
    return false;
}

// Written by the abort handler, which may only call async-signal-safe
// functions: the text is made in advance.
char abortText[256];
std::size_t abortLength = 0;
void (*previousAbort)(int) = SIG_DFL;

void displayLost(int)
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, abortText, abortLength);
    ::_exit(1);
}

}  // namespace

CommandLine parseCommandLine(int argc, char **argv, int mostFiles)
{
    CommandLine line;
    bool optionsEnded = false;
    for (int a = 1; a < argc; ++a) {
        const std::string argument = argv[a];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.files.push_back(argument);
            continue;
        }
        if (argument == "--help" || argument == "-h")
            return {CommandLineAction::help, {}, {}};
        if (argument == "--version" || argument == "-v")
            return {CommandLineAction::version, {}, {}};
        if (argument == "--")
            optionsEnded = true;
        else if (line.error.empty())
            line.error = "unknown option " + argument;
    }
    if (line.error.empty() && static_cast<int>(line.files.size()) > mostFiles)
        line.error = mostFiles == 0 ? "no file names are taken" : "only one file at a time";
    if (!line.error.empty()) {
        line.action = CommandLineAction::usageError;
        line.files.clear();
    }
    return line;
}

int answerBeforeWindow(int argc, char **argv, const ProgramText &program)
{
    const CommandLine line = parseCommandLine(argc, argv, program.mostFiles);
    if (line.action == CommandLineAction::help) {
        std::cout << program.usage << std::flush;
        return 0;
    }
    if (line.action == CommandLineAction::version) {
        std::cout << program.name << ' ' << program.version << '\n' << std::flush;
        return 0;
    }
    if (!displayNamed(argc, argv)) {
        std::cerr << program.name
                  << ": a display is needed, and none was found (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set)\n";
        return 1;
    }
    return -1;
}

int refuseCommandLine(const CommandLine &line, const ProgramText &program)
{
    std::cerr << program.name << ": " << line.error << "\n\n" << program.usage << std::flush;
    return usageExitStatus;
}

DisplayNeeded::DisplayNeeded(const std::string &program)
{
    const std::string text = program + ": a display is needed, and the one named could not be "
                                       "opened\n";
    abortLength = std::min(text.size(), sizeof abortText);
    std::memcpy(abortText, text.data(), abortLength);
    previousAbort = std::signal(SIGABRT, displayLost);
}

DisplayNeeded::~DisplayNeeded()
{
    std::signal(SIGABRT, previousAbort);
}

}  // namespace kelvane
