// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built kelvane-solve as a user's shell would, for the tests of its
// command line: its standard output, standard error and exit status.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace kelvane::testing {

struct SolveRun {
    int status = -1;
    std::string out;
    std::string err;
};

// kelvane-solve with the arguments as written (already quoted), started in
// folder (none: where the test runs). Its standard error is caught in
// errFile and read back, or, without one, merged into the output.
inline SolveRun runSolve(const std::string &arguments, const std::string &errFile = {},
                         const std::string &folder = {})
{
    std::string command = folder.empty() ? std::string() : "cd '" + folder + "' && ";
    command += std::string("'") + KELVANE_SOLVE_PATH + "' " + arguments;
    command += errFile.empty() ? std::string(" 2>&1") : " 2>'" + errFile + "'";
    SolveRun run;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!errFile.empty()) {
        std::ifstream err(errFile);
        std::ostringstream text;
        text << err.rdbuf();
        run.err = text.str();
    }
    return run;
}

}  // namespace kelvane::testing
