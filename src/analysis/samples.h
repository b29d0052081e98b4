#pragma once
// Generated trusses for the benchmark, the bundled examples and the tests:
// a Pratt girder of any size, numbered along its span, and a renumbering of
// the nodes in random order (the worst case for the solver's sparsity).

#include <cstdint>

#include "model/truss.h"

namespace kelvane {

// A Pratt girder: a bottom chord of panelCount + 1 joints, a top chord above
// the inner joints, verticals, and diagonals falling towards mid-span. An even
// joint count gives inclined end posts at both ends; an odd one a vertical end
// post at the right end. Pinned at the left end, on a roller (code 1) at the
// right, with a load on every bottom joint between the supports.
struct PrattGirderShape {
    int jointCount = 100;      // at least 4
    double panelWidth = 2.0;   // m
    double depth = 2.0;        // m
    float e = 200.0f;          // kN/mm2
    float chordArea = 2000.0f; // mm2
    float webArea = 1000.0f;   // mm2
    float panelLoad = -10.0f;  // kN, along y
};

// Nodes are numbered along the span (each bottom joint, then the joint above
// it), which keeps the stiffness matrix banded.
TrussModel makePrattGirder(const PrattGirderShape &shape);

// Gives the nodes a random order (the same for the same seed); members keep
// their order and follow their nodes.
void shuffleNodeNumbers(TrussModel &model, std::uint32_t seed);

} // namespace kelvane
