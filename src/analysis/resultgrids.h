// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results grids after a successful analysis: one row per joint
// (displacements in mm, reactions in kN) and one per member (force kN, T or C,
// stress N/mm2, stretch mm), each number written with its picture in the
// units shown. The numbers are taken at once; a row is formatted when it is
// first read, and the same results can be written again in other units.

#include <memory>

#include "analysis/arrays.h"
#include "analysis/context.h"
#include "model/grid.h"
#include "model/units.h"

namespace kelvane {

// The results as they stood when the analysis ended: later edits of the
// model never reach a grid that still shows these results.
struct ResultRows;
std::shared_ptr<const ResultRows> takeResultRows(AnalysisContext &context,
                                                 const AnalysisArrays &arrays);

// jointResults gets nodeCount + 1 rows, memberResults memberCount + 1 rows,
// and both their headings in the units given. Degrees of freedom missing
// from the arrays leave their cells empty.
void fillResultGrids(const std::shared_ptr<const ResultRows> &results, const Units &units,
                     Grid &jointResults, Grid &memberResults);
void resultGrids(AnalysisContext &context, const AnalysisArrays &arrays, Grid &jointResults,
                 Grid &memberResults, const Units &units = {});

}  // namespace kelvane
