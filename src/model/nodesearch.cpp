#include "model/nodesearch.h"

#include <cmath>

namespace kelvane {

int findNodeNear(const TrussModel &model, float x, float y, float radius)
{
    for (int n = model.nodeCount; n >= 1; --n) {
        const double dx = static_cast<double>(x) - model.nodes(n, NODE_X);
        const double dy = static_cast<double>(y) - model.nodes(n, NODE_Y);
        const auto d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        if (d < radius)
            return n;
    }
    return 0;
}

}  // namespace kelvane
