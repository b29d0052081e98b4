#include "display/results.h"

#include <cmath>
#include <new>

#include "display/drawhelpers.h"
#include "display/drawing.h"
#include "display/view.h"
#include "model/numbertext.h"

namespace kelvane {

using detail::requireFinite;

namespace {

// Displacement and reaction vectors must hold entries 0..2 x nodeCount.
void requireDofEntries(const TrussModel &model, const std::vector<float> &values)
{
    const auto needed = static_cast<std::size_t>(2 * detail::nodeRowsInUse(model) + 1);
    if (values.size() < needed)
        throw DrawingFailure(failureOutOfRange, "Subscript out of range");
}

void drawDSDBody(DisplayContext &context, const std::vector<float> &displacements,
                 DrawingSurface &surface, float scale)
{
    const TrussModel &model = context.model;
    const int nodes = detail::nodeRowsInUse(model);
    requireDofEntries(model, displacements);
    requireFinite({scale});
    // Deflected positions (m), rows 0..nodeCount, columns x and y.
    std::vector<float> D(static_cast<std::size_t>(2 * (nodes + 1)), 0.0f);
    auto dx = [&D](int n) -> float & { return D[static_cast<std::size_t>(2 * n)]; };
    auto dy = [&D](int n) -> float & { return D[static_cast<std::size_t>(2 * n + 1)]; };

    surface.setFillStyle(FillStyle::Solid);
    surface.setFillColour(colours::red);
    surface.setPenColour(colours::red);
    surface.setLineStyle(LineStyle::Dashed);
    for (int n = 1; n <= nodes; ++n) {
        const auto k = static_cast<std::size_t>(2 * n);
        dx(n) = displacements[k - 1] * scale / 1000.0f + model.nodes(n, NODE_X);
        dy(n) = displacements[k] * scale / 1000.0f + model.nodes(n, NODE_Y);
        requireFinite({dx(n), dy(n)});
        surface.circle(dx(n), -dy(n), nodeRadius);
    }
    for (int m = 1; m <= detail::memberRowsInUse(model); ++m) {
        const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
        if (i < 0 || j < 0)
            continue;
        surface.line(dx(i), -dy(i), dx(j), -dy(j));
    }
}

} // namespace

std::string dsdErrorText(const std::string &description, int number)
{
    return "Drawing error: drawDSD function\n"
           "Cancelling the analysis: please examine the joint results as the structure may be "
           "unstable\n"
           "Error description: " +
           description + "\nError number: " + intText(number);
}

bool drawDSD(DisplayContext &context, const std::vector<float> &displacements,
             DrawingSurface &surface, float scale)
{
    try {
        drawDSDBody(context, displacements, surface, scale);
        return true;
    } catch (const std::exception &failure) {
        int number = failureInvalidArgument;
        std::string description = failure.what();
        if (const auto *drawing = dynamic_cast<const DrawingFailure *>(&failure)) {
            number = drawing->number();
        } else if (dynamic_cast<const std::bad_alloc *>(&failure)) {
            number = failureTooLarge;
            description = "Out of memory";
        }
        // Off before the message, so that neither a redraw made while it is
        // open nor the one the hook makes can fail the same way again.
        context.state.showDeflected = false;
        detail::showDrawingError(context, dsdErrorText(description, number));
        if (context.endAnalysis) {
            context.endAnalysis();
        } else {
            context.state.showForces = false;
            context.state.showReactions = false;
        }
        return false;
    }
}

void drawMemberForces(DisplayContext &context, DrawingSurface &surface)
{
    const TrussModel &model = context.model;
    surface.setLineStyle(LineStyle::Solid);
    surface.setFillStyle(FillStyle::Transparent);
    for (int m = 1; m <= detail::memberRowsInUse(model); ++m) {
        const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
        if (i < 0 || j < 0)
            continue;
        const float F = model.members(m, MEMBER_FORCE);
        const float xi = model.nodes(i, NODE_X), yi = model.nodes(i, NODE_Y);
        const float xj = model.nodes(j, NODE_X), yj = model.nodes(j, NODE_Y);
        requireFinite({F, xi, yi, xj, yj});
        const float dx = xj - xi;
        const float dy = yj - yi;
        const float L = std::sqrt(dx * dx + dy * dy);
        const float h = 0.07f * L;
        if (static_cast<double>(F) < -0.0001) {
            // Compression: arrows near each end pointing at the end node.
            drawArrow(xi + 0.3f * dx, -(yi + 0.3f * dy), xi + 0.1f * dx, -(yi + 0.1f * dy), h, 0.9f,
                      colours::blue, surface);
            drawArrow(xj - 0.3f * dx, -(yj - 0.3f * dy), xj - 0.1f * dx, -(yj - 0.1f * dy), h, 0.9f,
                      colours::blue, surface);
        } else if (static_cast<double>(F) > 0.0001) {
            drawArrow(xi + 0.1f * dx, -(yi + 0.1f * dy), xi + 0.3f * dx, -(yi + 0.3f * dy), h, 0.9f,
                      colours::blue, surface);
            drawArrow(xj - 0.1f * dx, -(yj - 0.1f * dy), xj - 0.3f * dx, -(yj - 0.3f * dy), h, 0.9f,
                      colours::blue, surface);
        } else {
            detail::circleIn(surface, (xi + xj) / 2.0f, -(yi + yj) / 2.0f, 0.05f, colours::blue);
        }
        // The direction of a member of no length is taken as none: no offset.
        const float c = L > 0.0f ? dx / L : 0.0f;
        const float s = L > 0.0f ? dy / L : 0.0f;
        const float xm = (xi + xj) / 2.0f, ym = (yi + yj) / 2.0f;
        surface.setTextPosition(xm + 0.1f * s, -(ym - 0.02f * c));
        surface.setLabelEmphasis(false);
        surface.setPenColour(colours::black);
        surface.text(formatPicture(F, "#0.0"));
    }
}

void drawReactions(DisplayContext &context, DrawingSurface &surface)
{
    const TrussModel &model = context.model;
    const std::vector<float> &reactions = context.arrays.reactions;
    requireDofEntries(model, reactions);
    for (int n = 1; n <= detail::nodeRowsInUse(model); ++n) {
        const float s = model.nodes(n, NODE_SUPPORT);
        if (!(s > 0.0f))
            continue;
        const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        const auto k = static_cast<std::size_t>(2 * n);
        if (s == 1.0f || s == 3.0f)
            drawLoadY(x, y, reactions[k], colours::green, surface, context.state.loadsScale);
        if (s == 2.0f || s == 3.0f)
            drawLoadX(x, y, reactions[k - 1], colours::green, surface, context.state.loadsScale);
    }
}

void drawAnimationFrame(DisplayContext &context, DrawingSurface *surface, float deflectionScale)
{
    context.state.deflectionScale = deflectionScale;
    drawAll(context, surface, false);
}

} // namespace kelvane
