// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the desktop programs, kelvane and gantrix: --help and
// --version answered without a display, a model file name kept as the bytes
// it was given (a name need not be UTF-8), and a plain message instead of
// Qt's abort when no display can be opened.

#include <string>
#include <vector>

namespace kelvane {

struct ProgramText {
    std::string name;     // "kelvane"
    std::string version;  // "3.0.0"
    std::string usage;    // the --help text
    int mostFiles = 0;    // file names the program takes
};

enum class CommandLineAction { run, help, version, usageError };

struct CommandLine {
    CommandLineAction action = CommandLineAction::run;
    std::vector<std::string> files;  // as given, byte for byte
    std::string error;               // for usageError
};

// --help or -h and --version or -v win over everything else; "--" ends the
// options, so that a file may be named "--version"; any other argument that
// starts with "-" is an unknown option. Call it once Qt has taken its own
// options (-platform, -style, ...) out of argv.
CommandLine parseCommandLine(int argc, char **argv, int mostFiles);

// What comes before the window: answers --help and --version on standard
// output and says that a display is needed when none is set. Returns the exit
// status to end with, or -1 to go on. Runs before the application object
// exists, so that none of this needs a display; wrong options are refused by
// parseCommandLine once Qt has taken its own.
int answerBeforeWindow(int argc, char **argv, const ProgramText &program);

// The usage error of parseCommandLine on standard error, with the usage;
// returns the exit status for it.
int refuseCommandLine(const CommandLine &line, const ProgramText &program);

// While it lives, Qt's abort when the display cannot be opened (a display
// named but out of reach) ends the program with the message that a display is
// needed and exit status 1 instead. Hold it around the application object's
// construction only.
class DisplayNeeded {
public:
    explicit DisplayNeeded(const std::string &program);
    ~DisplayNeeded();
    DisplayNeeded(const DisplayNeeded &) = delete;
    DisplayNeeded &operator=(const DisplayNeeded &) = delete;
};

// The usage error's exit status, as kelvane-solve's.
inline constexpr int usageExitStatus = 64;

}  // namespace kelvane
