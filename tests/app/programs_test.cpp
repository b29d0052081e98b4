// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop programs started as a user would from a terminal: --help and
// --version answer without a display, a wrong option is refused, and without
// a display they say so and end with status 1 instead of aborting.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

struct Started {
    int status = -1;
    std::string out;  // standard output and standard error together
};

// Runs the program through the shell with `environment` (assignments and
// env options) and the arguments as written.
Started start(const std::string &program, const std::string &environment,
              const std::string &arguments)
{
    const std::string command =
        "env " + environment + " '" + program + "' " + arguments + " 2>&1 </dev/null";
    Started run;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const char *const noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

TEST(Programs, AnswerTheCommandLineAndNeedADisplay)
{
    struct Row {
        const char *name;
        std::string environment;
        std::string arguments;
        int status;
        std::string output;  // what the output starts with, or holds
    };
    for (const auto &[program, name] :
         {std::pair{KELVANE_PATH, "kelvane"}, std::pair{GANTRIX_PATH, "gantrix"}}) {
        const std::string n = name;
        const Row rows[] = {
            {"version", noDisplay, "--version", 0, n + " 3.0.0\n"},
            {"help", noDisplay, "--help", 0, "Usage: " + n + " [OPTIONS]"},
            {"short help", noDisplay, "-h", 0, "Usage: " + n + " [OPTIONS]"},
            {"no display", noDisplay, "", 1,
             n + ": a display is needed, and none was found (neither DISPLAY nor "
                 "WAYLAND_DISPLAY is set)\n"},
            {"display out of reach", "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:7919", "", 1,
             n + ": a display is needed, and the one named could not be opened\n"},
            {"unknown option", "QT_QPA_PLATFORM=offscreen", "--bogus", 64,
             n + ": unknown option --bogus\n"},
        };
        for (const Row &row : rows) {
            const Started run = start(program, row.environment, row.arguments);
            EXPECT_EQ(run.status, row.status) << n << " " << row.name << "\n" << run.out;
            if (row.status == 1)  // after whatever Qt had to say
                EXPECT_TRUE(run.out.ends_with(row.output)) << n << " " << row.name << run.out;
            else
                EXPECT_NE(run.out.find(row.output), std::string::npos)
                    << n << " " << row.name << "\n"
                    << run.out;
        }
    }
}

}  // namespace
