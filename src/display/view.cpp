// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "display/drawhelpers.h"
#include "display/drawing.h"
#include "display/labels.h"
#include "display/legend.h"
#include "display/results.h"

namespace kelvane {

void drawAll(DisplayContext &context, DrawingSurface *surface, bool rescale)
{
    if (!surface)
        return;
    DisplayState &state = context.state;
    state.keepView = !rescale;
    surface->clear();
    // One placing pass over the labels of every layer, after the last layer,
    // so that no label covers another whichever layer it belongs to.
    LabelPlacer labels(*surface);
    DisplayContext layered = context;
    layered.labels = &labels;
    drawTruss(layered, *surface);
    if (state.showDeflected)
        drawDSD(layered, context.arrays.jointDisp, *surface, state.deflectionScale);
    // These two layers have no message of their own: a failure ends the layer
    // with the same drawing-error message as the truss, and the next layer is
    // still drawn.
    if (state.showForces) {
        try {
            drawMemberForces(layered, *surface);
        } catch (const std::exception &failure) {
            detail::reportDrawingError(context, failure);
        }
    }
    if (state.showReactions) {
        try {
            drawReactions(layered, *surface);
        } catch (const std::exception &failure) {
            detail::reportDrawingError(context, failure);
        }
    }
    const std::optional<DisplayPalette> look = detail::paletteOf(context);
    if (look)
        reserveLegend(context, *surface, labels);
    labels.place(*surface);
    if (look) {
        state.hiddenForceValues = state.showForces ? labels.hidden(LabelKind::Force) : 0;
        drawLegend(context, *surface, *look);
    }
}

namespace {

// A surface that draws nothing and keeps the extent of what would be drawn,
// in pixels of its frame; text is measured by the real surface.
class BoundsSurface : public DrawingSurface {
public:
    explicit BoundsSurface(const DrawingSurface &real)
        : DrawingSurface(real.deviceWidth(), real.deviceHeight()), m_real(real)
    {
        setFrame(real.frameLeft(), real.frameTop(), real.frameWidth(), real.frameHeight());
        m_map.emplace(*this);
    }

    TextSize textSize(const std::string &value, bool emphasis) const override
    {
        return m_real.textSize(value, emphasis);
    }

    bool empty() const { return m_right < m_left; }
    // The extent in drawing coordinates.
    float left() const { return m_map->toDrawingX(m_left); }
    float right() const { return m_map->toDrawingX(m_right); }
    float top() const { return m_map->toDrawingY(m_top); }
    float bottom() const { return m_map->toDrawingY(m_bottom); }
    void includeDrawing(float x, float y) { include(px(x), py(y), 0.0f); }

protected:
    void doClear() override {}
    void doLine(float x1, float y1, float x2, float y2) override
    {
        const float half = static_cast<float>(lineWidth()) / 2.0f;
        include(px(x1), py(y1), half);
        include(px(x2), py(y2), half);
    }
    void doCircle(float x, float y, float radius) override
    {
        const float r =
            std::fabs(radius / m_map->unitsPerPixelX()) + static_cast<float>(lineWidth()) / 2.0f;
        include(px(x), py(y), r);
    }
    void doText(const std::string &value) override
    {
        const TextSize size = textSize(value, labelEmphasis());
        const float x = px(currentX()), y = py(currentY());
        include(x, y, 0.0f);
        include(x + size.width, y + size.height, 0.0f);
    }

private:
    float px(float x) const { return m_map->toPixelX(x); }
    float py(float y) const { return m_map->toPixelY(y); }
    void include(float x, float y, float half)
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        m_left = std::min(m_left, x - half);
        m_right = std::max(m_right, x + half);
        m_top = std::min(m_top, y - half);
        m_bottom = std::max(m_bottom, y + half);
    }

    const DrawingSurface &m_real;
    std::optional<PixelMap> m_map;
    float m_left = std::numeric_limits<float>::max();
    float m_right = std::numeric_limits<float>::lowest();
    float m_top = std::numeric_limits<float>::max();
    float m_bottom = std::numeric_limits<float>::lowest();
};

}  // namespace

namespace {

// Where the fitted drawing, its top-left corner at (left, top) in drawing units, would lie
// under the legend in the top-left corner, the view grows downwards until
// the drawing clears the legend's band, keeping its bottom edge and centre.
void clearOfLegend(const DisplayContext &context, DrawingSurface &surface, float left, float top)
{
    // A figure on paper keeps its size; its note only keeps labels off.
    if (context.state.onPaper)
        return;
    const PixelBox legend = legendArea(context, surface);
    if (!(legend.right > legend.left))
        return;
    const PixelMap map(surface);
    if (!map.valid())
        return;
    const float drawnLeft = map.toPixelX(left), drawnTop = map.toPixelY(top);
    if (drawnLeft >= legend.right || drawnTop >= legend.bottom)
        return;
    // Distances from the bottom edge shrink by k: the drawing's top comes
    // down to the legend's bottom. A legend of more than half the view
    // leaves the view alone.
    const auto H = static_cast<float>(surface.deviceHeight());
    if (!(legend.bottom < 0.5f * H) || !(drawnTop < H))
        return;
    const float k = (H - drawnTop) / (H - legend.bottom);
    const float width = surface.frameWidth() * k, height = surface.frameHeight() * k;
    const float centre = surface.frameLeft() + surface.frameWidth() / 2.0f;
    const float frameBottom = surface.frameTop() + surface.frameHeight();
    detail::requireFinite({width, height, centre, frameBottom});
    surface.setFrame(centre - width / 2.0f, frameBottom - height, width, height);
}

}  // namespace

void fitFrameToDrawing(DisplayContext &context, DrawingSurface &surface, double spread)
{
    DisplayState &state = context.state;
    findExtents(context.model, state);
    frameAround(surface, state.xMin, state.xMax, state.yMin, state.yMax, spread);
    if (state.xMin == 0.0f && state.xMax == 0.0f && state.yMin == 0.0f && state.yMax == 0.0f)
        return;
    // Symbols and labels keep their size in pixels while the scale changes,
    // so the fit is found by drawing into a surface that only measures, and
    // fitting again; each round brings the scale closer, and three rounds
    // leave it well within a pixel.
    // The deflected shape is left out: at a large deflection scale it would
    // squeeze the model into a corner.
    DisplayContext probe = context;
    probe.switches.grid = false;  // the grid fills whatever view it gets
    const bool keepView = state.keepView;
    state.keepView = true;
    bool fitted = false;
    float lastLeft = 0.0f, lastTop = 0.0f;  // the drawing's corner in the last round
    for (int round = 0; round < 3; ++round) {
        BoundsSurface bounds(surface);
        LabelPlacer labels(bounds);
        probe.labels = &labels;
        try {
            detail::drawTrussContent(probe, bounds, labels);
            if (state.showForces)
                detail::drawMemberForcesContent(probe, bounds, labels);
            if (state.showReactions)
                detail::drawReactionsContent(probe, bounds, labels);
            // With fitted scales the deflected shape stays within its share
            // of the model, so the view takes it in.
            if (state.showDeflected && context.options.fitResultScales)
                detail::drawDeflectedContent(probe, context.arrays.jointDisp, bounds,
                                             state.deflectionScale);
        } catch (const std::exception &) {
            // What cannot be drawn is reported by the drawing itself.
        }
        labels.place(bounds);
        // The origin stays in view, as the extents always hold it.
        bounds.includeDrawing(0.0f, 0.0f);
        if (bounds.empty())
            break;
        const float left = bounds.left(), right = bounds.right();
        const float top = bounds.top(), bottom = bounds.bottom();
        if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) ||
            !std::isfinite(bottom))
            break;
        frameAround(surface, left, right, -bottom, -top, spread);
        lastLeft = left, lastTop = top;
        fitted = true;
    }
    state.keepView = keepView;
    if (fitted)
        clearOfLegend(context, surface, lastLeft, lastTop);
}

void findExtents(const TrussModel &model, DisplayState &state)
{
    state.xMax = 0.0f;
    state.yMax = 0.0f;
    state.xMin = 0.0f;
    state.yMin = 0.0f;
    const int last = detail::nodeRowsInUse(model);
    for (int n = 1; n <= last; ++n) {
        const float x = model.nodes(n, NODE_X);
        const float y = model.nodes(n, NODE_Y);
        if (state.xMax < x)
            state.xMax = x;
        if (state.yMax < y)
            state.yMax = y;
        if (state.xMin > x)
            state.xMin = x;
        if (state.yMin > y)
            state.yMin = y;
    }
}

void setView(DrawingSurface &surface, float xMin, float xMax, float yMin, float yMax)
{
    frameAround(surface, xMin, xMax, yMin, yMax, 1.4);  // the dominant dimension fills 1/1.4
}

void frameAround(DrawingSurface &surface, float xMin, float xMax, float yMin, float yMax,
                 double spread)
{
    if (xMin == 0.0f && xMax == 0.0f && yMin == 0.0f && yMax == 0.0f)
        return;
    detail::requireFinite({xMin, xMax, yMin, yMax});
    const double W = surface.deviceWidth();
    const double H = surface.deviceHeight();
    if (W <= 0.0 || H <= 0.0)
        throw DrawingFailure(failureDivisionByZero, "Division by zero");
    const double sx = (static_cast<double>(xMax) - xMin) / W;
    const double sy = (static_cast<double>(yMax) - yMin) / H;
    double s = std::fabs(sy) < std::fabs(sx) ? std::fabs(sx) : std::fabs(sy);
    s *= spread;
    const double halfW = W * s / 2.0;
    const double halfH = H * s / 2.0;
    const double cx = (static_cast<double>(xMin) + xMax) / 2.0;
    const double cy = (static_cast<double>(yMin) + yMax) / 2.0;
    const auto left = static_cast<float>(cx - halfW);
    const auto top = static_cast<float>(-(cy + halfH));
    const auto width = static_cast<float>(2.0 * halfW);
    const auto height = static_cast<float>(2.0 * halfH);
    detail::requireFinite({left, top, width, height});
    surface.setFrame(left, top, width, height);
}

void zoomOutView(DrawingSurface &surface)
{
    const float cxd = surface.frameLeft() + surface.frameWidth() / 2.0f;
    const float cyd = surface.frameTop() + surface.frameHeight() / 2.0f;
    const float height = surface.frameHeight() * 1.25f;
    const float width = surface.frameWidth() * 1.25f;
    surface.setFrame(cxd - width / 2.0f, cyd - height / 2.0f, width, height);
}

void zoomInView(DrawingSurface &surface)
{
    const float width = surface.frameWidth() / 1.25f;
    const float height = surface.frameHeight() / 1.25f;
    surface.setFrame(surface.frameLeft() + (surface.frameWidth() - width) / 2.0f,
                     surface.frameTop() + (surface.frameHeight() - height) / 2.0f, width, height);
}

void ZoomOut(DisplayContext &context, DrawingSurface *surface)
{
    if (!surface)
        return;
    zoomOutView(*surface);
    drawAll(context, surface, false);
}

bool applyZoomWindow(DrawingSurface &surface, float x1, float y1, float x2, float y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2)
        return false;
    try {
        setView(surface, x1, x2, -y2, -y1);
    } catch (const DrawingFailure &) {
        // A surface of no size has no view to change; the redraw that follows
        // reports the failure if it persists.
    }
    return true;
}

void panStep(DrawingSurface &surface, float px, float py, float x, float y)
{
    const float top = surface.frameTop() + (py - y);
    const float left = surface.frameLeft() + (px - x);
    surface.setFrame(left, top, surface.frameWidth(), surface.frameHeight());
}

void setStartUpView(DrawingSurface &surface)
{
    try {
        setView(surface, -1.0f, 10.0f, 0.0f, 3.0f);
    } catch (const DrawingFailure &) {
        // A surface not yet sized keeps its frame; the first fit sets it.
    }
}

void resizeDisplay(DisplayContext &context, DrawingSurface *surface, int width, int height)
{
    if (!surface)
        return;
    surface->resizeDevice(width, height);
    drawAll(context, surface, false);
}

std::string drawingErrorText(const std::string &description)
{
    return description + "\n" + "Drawing error: check the input data";
}

}  // namespace kelvane
