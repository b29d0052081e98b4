// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the truss: background grid, members, nodes, numbers, loads and
// supports. Model points are drawn at (x, -y). Node circles, support
// symbols, arrowheads and labels are sized in device-independent pixels, so
// they look the same whatever the model's size or the zoom; lengths that
// stand for something (a load arrow at the loads scale) stay in metres.
//
// Operations that can fail (bad grid spacing, values that are not finite, a
// grid too dense to draw) throw DrawingFailure; drawTruss catches it, stops
// drawing there and shows the drawing-error message.

#include "display/displaystate.h"
#include "display/surface.h"
#include "model/actions.h"
#include "model/units.h"

namespace kelvane {

// Symbol sizes in device-independent pixels. The support symbols keep the
// proportions of their design, drawn at 100 px to the metre.
inline constexpr float symbolPixelsPerMetre = 100.0f;
inline constexpr float nodeRadiusPixels = 2.5f;
inline constexpr float loadHeadPixels = 8.0f;       // load and reaction arrows
inline constexpr float forceHeadPixels = 6.0f;      // member-force marks
inline constexpr float zeroBarRadiusPixels = 5.0f;  // zero-bar circle
// Reaction arrows stand beyond the support symbol, this far from the node.
inline constexpr float reactionGapPixels = 19.0f;
// More grid lines than this in either direction is treated as a failure
// rather than drawn: it would take minutes and shows nothing useful.
inline constexpr int maxGridLines = 100000;

class LabelPlacer;

void drawTruss(DisplayContext &context, DrawingSurface &surface);

// Node circle at a model point (m); the text position is left at its centre.
void drawPoint(DrawingSurface &surface, float x, float y, Colour colour);
// Node n; a number that names no row of the node table draws nothing.
void drawNode(const TrussModel &model, DrawingSurface &surface, int n, Colour colour);
// Line between model points (x1, y1) and (x2, y2); note the argument order.
void drawLine(DrawingSurface &surface, float x1, float x2, float y1, float y2, Colour colour);
// Member m from its start to its end node. A member whose node numbers name
// no row of the node table draws nothing.
void drawMember(const TrussModel &model, DrawingSurface &surface, int m, Colour colour);

// A chosen node or member: yellow in the classic drawing; with fitted result
// scales in the palette's selection colour, wider and dashed, so that it
// shows on white and does not rest on colour alone.
void drawSelectedNode(const TrussModel &model, DrawingSurface &surface, int n,
                      const Options &options);
void drawSelectedMember(const TrussModel &model, DrawingSurface &surface, int m,
                        const Options &options);

// The background grid on the multiples of the snap spacings, with its labels
// and the two axes. Throws DrawingFailure.
void drawGrid(DisplayContext &context, DrawingSurface &surface);
// drawGrid on its own (the options window's Apply): a failure shows the
// drawing-error message instead of escaping. False on a failure.
bool drawGridReported(DisplayContext &context, DrawingSurface &surface);

// One force F (kN) at the model point (x, y) as an arrow right of or above it,
// with its value; nothing below 0.01 kN. loadsScale in kN per m of arrow.
// The value goes to labels.
void drawLoadX(float x, float y, float F, Colour colour, DrawingSurface &surface, float loadsScale,
               LabelPlacer &labels, const Units &units = {});
void drawLoadY(float x, float y, float F, Colour colour, DrawingSurface &surface, float loadsScale,
               LabelPlacer &labels, const Units &units = {});
// Arrow in drawing coordinates with its head at (x2, y2); the head length is
// in pixels, and headFactor scales only the x offsets of the head strokes.
void drawArrow(float x1, float y1, float x2, float y2, float headLength, float headFactor,
               Colour colour, DrawingSurface &surface);

// The symbols, and to labels the boxes node numbers keep clear of.
// Green, 2 px, unless the caller gives its own colour and width.
// A joint the details give an inclined roller is left to drawSupportDetails.
void drawSupports(const TrussModel &model, DrawingSurface &surface, LabelPlacer &labels,
                  Colour colour = colours::green, int lineWidth = 2,
                  const SupportDetails *details = nullptr);
void drawSupportXY(DrawingSurface &surface, const TrussModel &model, int n,
                   Colour colour = colours::green);  // pinned
void drawSupportY(DrawingSurface &surface, const TrussModel &model, int n,
                  Colour colour = colours::green);  // code 1
void drawSupportX(DrawingSurface &surface, const TrussModel &model, int n,
                  Colour colour = colours::green);  // code 2

// Node and member numbers as printed: " 12 ".
std::string numberLabel(int number);

// Row of the node table a stored node number names (0..nodeCount), or -1.
int nodeRow(const TrussModel &model, float storedNodeNumber);

}  // namespace kelvane
