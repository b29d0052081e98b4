// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/results.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "display/drawhelpers.h"
#include "display/drawing.h"
#include "display/labels.h"
#include "display/view.h"
#include "model/numbertext.h"

namespace kelvane {

using detail::requireFinite;

namespace {

constexpr double zeroForce = 0.0001;   // kN: at most this is a zero bar
constexpr float maxBarPixels = 10.0f;  // the widest force bar

// Displacement and reaction vectors must hold entries 0..2 x nodeCount.
void requireDofEntries(const TrussModel &model, const std::vector<float> &values)
{
    const auto needed = static_cast<std::size_t>(2 * detail::nodeRowsInUse(model) + 1);
    if (values.size() < needed)
        throw DrawingFailure(failureOutOfRange, "Subscript out of range");
}

// The member's colour by the sign of its force.
Colour forceColour(const DisplayPalette &look, float F)
{
    if (static_cast<double>(F) < -zeroForce)
        return look.compression;
    if (static_cast<double>(F) > zeroForce)
        return look.tension;
    return look.zeroBar;
}

// The envelope's extremes of member m, when the envelope is shown.
bool envelopeOf(const DisplayContext &context, int m, float &tension, float &compression)
{
    const auto index = static_cast<std::size_t>(m);
    if (index >= context.state.envelopeTension.size() ||
        index >= context.state.envelopeCompression.size())
        return false;
    tension = context.state.envelopeTension[index];
    compression = context.state.envelopeCompression[index];
    return true;
}

// A member's force label: its force, or for the envelope "tension /
// compression".
std::string forceLabel(const DisplayContext &context, int m, float force, const char *picture)
{
    // In the force unit the user reads in.
    const Units &units = context.options.units;
    const auto shown = [&](float value) {
        return formatPicture(units.toShown(Quantity::force, value), picture);
    };
    float tension = 0.0f, compression = 0.0f;
    if (envelopeOf(context, m, tension, compression))
        return shown(tension) + " / " + shown(compression);
    return shown(force);
}

// Member forces drawn for reading at a glance: marks (or bars, width by
// force) in the colour of their sign, each value in its member's colour, and
// every value shown, at the end of a leader line if need be, or counted.
void drawFittedForces(DisplayContext &context, DrawingSurface &surface, LabelPlacer &labels,
                      const DisplayPalette &look)
{
    const TrussModel &model = context.model;
    const PixelMap map(surface);
    const float zeroRadius = zeroBarRadiusPixels * std::fabs(map.unitsPerPixelX());
    const int members = detail::memberRowsInUse(model);
    float largest = 0.0f;
    for (int m = 1; m <= members; ++m)
        largest = std::max(largest, std::fabs(model.members(m, MEMBER_FORCE)));
    std::vector<PixelPoint> places;
    for (int m = 1; m <= members; ++m) {
        const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
        if (i < 0 || j < 0)
            continue;
        const float F = model.members(m, MEMBER_FORCE);
        const float xi = model.nodes(i, NODE_X), yi = model.nodes(i, NODE_Y);
        const float xj = model.nodes(j, NODE_X), yj = model.nodes(j, NODE_Y);
        requireFinite({F, xi, yi, xj, yj});
        const float dx = xj - xi, dy = yj - yi;
        const Colour colour = forceColour(look, F);
        const bool zeroBar = colour == look.zeroBar;
        surface.setFillStyle(FillStyle::Transparent);
        surface.setLineStyle(LineStyle::Solid);
        surface.setLineWidth(look.lineWidth);
        if (zeroBar) {
            detail::circleIn(surface, (xi + xj) / 2.0f, -(yi + yj) / 2.0f, zeroRadius, colour);
        } else if (context.options.forceBars) {
            // A band along the middle of the member, as wide as the force is
            // large; compression dashed, so the sign reads without colour.
            const float share = largest > 0.0f ? std::fabs(F) / largest : 0.0f;
            const auto barWidth =
                static_cast<int>(std::lround(2.0f + share * (maxBarPixels - 2.0f)));
            surface.setLineWidth(barWidth);
            if (static_cast<double>(F) < 0.0)
                surface.setLineStyle(LineStyle::Dashed);
            detail::lineIn(surface, xi + 0.15f * dx, -(yi + 0.15f * dy), xi + 0.85f * dx,
                           -(yi + 0.85f * dy), colour);
            surface.setLineStyle(LineStyle::Solid);
            surface.setLineWidth(look.lineWidth);
            // Labels keep off the band: its edges and middle are barriers.
            if (map.valid()) {
                // Over the middle half only: node numbers sit near the ends.
                const PixelPoint p{map.toPixelX(xi + 0.25f * dx), map.toPixelY(-(yi + 0.25f * dy))};
                const PixelPoint q{map.toPixelX(xi + 0.75f * dx), map.toPixelY(-(yi + 0.75f * dy))};
                const float length = std::hypot(q.x - p.x, q.y - p.y);
                if (length > 0.0f) {
                    const float half = static_cast<float>(barWidth) / 2.0f;
                    const float nx = -(q.y - p.y) / length * half, ny = (q.x - p.x) / length * half;
                    for (const float side : {-1.0f, 0.0f, 1.0f})
                        labels.addBarrier(PixelPoint{p.x + side * nx, p.y + side * ny},
                                          PixelPoint{q.x + side * nx, q.y + side * ny});
                }
            }
        } else {
            const float screen =
                map.valid() ? std::hypot(dx / map.unitsPerPixelX(), dy / map.unitsPerPixelY())
                            : 0.0f;
            const float h = std::min(forceHeadPixels, 0.2f * screen);
            const bool tension = static_cast<double>(F) > 0.0;
            const float near = tension ? 0.1f : 0.3f, far = tension ? 0.3f : 0.1f;
            drawArrow(xi + near * dx, -(yi + near * dy), xi + far * dx, -(yi + far * dy), h, 0.9f,
                      colour, surface);
            drawArrow(xj - near * dx, -(yj - near * dy), xj - far * dx, -(yj - far * dy), h, 0.9f,
                      colour, surface);
        }
        if (!map.valid())
            continue;
        const PixelPoint a{map.toPixelX(xi), map.toPixelY(-yi)};
        const PixelPoint b{map.toPixelX(xj), map.toPixelY(-yj)};
        if (!detail::memberInView(a, b, surface.deviceWidth(), surface.deviceHeight()))
            continue;
        const std::string text = forceLabel(context, m, F, "#0.0");
        const TextSize size = labels.measure(text, false);
        places.clear();
        if (detail::labelledMember(a, b)) {
            const float gap = zeroBar
                                  ? zeroBarRadiusPixels + 2.0f
                                  : (context.options.forceBars ? maxBarPixels / 2.0f + 2.0f : 3.0f);
            detail::besideMember(a, b, -1, gap, size, places);
        }
        labels.addWithLeader(LabelStyle{LabelKind::Force, colour, false}, text, size, places, a, b);
    }
    surface.setLineWidth(1);
}

}  // namespace

void detail::drawDeflectedContent(DisplayContext &context, const std::vector<float> &displacements,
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

    const std::optional<DisplayPalette> look = detail::paletteOf(context);
    const Colour colour = look ? look->deflected : colours::red;
    surface.setFillStyle(FillStyle::Solid);
    surface.setFillColour(colour);
    surface.setPenColour(colour);
    surface.setLineStyle(LineStyle::Dashed);
    const PixelMap map(surface);
    const float radius = nodeRadiusPixels * std::fabs(map.unitsPerPixelX());
    // Labels keep clear of the dashes: one beside a number reads as a minus.
    LabelPlacer *labels = map.valid() ? context.labels : nullptr;
    for (int n = 1; n <= nodes; ++n) {
        const auto k = static_cast<std::size_t>(2 * n);
        dx(n) = displacements[k - 1] * scale / 1000.0f + model.nodes(n, NODE_X);
        dy(n) = displacements[k] * scale / 1000.0f + model.nodes(n, NODE_Y);
        requireFinite({dx(n), dy(n)});
        surface.circle(dx(n), -dy(n), radius);
        if (labels) {
            const float px = map.toPixelX(dx(n)), py = map.toPixelY(-dy(n));
            const float half = nodeRadiusPixels + 1.0f;
            labels->addObstacle(PixelBox{px - half, py - half, px + half, py + half});
        }
    }
    for (int m = 1; m <= detail::memberRowsInUse(model); ++m) {
        const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
        if (i < 0 || j < 0)
            continue;
        surface.line(dx(i), -dy(i), dx(j), -dy(j));
        if (labels)
            labels->addBarrier(PixelPoint{map.toPixelX(dx(i)), map.toPixelY(-dy(i))},
                               PixelPoint{map.toPixelX(dx(j)), map.toPixelY(-dy(j))});
    }
}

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
        detail::drawDeflectedContent(context, displacements, surface, scale);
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

void detail::drawMemberForcesContent(DisplayContext &context, DrawingSurface &surface,
                                     LabelPlacer &labels)
{
    const TrussModel &model = context.model;
    const PixelMap map(surface);
    surface.setLineStyle(LineStyle::Solid);
    surface.setFillStyle(FillStyle::Transparent);
    const float zeroRadius = zeroBarRadiusPixels * std::fabs(map.unitsPerPixelX());
    const LabelStyle valueStyle{LabelKind::Force, colours::black, false};
    const std::optional<DisplayPalette> look = detail::paletteOf(context);
    if (look) {
        drawFittedForces(context, surface, labels, *look);
        return;
    }
    std::vector<PixelPoint> places;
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
        // A head no longer than its shaft (a fifth of the member), so that a
        // crowded view keeps its members visible under the marks.
        const float screen =
            map.valid() ? std::hypot(dx / map.unitsPerPixelX(), dy / map.unitsPerPixelY()) : 0.0f;
        const float h = std::min(forceHeadPixels, 0.2f * screen);
        bool zeroBar = !(static_cast<double>(F) < -0.0001 || static_cast<double>(F) > 0.0001);
        float tension = 0.0f, compression = 0.0f;
        if (envelopeOf(context, m, tension, compression) && static_cast<double>(tension) > 0.0001 &&
            static_cast<double>(compression) < -0.0001) {
            // The envelope of a member that both pulls and pushes: both
            // marks, which read as a double-headed arrow at each end.
            zeroBar = false;
            for (const float t : {0.1f, 0.3f}) {
                const float u = 0.4f - t;
                drawArrow(xi + t * dx, -(yi + t * dy), xi + u * dx, -(yi + u * dy), h, 0.9f,
                          colours::blue, surface);
                drawArrow(xj - t * dx, -(yj - t * dy), xj - u * dx, -(yj - u * dy), h, 0.9f,
                          colours::blue, surface);
            }
        } else if (static_cast<double>(F) < -0.0001) {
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
            detail::circleIn(surface, (xi + xj) / 2.0f, -(yi + yj) / 2.0f, zeroRadius,
                             colours::blue);
        }
        // The value beside the member, on the side away from its number.
        const PixelPoint a{map.toPixelX(xi), map.toPixelY(-yi)};
        const PixelPoint b{map.toPixelX(xj), map.toPixelY(-yj)};
        if (map.valid() && detail::labelledMember(a, b)) {
            const std::string text = forceLabel(context, m, F, "#0.0");
            const TextSize size = labels.measure(text, false);
            const float gap = zeroBar ? zeroBarRadiusPixels + 2.0f : 3.0f;
            detail::besideMember(a, b, -1, gap, size, places);
            labels.addOwned(valueStyle, text, size, places, a, b);
        }
    }
}

void drawMemberForces(DisplayContext &context, DrawingSurface &surface)
{
    detail::withLabels(context, surface, [&](LabelPlacer &labels) {
        detail::drawMemberForcesContent(context, surface, labels);
    });
}

void detail::drawReactionsContent(DisplayContext &context, DrawingSurface &surface,
                                  LabelPlacer &labels)
{
    const TrussModel &model = context.model;
    const std::vector<float> &reactions = context.arrays.reactions;
    requireDofEntries(model, reactions);
    const std::optional<DisplayPalette> look = detail::paletteOf(context);
    const Colour colour = look ? look->reaction : colours::green;
    const bool tailBar = look.has_value();
    // Beyond the support symbol: a y reaction below it, an x reaction left of
    // it, clear of the loads, which lie above and right of the node.
    // A joint on an inclined roller or springs has its reaction in x and y,
    // whatever its code.
    std::vector<bool> detailed(static_cast<std::size_t>(detail::nodeRowsInUse(model)) + 1, false);
    if (context.supportDetails)
        for (const JointSupport &d : context.supportDetails->joints)
            if (d.joint >= 1 && d.joint < static_cast<int>(detailed.size()) &&
                (d.rollerAngle || d.kx || d.ky))
                detailed[static_cast<std::size_t>(d.joint)] = true;
    for (int n = 1; n <= detail::nodeRowsInUse(model); ++n) {
        float s = model.nodes(n, NODE_SUPPORT);
        if (detailed[static_cast<std::size_t>(n)])
            s = 3.0f;
        if (!(s > 0.0f))
            continue;
        const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        const auto k = static_cast<std::size_t>(2 * n);
        if (s == 1.0f || s == 3.0f)
            detail::forceArrow(surface, x, y, reactions[k], colour, context.state.loadsScale,
                               detail::ArrowSide::Down, reactionGapPixels, labels, tailBar,
                               context.options.units);
        if (s == 2.0f || s == 3.0f)
            detail::forceArrow(surface, x, y, reactions[k - 1], colour, context.state.loadsScale,
                               detail::ArrowSide::Left, reactionGapPixels, labels, tailBar,
                               context.options.units);
    }
}

void drawReactions(DisplayContext &context, DrawingSurface &surface)
{
    detail::withLabels(context, surface, [&](LabelPlacer &labels) {
        detail::drawReactionsContent(context, surface, labels);
    });
}

void drawModeShape(DisplayContext &context, const std::vector<float> &modeShape,
                   DrawingSurface &surface)
{
    const TrussModel &model = context.model;
    const int nodes = detail::nodeRowsInUse(model);
    if (nodes < 1 || modeShape.size() < static_cast<std::size_t>(2 * nodes + 1))
        return;
    // Scaled so that the largest movement is a tenth of the model's larger
    // span: a mode shape has a form, not a size.
    float largest = 0.0f;
    float xLo = model.nodes(1, NODE_X), xHi = xLo, yLo = model.nodes(1, NODE_Y), yHi = yLo;
    for (int n = 1; n <= nodes; ++n) {
        const auto k = static_cast<std::size_t>(2 * n);
        const float ux = modeShape[k - 1], uy = modeShape[k];
        const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        if (!std::isfinite(ux) || !std::isfinite(uy) || !std::isfinite(x) || !std::isfinite(y))
            return;
        largest = std::max(largest, std::sqrt(ux * ux + uy * uy));
        xLo = std::min(xLo, x), xHi = std::max(xHi, x);
        yLo = std::min(yLo, y), yHi = std::max(yHi, y);
    }
    if (!(largest > 0.0f))
        return;
    const float span = std::max(xHi - xLo, yHi - yLo);
    const float factor = 0.1f * (span > 0.0f ? span : 1.0f) / largest;
    auto at = [&](int n, int axis) {
        const auto k = static_cast<std::size_t>(2 * n - 1 + axis);
        return model.nodes(n, axis == 0 ? NODE_X : NODE_Y) + modeShape[k] * factor;
    };
    surface.setLineWidth(2);
    surface.setLineStyle(LineStyle::Dashed);
    surface.setPenColour(modeShapeColour);
    surface.setFillStyle(FillStyle::Solid);
    surface.setFillColour(modeShapeColour);
    for (int m = 1; m <= detail::memberRowsInUse(model); ++m) {
        const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
        if (i < 1 || j < 1)
            continue;
        surface.line(at(i, 0), -at(i, 1), at(j, 0), -at(j, 1));
    }
    const float radius = nodeRadiusPixels * std::fabs(PixelMap(surface).unitsPerPixelX());
    surface.setLineStyle(LineStyle::Solid);
    for (int n = 1; n <= nodes; ++n)
        surface.circle(at(n, 0), -at(n, 1), radius);
    surface.setLineWidth(1);
}

void drawAnimationFrame(DisplayContext &context, DrawingSurface *surface, float deflectionScale)
{
    context.state.deflectionScale = deflectionScale;
    drawAll(context, surface, false);
}

}  // namespace kelvane
