// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pointer rests on in the display, for its tool tip: the member
// under it and that member's values, so that a value hidden at this zoom
// can still be read.

#include <string>

#include "display/surface.h"
#include "model/truss.h"
#include "model/units.h"

namespace kelvane {

// The member whose line passes within tolerance px of the pixel (px, py),
// the nearest one; 0 for none.
int memberAtPixel(const TrussModel &model, const DrawingSurface &surface, float px, float py,
                  float tolerancePixels);

// "Member 3 (nodes 2 to 5)", then with results its force (kN, tension or
// compression) and its stress (N/mm2), each on a line of its own.
std::string memberToolTip(const TrussModel &model, int m, bool analysed, const Units &units = {});

}  // namespace kelvane
