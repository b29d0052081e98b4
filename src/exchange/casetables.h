// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results of a run of load cases as tables: each case or combination
// shown in a copy of the model (so its tables are exactly those of a model
// analysed alone), and the envelope's extremes with the case or combination
// that governs each. kelvane-solve, the report and the JSON document share
// them.

#include <string>

#include "analysis/caseresults.h"
#include "exchange/datatable.h"
#include "model/project.h"
#include "model/units.h"

namespace kelvane {

// "Load case 2: Wind", "Combination 1: ULS 1 = 1.35 x Dead + 1.5 x Wind".
std::string resultHeading(const CaseResults &results, const ProjectData &project);

// The model and arrays with one result shown in them, as the results grids,
// the tables and the drawing take them.
struct ShownResults {
    TrussModel model;
    AnalysisArrays arrays;
};
// False when the result was not solved.
bool showCopy(const CaseResults &results, const TrussModel &model, const AnalysisArrays &arrays,
              ShownResults &shown);

// Per member: the largest tension and the largest compression (the largest
// and smallest force, kN) and the stresses (N/mm2) with them, each with the
// combination that governs it. Headings and values are in the units given.
DataTable envelopeMembersTable(const CaseRun &run, const TrussModel &model,
                               const Units &units = {});
// Per joint: the largest and smallest displacement in x and in y (mm), each
// with the combination that governs it.
DataTable envelopeJointsTable(const CaseRun &run, const TrussModel &model, const Units &units = {});
// Per supported joint: the largest and smallest reaction (kN) in each
// direction its support holds, each with the combination that governs it;
// a free direction's cells are empty.
DataTable envelopeReactionsTable(const CaseRun &run, const TrussModel &model,
                                 const AnalysisArrays &arrays, const Units &units = {});

}  // namespace kelvane
