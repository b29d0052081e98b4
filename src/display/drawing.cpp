#include "display/drawing.h"

#include <cmath>

#include "display/drawhelpers.h"
#include "display/view.h"
#include "model/numbertext.h"

namespace kelvane {

using detail::lineIn;
using detail::requireFinite;

int nodeRow(const TrussModel &model, float storedNodeNumber)
{
    const int n = nodeIndex(storedNodeNumber);
    return (n >= 0 && n <= detail::nodeRowsInUse(model)) ? n : -1;
}

std::string numberLabel(int number)
{
    return " " + intText(number) + " ";
}

void drawPoint(DrawingSurface &surface, float x, float y, Colour colour)
{
    surface.setFillStyle(FillStyle::Transparent);
    surface.setFillColour(colour);
    surface.setPenColour(colour);
    surface.setLineStyle(LineStyle::Solid);
    surface.setLineWidth(2);
    surface.circle(x, -y, nodeRadius);
}

void drawNode(const TrussModel &model, DrawingSurface &surface, int n, Colour colour)
{
    if (n < 0 || n > detail::nodeRowsInUse(model))
        return;
    drawPoint(surface, model.nodes(n, NODE_X), model.nodes(n, NODE_Y), colour);
}

void drawLine(DrawingSurface &surface, float x1, float x2, float y1, float y2, Colour colour)
{
    surface.setFillStyle(FillStyle::Solid);
    surface.setFillColour(colour);
    surface.setPenColour(colour);
    surface.setLineStyle(LineStyle::Solid);
    surface.setLineWidth(2);
    surface.line(x1, -y1, x2, -y2);
}

void drawMember(const TrussModel &model, DrawingSurface &surface, int m, Colour colour)
{
    if (m < 1 || m > detail::memberRowsInUse(model))
        return;
    const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
    const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
    if (i < 0 || j < 0)
        return;
    drawLine(surface, model.nodes(i, NODE_X), model.nodes(j, NODE_X), model.nodes(i, NODE_Y),
             model.nodes(j, NODE_Y), colour);
}

namespace {

void drawTrussBody(DisplayContext &context, DrawingSurface &surface)
{
    const TrussModel &model = context.model;
    DisplayState &state = context.state;
    const ViewSwitches &switches = context.switches;

    surface.setFillStyle(FillStyle::Solid);
    surface.setFillColour(colours::black);
    surface.setPenColour(colours::black);
    surface.setLineStyle(LineStyle::Solid);
    if (!state.keepView) {
        findExtents(model, state);
        setView(surface, state.xMin, state.xMax, state.yMin, state.yMax);
    }
    surface.setLineWidth(2);
    if (switches.grid)
        drawGrid(context, surface);

    // Members first, so the node circles lie over their ends.
    for (int m = 1; m <= detail::memberRowsInUse(model); ++m) {
        const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
        if (i < 0 || j < 0)
            continue; // a node number beyond the node table: nothing to draw
        const float xi = model.nodes(i, NODE_X), yi = model.nodes(i, NODE_Y);
        const float xj = model.nodes(j, NODE_X), yj = model.nodes(j, NODE_Y);
        requireFinite({xi, yi, xj, yj});
        drawMember(model, surface, m, colours::black);
        if (switches.memberNumbers) {
            surface.setTextPosition((xi + xj) / 2.0f, -(yi + yj) / 2.0f);
            surface.setLabelEmphasis(true);
            surface.setPenColour(colours::red);
            surface.text(numberLabel(m));
            surface.setPenColour(colours::black);
        }
    }
    for (int n = 1; n <= detail::nodeRowsInUse(model); ++n) {
        const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        requireFinite({x, y});
        drawPoint(surface, x, y, colours::black);
        if (switches.nodeNumbers) {
            surface.setTextPosition(x + state.xMax / 100.0f, -y);
            surface.setLabelEmphasis(true);
            surface.text(numberLabel(n));
        }
    }
    if (switches.loads)
        drawLoads(context, surface);
    if (switches.supports)
        drawSupports(model, surface);
    surface.setLineWidth(1);
}

} // namespace

void drawTruss(DisplayContext &context, DrawingSurface &surface)
{
    try {
        drawTrussBody(context, surface);
    } catch (const std::exception &failure) {
        // What was drawn stays; the result layers still get their line width.
        surface.setLineWidth(1);
        surface.setLineStyle(LineStyle::Solid);
        detail::reportDrawingError(context, failure);
    }
}

void drawGrid(DisplayContext &context, DrawingSurface &surface)
{
    const float sx = context.options.snapSpacingX;
    const float sy = context.options.snapSpacingY;
    requireFinite({sx, sy});
    if (sx == 0.0f || sy == 0.0f)
        throw DrawingFailure(failureDivisionByZero, "Division by zero");
    if (sx < 0.0f || sy < 0.0f)
        throw DrawingFailure(failureInvalidArgument, "Invalid grid spacing");
    const float left = surface.frameLeft(), top = surface.frameTop();
    const float width = surface.frameWidth(), height = surface.frameHeight();
    requireFinite({left, top, width, height});

    surface.setLineWidth(1);
    const float tx = sx / 20.0f;
    // Counted in double before anything is drawn, so that a tiny spacing
    // fails instead of drawing for ever.
    const double kLeft = std::fabs(roundHalfEven(static_cast<double>(left) / sx)) + 1.0;
    const double kWidth = roundHalfEven(static_cast<double>(width) / sx) + 1.0;
    const double kTop = std::fabs(roundHalfEven(static_cast<double>(top) / sy)) + 1.0;
    const double kHeight = roundHalfEven(static_cast<double>(height) / sy) + 1.0;
    if (2.0 * kLeft + kWidth > maxGridLines || 2.0 * kTop + kHeight > maxGridLines)
        throw DrawingFailure(failureTooLarge, "Too many grid lines: increase the grid spacing");
    const auto A = static_cast<float>(sx * kLeft);
    const auto X1 = static_cast<float>(A + sx * kWidth);
    const auto B = static_cast<float>(sy * kTop);
    const auto Y1 = static_cast<float>(B + sy * kHeight);

    const LineStyle gridStyle =
        context.options.gridLineStyle == 0 ? LineStyle::Solid : LineStyle::Dashed;
    surface.setLabelEmphasis(false);
    surface.setPenColour(colours::grey);
    surface.setLineStyle(gridStyle);
    // The loops step in 32-bit floats; the guard covers a step lost to rounding.
    int guard = 0;
    for (float x = -A; x <= X1 && guard <= maxGridLines; x += sx, ++guard) {
        lineIn(surface, x, -B, x, Y1, colours::grey);
        surface.setTextPosition(x + tx, 0.0f);
        surface.text(formatPicture(x, "#0.0"));
    }
    guard = 0;
    for (float yd = -B; yd <= Y1 && guard <= maxGridLines; yd += sy, ++guard) {
        lineIn(surface, -A, yd, X1, yd, colours::grey);
        surface.setTextPosition(tx, yd);
        surface.text(formatPicture(-yd, "#0.0"));
    }
    surface.setLineStyle(LineStyle::Solid);
    lineIn(surface, 0.0f, -B, 0.0f, Y1, colours::black);
    lineIn(surface, -A, 0.0f, X1, 0.0f, colours::black);
    surface.setLineStyle(gridStyle);
    surface.setLineStyle(LineStyle::Solid);
}

bool drawGridReported(DisplayContext &context, DrawingSurface &surface)
{
    try {
        drawGrid(context, surface);
        return true;
    } catch (const std::exception &failure) {
        surface.setLineStyle(LineStyle::Solid);
        detail::reportDrawingError(context, failure);
        return false;
    }
}

void drawLoads(DisplayContext &context, DrawingSurface &surface)
{
    const TrussModel &model = context.model;
    for (int n = 1; n <= detail::nodeRowsInUse(model); ++n) {
        const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        drawLoadX(x, y, model.nodes(n, NODE_FX), colours::red, surface, context.state.loadsScale);
        drawLoadY(x, y, model.nodes(n, NODE_FY), colours::red, surface, context.state.loadsScale);
    }
}

namespace {

// Arrow length (m) of a force, or a negative value when nothing is drawn.
float arrowLength(float x, float y, float F, float loadsScale)
{
    requireFinite({x, y, F, loadsScale});
    if (std::fabs(F) < 0.01f)
        return -1.0f;
    if (loadsScale == 0.0f)
        throw DrawingFailure(failureDivisionByZero, "Division by zero");
    const float L = std::fabs(F) / loadsScale;
    requireFinite({L});
    return L;
}

void printForce(DrawingSurface &surface, float x, float y, float F, Colour colour)
{
    surface.setTextPosition(x, y);
    surface.setLabelEmphasis(true);
    surface.setPenColour(colour);
    surface.text(formatPicture(F, "#0.0"));
}

} // namespace

void drawLoadX(float x, float y, float F, Colour colour, DrawingSurface &surface, float loadsScale)
{
    surface.setLineWidth(2);
    const float L = arrowLength(x, y, F, loadsScale);
    if (L < 0.0f)
        return;
    float labelX;
    if (F > 0.0f) {
        drawArrow(x, -y, x + L, -y, L / 4.0f, 0.5f, colour, surface);
        labelX = x + 0.1f;
    } else {
        drawArrow(x + L, -y, x, -y, L / 4.0f, 0.5f, colour, surface);
        labelX = x + L - 0.4f;
    }
    printForce(surface, labelX, -(y + 0.2f), F, colour);
}

void drawLoadY(float x, float y, float F, Colour colour, DrawingSurface &surface, float loadsScale)
{
    surface.setLineWidth(2);
    const float L = arrowLength(x, y, F, loadsScale);
    if (L < 0.0f)
        return;
    if (F > 0.0f)
        drawArrow(x, -y, x, -(y + L), L / 4.0f, 0.5f, colour, surface);
    else
        drawArrow(x, -(y + L), x, -y, L / 4.0f, 0.5f, colour, surface);
    printForce(surface, x + 0.1f, -(y + L), F, colour);
}

void drawArrow(float x1, float y1, float x2, float y2, float headLength, float headFactor,
               Colour colour, DrawingSurface &surface)
{
    lineIn(surface, x1, y1, x2, y2, colour);
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len < 0.001f)
        len = 0.001f;
    const float a = dx / len * headLength;
    const float b = dy / len * headLength;
    lineIn(surface, x2, y2, x2 - (a + b) * headFactor, y2 + (a - b), colour);
    lineIn(surface, x2, y2, x2 + (b - a) * headFactor, y2 - (a + b), colour);
}

} // namespace kelvane
