// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Result scales chosen from the model: the deflection scale so that the
// largest displacement draws as a tenth of the model's larger side, the
// loads scale so that the largest load or reaction arrow draws as a sixth
// of it. Both are rounded to a readable 1, 2 or 5 times a power of ten, the
// way that keeps the drawing within its share.

#include <string>

#include "analysis/arrays.h"
#include "model/truss.h"

namespace kelvane {

inline constexpr double deflectionShare = 0.1;  // of the larger side
inline constexpr double arrowShare = 1.0 / 6.0;

struct ResultScales {
    float deflectionScale = 0.0f;  // mm drawn per mm; 0: no displacement
    float loadsScale = 0.0f;       // kN per m of arrow; 0: no force
};

// From the model's nodes, loads and supports and the analysis's jointDisp
// (mm) and reactions (kN). A scale with nothing to scale stays 0.
ResultScales fitResultScales(const TrussModel &model, const AnalysisArrays &arrays);

// The model's larger side (m), at least 1 mm.
double modelSpan(const TrussModel &model);

// The nearest readable value at or below value (1, 2 or 5 times a power of
// ten); at or above it when roundUp.
double readableValue(double value, bool roundUp);

// The deflection scale's step with fitted scales: a quarter larger or smaller,
// within 0.001 to 10^7 mm/mm.
float stepFittedScale(float scale, bool up);

// A fitted scale as text, with three significant digits and the unit's
// text after it: "250 mm/mm", "0.125 kN/m".
std::string fittedScaleLabel(float scale, const std::string &unit);

// "deflection x 250", with at most three significant digits.
std::string deflectionNote(float deflectionScale);

}  // namespace kelvane
