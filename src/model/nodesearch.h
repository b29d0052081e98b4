// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a node by position: the search behind the display's node picking
// and behind compressing the joints grid, which keeps a real node at the
// origin. Searches from the highest node number down and takes the first node
// closer than the radius, so of several close nodes the highest-numbered wins.

#include "model/truss.h"

namespace kelvane {

// Node number 1..nodeCount within `radius` (m) of (x, y) in model metres, or 0.
int findNodeNear(const TrussModel &model, float x, float y, float radius);

}  // namespace kelvane
