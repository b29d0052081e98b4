// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/hover.h"

#include <cmath>

#include "display/drawhelpers.h"
#include "display/drawing.h"
#include "display/labels.h"
#include "model/numbertext.h"

namespace kelvane {

int memberAtPixel(const TrussModel &model, const DrawingSurface &surface, float px, float py,
                  float tolerancePixels)
{
    const PixelMap map(surface);
    if (!map.valid())
        return 0;
    int best = 0;
    float bestDistance = tolerancePixels;
    const PixelBox pointer{px, py, px, py};
    for (int m = 1; m <= detail::memberRowsInUse(model); ++m) {
        const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
        if (i < 1 || j < 1)
            continue;
        const PixelPoint a{map.toPixelX(model.nodes(i, NODE_X)),
                           map.toPixelY(-model.nodes(i, NODE_Y))};
        const PixelPoint b{map.toPixelX(model.nodes(j, NODE_X)),
                           map.toPixelY(-model.nodes(j, NODE_Y))};
        const float distance = boxSegmentDistance(pointer, a, b);
        if (std::isfinite(distance) && distance <= bestDistance) {
            bestDistance = distance;
            best = m;
        }
    }
    return best;
}

std::string memberToolTip(const TrussModel &model, int m, bool analysed, const Units &units)
{
    if (m < 1 || m > detail::memberRowsInUse(model))
        return {};
    std::string text = "Member " + intText(m) + " (nodes " +
                       intText(nodeIndex(model.members(m, MEMBER_NODE_I))) + " to " +
                       intText(nodeIndex(model.members(m, MEMBER_NODE_J))) + ")";
    if (!analysed)
        return text;
    const float F = model.members(m, MEMBER_FORCE);
    const char *sense = F > 0.0001f ? "tension" : (F < -0.0001f ? "compression" : "zero bar");
    text += "\nForce " + formatPicture(units.toShown(Quantity::force, F), "#0.0#") + " " +
            units.symbol(Quantity::force) + " (" + sense + ")";
    const float area = model.members(m, MEMBER_A);  // mm2
    if (area > 0.0f)
        text += "\nStress " +
                formatPicture(units.toShown(Quantity::stress, F * 1000.0 / area), "#0.0#") + " " +
                units.symbol(Quantity::stress);
    return text;
}

}  // namespace kelvane
