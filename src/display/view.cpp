#include "display/view.h"

#include <cmath>
#include <utility>

#include "display/drawhelpers.h"
#include "display/drawing.h"
#include "display/results.h"

namespace kelvane {

void drawAll(DisplayContext &context, DrawingSurface *surface, bool rescale)
{
    if (!surface)
        return;
    DisplayState &state = context.state;
    state.keepView = !rescale;
    surface->clear();
    drawTruss(context, *surface);
    if (state.showDeflected)
        drawDSD(context, context.arrays.jointDisp, *surface, state.deflectionScale);
    // These two layers have no message of their own: a failure ends the layer
    // with the same drawing-error message as the truss, and the next layer is
    // still drawn.
    if (state.showForces) {
        try {
            drawMemberForces(context, *surface);
        } catch (const std::exception &failure) {
            detail::reportDrawingError(context, failure);
        }
    }
    if (state.showReactions) {
        try {
            drawReactions(context, *surface);
        } catch (const std::exception &failure) {
            detail::reportDrawingError(context, failure);
        }
    }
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
    s *= 1.4; // the dominant dimension fills 1/1.4 of the surface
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

} // namespace kelvane
