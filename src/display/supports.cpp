// Support symbols, green, in model metres about the node: a pinned triangle,
// a roller on horizontal ground (code 1) and a roller against a wall on the
// left (code 2).

#include "display/drawhelpers.h"
#include "display/drawing.h"

namespace kelvane {

namespace {

// Line and circle between model points (m), green.
void modelLine(DrawingSurface &surface, float x1, float y1, float x2, float y2)
{
    detail::lineIn(surface, x1, -y1, x2, -y2, colours::green);
}

void modelCircle(DrawingSurface &surface, float x, float y, float radius)
{
    detail::circleIn(surface, x, -y, radius, colours::green);
}

} // namespace

void drawSupports(const TrussModel &model, DrawingSurface &surface)
{
    surface.setLineWidth(2);
    for (int n = 1; n <= detail::nodeRowsInUse(model); ++n) {
        const float s = model.nodes(n, NODE_SUPPORT);
        if (s == 0.0f)
            continue;
        if (s == 1.0f)
            drawSupportY(surface, model, n);
        else if (s == 2.0f)
            drawSupportX(surface, model, n);
        else
            drawSupportXY(surface, model, n);
    }
}

void drawSupportXY(DrawingSurface &surface, const TrussModel &model, int n)
{
    const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
    detail::requireFinite({x, y});
    modelLine(surface, x, y, x - 0.06f, y - 0.12f);
    modelLine(surface, x, y, x + 0.06f, y - 0.12f);
    modelLine(surface, x - 0.06f, y - 0.12f, x + 0.06f, y - 0.12f);
    modelCircle(surface, x, y, 0.025f);
    modelLine(surface, x - 0.12f, y - 0.144f, x + 0.12f, y - 0.144f);
}

void drawSupportY(DrawingSurface &surface, const TrussModel &model, int n)
{
    const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
    detail::requireFinite({x, y});
    modelLine(surface, x, y, x - 0.03f, y - 0.06f);
    modelLine(surface, x, y, x + 0.03f, y - 0.06f);
    modelLine(surface, x - 0.03f, y - 0.06f, x + 0.03f, y - 0.06f);
    modelCircle(surface, x, y, 0.025f);
    modelCircle(surface, x + 0.03f, y - 0.09f, 0.03f);
    modelCircle(surface, x - 0.03f, y - 0.09f, 0.03f);
    modelLine(surface, x - 0.12f, y - 0.144f, x + 0.12f, y - 0.144f);
}

void drawSupportX(DrawingSurface &surface, const TrussModel &model, int n)
{
    const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
    detail::requireFinite({x, y});
    modelLine(surface, x, y, x - 0.06f, y + 0.03f);
    modelLine(surface, x, y, x - 0.06f, y - 0.03f);
    modelLine(surface, x - 0.06f, y - 0.03f, x - 0.06f, y + 0.03f);
    modelCircle(surface, x, y, 0.025f);
    modelCircle(surface, x - 0.09f, y - 0.03f, 0.03f);
    modelCircle(surface, x - 0.09f, y + 0.03f, 0.03f);
    modelLine(surface, x - 0.144f, y - 0.12f, x - 0.144f, y + 0.12f);
}

} // namespace kelvane
