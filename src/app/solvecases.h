// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// kelvane-solve's choice of load cases, combinations and the envelope of a
// project file, and their results in each output format: a heading naming
// each result before its tables in tsv and csv, and every one chosen in the
// json document.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/caseresults.h"
#include "app/solveoutput.h"
#include "model/project.h"

namespace kelvane {

struct SolveDesign;

struct CaseSelection {
    // --case NAME and --combination NAME, in the order given.
    std::vector<std::pair<ResultKind, std::string>> named;
    bool envelope = false;  // --envelope
    bool all = false;       // --all: every case, every combination and the envelope
    bool any() const { return !named.empty() || envelope || all; }
};

// Reads the option at argv[a] (--case and --combination with their name,
// from the same argument after "=" or from the next one; --envelope;
// --all). Returns how many arguments it took: 0 when the argument is none
// of these; -1 with error set when its name is missing.
int takeCaseOption(int argc, char **argv, int a, CaseSelection &selection, std::string &error);

// The results chosen, in order: each named one (by its name, or by its
// number when no case or combination has that name), or with --all every
// case and then every combination. False, with error naming it and what the
// project holds, for a name the project does not have.
using ChosenResult = ResultRef;
bool chooseResults(const CaseSelection &selection, const ProjectData &project,
                   std::vector<ChosenResult> &chosen, std::string &error);

// The chosen results (and the envelope when chosen) in the output's format;
// the model and arrays are the run's (load case 1 shown). A member's
// stretch message is shown once, with the first table that meets it. With a
// design, its table comes last (in json as the "design" table).
void writeCaseResults(std::ostream &out, const CaseRun &run, const ProjectData &project,
                      const std::vector<ChosenResult> &chosen, bool envelope,
                      const TrussModel &model, const AnalysisArrays &arrays, bool precise,
                      const SolveOutput &output, const std::string &modelPath, Messenger &messenger,
                      const SolveDesign *design = nullptr);

}  // namespace kelvane
