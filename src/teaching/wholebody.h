// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The support reactions from the equilibrium of the whole truss: sum Fx,
// sum Fy and the moments about the first supported joint, which leaves the
// reactions there out of the moment equation. Only three reaction components
// that these equations fix are found this way; otherwise the reactions wait
// for the joints.

#include <string>
#include <utility>
#include <vector>

#include "teaching/freebody.h"

namespace kelvane {

struct WholeBodyStep {
    bool solved = false;
    std::vector<double> reaction;  // per reaction component, kN
    std::vector<std::string> equations;
};

WholeBodyStep reactionsFromWholeBody(const TrussFreeBody &body);

// An equation as the hand calculations write it: "label: 0.707 F3 - 2.5 F4 + 10.0 = 0".
// Terms with a zero coefficient are left out.
std::string equationLine(const std::string &label,
                         const std::vector<std::pair<double, std::string>> &terms, double constant);

// The moment about (x0, y0) of a force (fx, fy) acting at (x, y), kNm,
// anticlockwise positive.
double momentAbout(double x0, double y0, double x, double y, double fx, double fy);

}  // namespace kelvane
