// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results grids after a successful analysis: one row per joint
// (displacements in mm, reactions in kN) and one per member (force kN, T or C,
// stress N/mm2, stretch mm), each number written with its picture. The
// numbers are taken at once; a row is formatted when it is first read.

#include "analysis/arrays.h"
#include "analysis/context.h"
#include "model/grid.h"

namespace kelvane {

// jointResults gets nodeCount + 1 rows, memberResults memberCount + 1 rows.
// Degrees of freedom missing from the arrays leave their cells empty.
void resultGrids(AnalysisContext &context, const AnalysisArrays &arrays, Grid &jointResults,
                 Grid &memberResults);

}  // namespace kelvane
