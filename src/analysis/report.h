// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results of an analysis as text: the two results tables, tab-separated,
// with the headings of the results grids. Numbers use the grids' pictures, or
// with `precise` the standard text of the 32-bit value, in the units given
// (headings included).

#include <ostream>

#include "analysis/arrays.h"
#include "analysis/context.h"
#include "model/units.h"

namespace kelvane {

// "JOINTS", displacements x and y (mm, "#0.0#"), reactions x and y (kN, "#.#").
void writeJointResults(std::ostream &out, const TrussModel &model, const AnalysisArrays &arrays,
                       bool precise, const Units &units = {});

// "MEMBERS", force (kN, "#0.0#"), mark, stress (N/mm2, "#0.0##"), stretch (mm,
// "#0.0##"). A member without valid E or A has its stretch message shown.
void writeMemberResults(std::ostream &out, AnalysisContext &context, bool precise,
                        const Units &units = {});

// Both tables with a blank line between them.
void writeResults(std::ostream &out, AnalysisContext &context, const AnalysisArrays &arrays,
                  bool precise, const Units &units = {});

}  // namespace kelvane
