#pragma once
// Small helpers shared by the drawing files of this folder.

#include <cmath>
#include <initializer_list>

#include "display/displaystate.h"
#include "display/surface.h"

namespace kelvane::detail {

// A line or circle in a colour of its own; the pen colour is restored after,
// so text drawn next keeps the colour the caller chose.
void lineIn(DrawingSurface &surface, float x1, float y1, float x2, float y2, Colour colour);
void circleIn(DrawingSurface &surface, float x, float y, float radius, Colour colour);

// Throws an overflow failure unless every value is finite.
void requireFinite(std::initializer_list<float> values);

// Rows that exist in both the count and the table.
int nodeRowsInUse(const TrussModel &model);
int memberRowsInUse(const TrussModel &model);

// Shows the drawing-error message for a failure caught while drawing, unless
// a drawing-error message is already open: a redraw made while one waits for
// its OK (an animation frame) fails the same way and would pile up boxes.
void reportDrawingError(DisplayContext &context, const std::exception &failure);

// Shows one drawing-error message with that rule; true when it was shown.
bool showDrawingError(DisplayContext &context, const std::string &text);

} // namespace kelvane::detail
