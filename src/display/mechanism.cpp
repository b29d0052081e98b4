#include "display/mechanism.h"

#include <algorithm>
#include <cmath>

#include "display/drawhelpers.h"
#include "display/drawing.h"

namespace kelvane {

float mechanismDrawScale(const TrussModel &model)
{
    const int nodes = detail::nodeRowsInUse(model);
    if (nodes < 1)
        return 1.0f;
    float xMin = model.nodes(1, NODE_X), xMax = xMin;
    float yMin = model.nodes(1, NODE_Y), yMax = yMin;
    for (int n = 2; n <= nodes; ++n) {
        const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    const float extent = std::max(xMax - xMin, yMax - yMin);
    return std::isfinite(extent) && extent > 0.0f ? extent / 10.0f : 1.0f;
}

void drawMechanism(const DisplayContext &context, DrawingSurface &surface)
{
    if (!hasMechanism(context.arrays))
        return;
    const TrussModel &model = context.model;
    const float scale = mechanismDrawScale(model); // m per unit of shape
    // Drawing coordinates have y negated.
    const auto moved = [&](int n, float &x, float &y) {
        x = model.nodes(n, NODE_X) + scale * mechanismShape(context.arrays, n, "x");
        y = -(model.nodes(n, NODE_Y) + scale * mechanismShape(context.arrays, n, "y"));
        return std::isfinite(x) && std::isfinite(y);
    };
    const LineStyle style = surface.lineStyle();
    surface.setLineStyle(LineStyle::Dashed);
    for (int m = 1; m <= detail::memberRowsInUse(model); ++m) {
        const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
        float xi = 0, yi = 0, xj = 0, yj = 0;
        if (i < 0 || j < 0 || !moved(i, xi, yi) || !moved(j, xj, yj))
            continue;
        detail::lineIn(surface, xi, yi, xj, yj, mechanismColour);
    }
    surface.setLineStyle(style);
}

} // namespace kelvane
