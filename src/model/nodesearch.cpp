// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/nodesearch.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

int findNodeNear(const TrussModel &model, float x, float y, float radius)
{
    // A count ahead of its table (a caller between adding rows and the
    // rebuild) never reads past the table.
    for (int n = std::min<int>(model.nodeCount, model.nodes.lastRow()); n >= 1; --n) {
        const double dx = static_cast<double>(x) - model.nodes(n, NODE_X);
        const double dy = static_cast<double>(y) - model.nodes(n, NODE_Y);
        const auto d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        if (d < radius)
            return n;
    }
    return 0;
}

}  // namespace kelvane
