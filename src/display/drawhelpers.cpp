// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/drawhelpers.h"

#include <algorithm>
#include <new>

#include "display/view.h"

namespace kelvane::detail {

std::optional<DisplayPalette> paletteOf(const DisplayContext &context)
{
    // The Design view speaks in the palette's colours whatever the scales.
    if (!context.options.fitResultScales && !context.state.showDesign)
        return std::nullopt;
    return resultPalette(context.options);
}

void lineIn(DrawingSurface &surface, float x1, float y1, float x2, float y2, Colour colour)
{
    const Colour pen = surface.penColour();
    surface.setPenColour(colour);
    surface.line(x1, y1, x2, y2);
    surface.setPenColour(pen);
}

void circleIn(DrawingSurface &surface, float x, float y, float radius, Colour colour)
{
    const Colour pen = surface.penColour();
    surface.setPenColour(colour);
    surface.circle(x, y, radius);
    surface.setPenColour(pen);
}

void requireFinite(std::initializer_list<float> values)
{
    for (const float value : values) {
        if (!std::isfinite(value))
            throw DrawingFailure(failureOverflow, "Overflow");
    }
}

int nodeRowsInUse(const TrussModel &model)
{
    return std::max(0, std::min<int>(model.nodeCount, model.nodes.lastRow()));
}

int memberRowsInUse(const TrussModel &model)
{
    return std::max(0, std::min<int>(model.memberCount, model.members.lastRow()));
}

bool showDrawingError(DisplayContext &context, const std::string &text)
{
    bool &open = context.state.drawingErrorShown;
    if (open)
        return false;
    open = true;
    try {
        context.messenger.message(text, MessageIcon::Information);
    } catch (...) {
        open = false;
        throw;
    }
    open = false;
    return true;
}

LabelPlacer &labelsOf(DisplayContext &context, const DrawingSurface &surface,
                      std::optional<LabelPlacer> &own)
{
    if (context.labels)
        return *context.labels;
    own.emplace(surface);
    return *own;
}

void withLabels(DisplayContext &context, DrawingSurface &surface,
                const std::function<void(LabelPlacer &)> &draw)
{
    std::optional<LabelPlacer> own;
    draw(labelsOf(context, surface, own));
    if (own)
        own->place(surface);
}

void reportDrawingError(DisplayContext &context, const std::exception &failure)
{
    const bool outOfMemory = dynamic_cast<const std::bad_alloc *>(&failure) != nullptr;
    showDrawingError(context, drawingErrorText(outOfMemory ? "Out of memory" : failure.what()));
}

}  // namespace kelvane::detail
