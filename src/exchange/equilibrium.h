// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The equilibrium check of a solved truss: the applied joint loads and the
// support reactions summed in x, in y and as moments about the origin. For a
// sound solution each pair cancels; what is left shows the rounding of the
// 32-bit solution. Initial member forces act in equal and opposite pairs and
// so add nothing.

#include "analysis/arrays.h"
#include "analysis/supports.h"
#include "exchange/datatable.h"
#include "model/truss.h"
#include "model/units.h"

namespace kelvane {

struct EquilibriumSums {
    double loadX = 0.0;           // kN
    double loadY = 0.0;           // kN
    double loadMoment = 0.0;      // kNm about the origin, anticlockwise positive
    double reactionX = 0.0;       // kN
    double reactionY = 0.0;       // kN
    double reactionMoment = 0.0;  // kNm
};

// Only restrained degrees of freedom carry a reaction: the entry of a
// supported joint that is free in one direction holds the load applied there.
EquilibriumSums equilibriumSums(const TrussModel &model, const AnalysisArrays &arrays);
// The same for an analysis with support details: the loads include the joint
// loads equivalent to the member loads, and every supported joint (springs
// and inclined rollers too) has its reaction.
EquilibriumSums equilibriumSums(const TrussModel &model, const ExtraResults &results);

// Rows "Applied loads", "Support reactions" and "Sum"; columns Fx, Fy (kN)
// and M (kNm), or in the units given.
DataTable equilibriumTable(const EquilibriumSums &sums, const Units &units = {});

}  // namespace kelvane
