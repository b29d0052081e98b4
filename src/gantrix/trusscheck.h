// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gantrix analyses what it generates with Kelvane's own analysis, so that the
// user learns before saving whether Kelvane will accept the truss and how far
// its single-precision results can be trusted: a very slender truss, or one
// with very many panels, solves with visible equilibrium errors, and members
// too flexible for their length fail Kelvane's stability checks.

#include <string>
#include <vector>

#include "model/truss.h"

namespace kelvane::gantrix {

struct TrussCheck {
    bool solved = false;
    std::string problem;  // Kelvane's own message when it refuses the truss
    // mm, the largest joint movement along y, up or down: the sag a user
    // compares with a limit such as span / 300 (a roller's slide is no sag)
    double largestVerticalDeflection = 0.0;
    double largestTension = 0.0;      // kN, >= 0
    double largestCompression = 0.0;  // kN, >= 0 (the size of the most negative force)
    double totalLoad = 0.0;           // kN, the size of the resultant of the joint loads
    double equilibriumError = 0.0;    // kN, the size of loads plus reactions
    // kN, tension positive, member m at m - 1; empty unless solved.
    std::vector<double> memberForces;
    // kN, along +x and +y, node n at 2 (n - 1) and 2 (n - 1) + 1; empty unless solved.
    std::vector<double> reactions;
};

// Runs Kelvane's analysis on a copy of the model; nothing is shown to anyone.
// Touches no shared state, so it may run on any thread.
TrussCheck checkTruss(const TrussModel &model);

// True when the reactions balance the loads to 0.1 % (always, without loads).
bool balances(const TrussCheck &check);

}  // namespace kelvane::gantrix
