// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Generated trusses for the benchmark, the bundled examples and the tests:
// Pratt and Warren girders of any size numbered along their span, a braced
// square lattice, and renumberings of the nodes (chord by chord, and in random
// order) that give the solver the same structure in a worse numbering.

#include <cstdint>

#include "model/truss.h"

namespace kelvane {

// A Pratt girder: a bottom chord of panelCount + 1 joints, a top chord above
// the inner joints, verticals, and diagonals falling towards mid-span. An even
// joint count gives inclined end posts at both ends; an odd one a vertical end
// post at the right end. Pinned at the left end, on a roller (code 1) at the
// right, with a load on every bottom joint between the supports.
struct PrattGirderShape {
    int jointCount = 100;       // at least 4
    double panelWidth = 2.0;    // m
    double depth = 2.0;         // m
    float e = 200.0f;           // kN/mm2
    float chordArea = 2000.0f;  // mm2
    float webArea = 1000.0f;    // mm2
    float panelLoad = -10.0f;   // kN, along y
};

// Nodes are numbered along the span (each bottom joint, then the joint above
// it), which keeps the stiffness matrix banded.
TrussModel makePrattGirder(const PrattGirderShape &shape);

// A Warren girder of equal triangles: a bottom chord of panelCount + 1 joints,
// a top chord of panelCount joints above the middle of each panel, and
// diagonals between them; (jointCount - 1) / 2 panels. Pinned at the left end,
// on a roller (code 1) at the right, a load on every inner bottom joint.
struct WarrenGirderShape {
    int jointCount = 101;      // odd, at least 5
    double panelWidth = 1.0;   // m
    double depth = 1.0;        // m
    float e = 200.0f;          // kN/mm2
    float area = 2000.0f;      // mm2, every member
    float panelLoad = -10.0f;  // kN, along y
};
TrussModel makeWarrenGirder(const WarrenGirderShape &shape);

// A square lattice of columns x rows joints, spacing 1 m, with every cell
// braced by one diagonal; pinned at the bottom left, on a roller at the bottom
// right, a load of -10 kN on every top joint.
TrussModel makeBracedLattice(int columns, int rows);

// Numbers the nodes chord by chord: by height, then along the span (for a
// girder, the whole bottom chord and then the whole top chord).
void numberChordByChord(TrussModel &model);

// Gives the nodes a random order (the same for the same seed); members keep
// their order and follow their nodes.
void shuffleNodeNumbers(TrussModel &model, std::uint32_t seed);

}  // namespace kelvane
