// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the drawing files of this folder.

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "display/displaystate.h"
#include "display/labels.h"
#include "display/palette.h"
#include "display/surface.h"
#include "model/units.h"

namespace kelvane::detail {

// A line or circle in a colour of its own; the pen colour is restored after,
// so text drawn next keeps the colour the caller chose.
void lineIn(DrawingSurface &surface, float x1, float y1, float x2, float y2, Colour colour);
void circleIn(DrawingSurface &surface, float x, float y, float radius, Colour colour);

// The palette of the fitted result drawing, or none when the options ask
// for the classic drawing.
std::optional<DisplayPalette> paletteOf(const DisplayContext &context);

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

// The context's label placer, or a placer of the caller's own (made in own)
// when the context has none; the caller then places its labels itself.
LabelPlacer &labelsOf(DisplayContext &context, const DrawingSurface &surface,
                      std::optional<LabelPlacer> &own);

// Runs draw with the context's label placer, or with one of its own whose
// labels are placed once draw is done: a layer drawn on its own still places
// its labels, a layer drawn inside drawAll leaves them to drawAll's pass.
void withLabels(DisplayContext &context, DrawingSurface &surface,
                const std::function<void(LabelPlacer &)> &draw);

// The layers without their error handling, in the current view; they throw
// DrawingFailure and hand their labels to labels.
void drawTrussContent(DisplayContext &context, DrawingSurface &surface, LabelPlacer &labels);
void drawDeflectedContent(DisplayContext &context, const std::vector<float> &displacements,
                          DrawingSurface &surface, float scale);
void drawMemberForcesContent(DisplayContext &context, DrawingSurface &surface, LabelPlacer &labels);
void drawReactionsContent(DisplayContext &context, DrawingSurface &surface, LabelPlacer &labels);

// Whether a member from a to b (px) is long enough on the screen for a label
// of its own beside it.
bool labelledMember(PixelPoint a, PixelPoint b);

// Whether any part of the member from a to b (px) lies on a device of
// width x height pixels. A member wholly outside the view has no value to
// show there, so none is counted as hidden.
bool memberInView(PixelPoint a, PixelPoint b, int width, int height);

// Places (into places) beside a member's midpoint (a to b, px) on one side
// of it (side +1 the upper or left side), shifted along it, then on the
// other side, then farther out.
void besideMember(PixelPoint a, PixelPoint b, int side, float gap, TextSize size,
                  std::vector<PixelPoint> &places);

// The grid with its labels going to labels.
void drawGrid(DisplayContext &context, DrawingSurface &surface, LabelPlacer &labels);

// Arrow length (m) of a force, or a negative value when nothing is drawn.
float arrowLength(float x, float y, float F, float loadsScale);

// A force arrow of |F| / loadsScale m at the model point (x, y), lying on one
// side of it, gapPixels off; a positive force points along +x or +y. Its
// value goes to labels, beside the far end.
enum class ArrowSide { Right, Up, Left, Down };
// tailBar puts a stroke across the arrow's tail; the label shows F (kN) in
// the force unit of `units`.
void forceArrow(DrawingSurface &surface, float x, float y, float F, Colour colour, float loadsScale,
                ArrowSide side, float gapPixels, LabelPlacer &labels, bool tailBar = false,
                const Units &units = {});

}  // namespace kelvane::detail
