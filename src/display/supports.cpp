// SPDX-License-Identifier: GPL-3.0-or-later
// Support symbols, green, about the node: a pinned triangle, a roller on
// horizontal ground (code 1) and a roller against a wall on the left (code
// 2). Their offsets are those of the design in metres, drawn at
// symbolPixelsPerMetre, so a symbol has the same size on the screen at any
// zoom.

#include <cmath>

#include "display/drawhelpers.h"
#include "display/drawing.h"
#include "display/labels.h"
#include "display/supportdrawing.h"

namespace kelvane {

namespace {

// Lines and circles about a node, offsets in the design's metres.
class Symbol {
public:
    Symbol(DrawingSurface &surface, float x, float y, Colour colour)
        : m_surface(surface), m_x(x), m_y(-y), m_colour(colour)
    {
        const PixelMap map(surface);
        m_scaleX = symbolPixelsPerMetre * std::fabs(map.unitsPerPixelX());
        m_scaleY = symbolPixelsPerMetre * std::fabs(map.unitsPerPixelY());
    }

    // Offsets (m of the design) with y up, as in the model.
    void line(float dx1, float dy1, float dx2, float dy2)
    {
        detail::lineIn(m_surface, m_x + dx1 * m_scaleX, m_y - dy1 * m_scaleY, m_x + dx2 * m_scaleX,
                       m_y - dy2 * m_scaleY, m_colour);
    }
    void circle(float dx, float dy, float radius)
    {
        detail::circleIn(m_surface, m_x + dx * m_scaleX, m_y - dy * m_scaleY, radius * m_scaleX,
                         m_colour);
    }

private:
    DrawingSurface &m_surface;
    float m_x, m_y;  // the node, drawing coordinates
    Colour m_colour;
    float m_scaleX, m_scaleY;  // drawing units per metre of the design
};

}  // namespace

void drawSupports(const TrussModel &model, DrawingSurface &surface, LabelPlacer &labels,
                  Colour colour, int lineWidth, const SupportDetails *details)
{
    surface.setLineWidth(lineWidth);
    const PixelMap map(surface);
    const float reach = 0.144f * symbolPixelsPerMetre + 1.0f;  // px, ground or wall line
    const float half = 0.12f * symbolPixelsPerMetre + 1.0f;
    for (int n = 1; n <= detail::nodeRowsInUse(model); ++n) {
        const float s = model.nodes(n, NODE_SUPPORT);
        if (s == 0.0f || (details && hasInclinedRoller(*details, n)))
            continue;
        if (s == 1.0f)
            drawSupportY(surface, model, n, colour);
        else if (s == 2.0f)
            drawSupportX(surface, model, n, colour);
        else
            drawSupportXY(surface, model, n, colour);
        if (map.valid()) {
            const float px = map.toPixelX(model.nodes(n, NODE_X));
            const float py = map.toPixelY(-model.nodes(n, NODE_Y));
            labels.addObstacle(s == 2.0f ? PixelBox{px - reach, py - half, px, py + half}
                                         : PixelBox{px - half, py, px + half, py + reach});
        }
    }
}

void drawSupportXY(DrawingSurface &surface, const TrussModel &model, int n, Colour colour)
{
    const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
    detail::requireFinite({x, y});
    Symbol symbol(surface, x, y, colour);
    symbol.line(0.0f, 0.0f, -0.06f, -0.12f);
    symbol.line(0.0f, 0.0f, 0.06f, -0.12f);
    symbol.line(-0.06f, -0.12f, 0.06f, -0.12f);
    symbol.circle(0.0f, 0.0f, 0.025f);
    symbol.line(-0.12f, -0.144f, 0.12f, -0.144f);
}

void drawSupportY(DrawingSurface &surface, const TrussModel &model, int n, Colour colour)
{
    const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
    detail::requireFinite({x, y});
    Symbol symbol(surface, x, y, colour);
    symbol.line(0.0f, 0.0f, -0.03f, -0.06f);
    symbol.line(0.0f, 0.0f, 0.03f, -0.06f);
    symbol.line(-0.03f, -0.06f, 0.03f, -0.06f);
    symbol.circle(0.0f, 0.0f, 0.025f);
    symbol.circle(0.03f, -0.09f, 0.03f);
    symbol.circle(-0.03f, -0.09f, 0.03f);
    symbol.line(-0.12f, -0.144f, 0.12f, -0.144f);
}

void drawSupportX(DrawingSurface &surface, const TrussModel &model, int n, Colour colour)
{
    const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
    detail::requireFinite({x, y});
    Symbol symbol(surface, x, y, colour);
    symbol.line(0.0f, 0.0f, -0.06f, 0.03f);
    symbol.line(0.0f, 0.0f, -0.06f, -0.03f);
    symbol.line(-0.06f, -0.03f, -0.06f, 0.03f);
    symbol.circle(0.0f, 0.0f, 0.025f);
    symbol.circle(-0.09f, -0.03f, 0.03f);
    symbol.circle(-0.09f, 0.03f, 0.03f);
    symbol.line(-0.144f, -0.12f, -0.144f, 0.12f);
}

}  // namespace kelvane
