#include "report/reportfigures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "analysis/memberrows.h"
#include "display/displaystate.h"
#include "display/view.h"
#include "exchange/dofentries.h"
#include "model/options.h"
#include "report/paintersurface.h"

namespace kelvane {

namespace {

// The longest arrow as a part of the truss's larger dimension.
constexpr double arrowShare = 0.15;
// Members shorter than this on the page (screen pixels) get no labels.
constexpr double labelledMemberPixels = 45.0;
constexpr double minAspect = 0.25;
constexpr double maxAspect = 0.6;
// Room around the drawn truss, as a part of its size on each side.
constexpr double frameMargin = 0.06;

struct Extents {
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;  // model m
};

// The forces the figure draws as arrows at node n (kN): loads, or reactions
// in the directions the support's code draws.
void arrowForces(const FigureInput &input, int n, float &fx, float &fy)
{
    const TrussModel &model = input.model;
    if (input.kind == FigureKind::Loads) {
        fx = model.nodes(n, NODE_FX);
        fy = model.nodes(n, NODE_FY);
        return;
    }
    const float code = model.nodes(n, NODE_SUPPORT);
    fx = (code == 2.0f || code == 3.0f) ? dofEntry(input.arrays.reactions, 2 * n - 1).value_or(0.0f)
                                        : 0.0f;
    fy = (code == 1.0f || code == 3.0f) ? dofEntry(input.arrays.reactions, 2 * n).value_or(0.0f)
                                        : 0.0f;
}

Extents nodeExtents(const TrussModel &model)
{
    Extents e;
    for (int n = 1; n <= lastNodeRow(model); ++n) {
        const double x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        e.xMin = std::min(e.xMin, x);
        e.xMax = std::max(e.xMax, x);
        e.yMin = std::min(e.yMin, y);
        e.yMax = std::max(e.yMax, y);
    }
    return e;
}

double modelSize(const Extents &e)
{
    return std::max({e.xMax - e.xMin, e.yMax - e.yMin, 1.0});
}

// The length below which a fifth of the members lie (m): the short members
// that decide whether labels fit.
double shortMemberLength(const TrussModel &model)
{
    std::vector<double> lengths;
    const int last = lastMemberRow(model);
    for (int m = 1; m <= last; ++m) {
        const int i = nodeIndex(model.members(m, MEMBER_NODE_I));
        const int j = nodeIndex(model.members(m, MEMBER_NODE_J));
        if (!isExistingNode(model, i) || !isExistingNode(model, j))
            continue;
        lengths.push_back(std::hypot(double{model.nodes(j, NODE_X)} - model.nodes(i, NODE_X),
                                     double{model.nodes(j, NODE_Y)} - model.nodes(i, NODE_Y)));
    }
    if (lengths.empty())
        return 0.0;
    const std::size_t fifth = lengths.size() / 5;
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<long>(fifth), lengths.end());
    return lengths[fifth];
}

// kN per metre of arrow so that the largest arrow is arrowShare of the truss;
// load arrows, which stand on many joints, no longer than two short
// members, so they do not cover the truss.
float forcesScale(const FigureInput &input, const Extents &e)
{
    double largest = 0.0;
    for (int n = 1; n <= lastNodeRow(input.model); ++n) {
        float fx = 0, fy = 0;
        arrowForces(input, n, fx, fy);
        if (std::isfinite(fx) && std::isfinite(fy))
            largest = std::max({largest, std::fabs(double{fx}), std::fabs(double{fy})});
    }
    if (!(largest > 0.0))
        return 10.0f;
    double longest = arrowShare * modelSize(e);
    const double member = shortMemberLength(input.model);
    if (input.kind == FigureKind::Loads && member > 0.0)
        longest = std::min(longest, 2.0 * member);
    return static_cast<float>(largest / longest);
}

// Node extents grown by the arrows and their labels.
Extents drawnExtents(const FigureInput &input, float scale)
{
    Extents e = nodeExtents(input.model);
    const double size = modelSize(e);
    const double label = 0.04 * size;
    for (int n = 1; n <= lastNodeRow(input.model); ++n) {
        float fx = 0, fy = 0;
        arrowForces(input, n, fx, fy);
        const double x = input.model.nodes(n, NODE_X), y = input.model.nodes(n, NODE_Y);
        if (std::fabs(fx) >= 0.01f)
            e.xMax = std::max(e.xMax, x + std::fabs(fx) / scale + label);
        if (std::fabs(fy) >= 0.01f)
            e.yMax = std::max(e.yMax, y + std::fabs(fy) / scale + label);
    }
    e.yMin -= 0.02 * size;  // the support symbols below the joints
    return e;
}

// The drawn extents centred in the figure with a small margin, equal scales.
void fitFrame(DrawingSurface &surface, const Extents &e)
{
    const double width = std::max(e.xMax - e.xMin, 1e-3) * (1.0 + 2.0 * frameMargin);
    const double height = std::max(e.yMax - e.yMin, 1e-3) * (1.0 + 2.0 * frameMargin);
    const double aspect = static_cast<double>(surface.deviceHeight()) / surface.deviceWidth();
    const double frameWidth = std::max(width, height / aspect);
    const double frameHeight = frameWidth * aspect;
    const double cx = (e.xMin + e.xMax) / 2.0, cy = (e.yMin + e.yMax) / 2.0;
    surface.setFrame(static_cast<float>(cx - frameWidth / 2.0),
                     static_cast<float>(-(cy + frameHeight / 2.0)), static_cast<float>(frameWidth),
                     static_cast<float>(frameHeight));
}

}  // namespace

double figureAspect(const FigureInput &input)
{
    const Extents e = drawnExtents(input, forcesScale(input, nodeExtents(input.model)));
    const double width = e.xMax - e.xMin, height = e.yMax - e.yMin;
    const double aspect = width > 0.0 ? height / width : maxAspect;
    return std::clamp(aspect, minAspect, maxAspect);
}

void paintFigure(QPainter &painter, const QRectF &target, double pixelSize,
                 const FigureInput &input)
{
    const Extents nodes = nodeExtents(input.model);
    const float scale = forcesScale(input, nodes);
    const Extents drawn = drawnExtents(input, scale);

    // The forces figure is drawn by meaning, as the fitted display draws it:
    // tension and compression apart, a legend with units, and every value
    // beside its member or at the end of a leader, or counted on the figure.
    Options options;
    options.fitResultScales = input.kind == FigureKind::Results;
    DisplayState state;
    state.onPaper = true;
    state.loadsScale = scale;
    state.showForces = input.kind == FigureKind::Results;
    state.showReactions = input.kind == FigureKind::Results;
    ViewSwitches switches;
    switches.loads = input.kind == FigureKind::Loads;
    switches.supports = true;
    switches.grid = false;

    painter.save();
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterSurface surface(painter, target, pixelSize);
    surface.setPrintColours(true);
    surface.setLabelPixelSize(10.0);
    fitFrame(surface, drawn);
    const double pixelsPerMetre =
        surface.deviceWidth() / std::max(1e-9, double{surface.frameWidth()});
    const bool labelled = shortMemberLength(input.model) * pixelsPerMetre >= labelledMemberPixels;
    switches.nodeNumbers = labelled;
    switches.memberNumbers = labelled && input.kind == FigureKind::Loads;
    surface.setTextShown(labelled || input.kind == FigureKind::Results);

    DisplayContext context{input.model,     options, input.arrays, state, switches,
                           input.messenger, {}};
    // Symbols, reactions and labels keep their size in pixels beyond the
    // joints: the frame is fitted to them as the display draws them.
    try {
        fitFrameToDrawing(context, surface, 1.0 + 2.0 * frameMargin);
    } catch (const std::exception &) {
        // The estimate stays; the drawing reports what it cannot draw.
    }
    drawAll(context, &surface, false);
    painter.restore();
}

}  // namespace kelvane
