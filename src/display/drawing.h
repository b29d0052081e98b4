#pragma once
// Drawing the truss: background grid, members, nodes, numbers, loads and
// supports. Model points are drawn at (x, -y); symbol sizes are in model
// metres, so they scale with the view; only line widths are in pixels.
//
// Operations that can fail (bad grid spacing, values that are not finite, a
// grid too dense to draw) throw DrawingFailure; drawTruss catches it, stops
// drawing there and shows the drawing-error message.

#include "display/displaystate.h"
#include "display/surface.h"

namespace kelvane {

// Symbol sizes (m).
inline constexpr float nodeRadius = 0.025f;
// More grid lines than this in either direction is treated as a failure
// rather than drawn: it would take minutes and shows nothing useful.
inline constexpr int maxGridLines = 100000;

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

// The background grid on the multiples of the snap spacings, with its labels
// and the two axes. Throws DrawingFailure.
void drawGrid(DisplayContext &context, DrawingSurface &surface);
// drawGrid on its own (the options window's Apply): a failure shows the
// drawing-error message instead of escaping. False on a failure.
bool drawGridReported(DisplayContext &context, DrawingSurface &surface);

void drawLoads(DisplayContext &context, DrawingSurface &surface);
// One force F (kN) at the model point (x, y) as an arrow right of or above it,
// with its value; nothing below 0.01 kN. loadsScale in kN per m of arrow.
void drawLoadX(float x, float y, float F, Colour colour, DrawingSurface &surface, float loadsScale);
void drawLoadY(float x, float y, float F, Colour colour, DrawingSurface &surface, float loadsScale);
// Arrow in drawing coordinates with its head at (x2, y2); headFactor scales
// only the x offsets of the head strokes.
void drawArrow(float x1, float y1, float x2, float y2, float headLength, float headFactor,
               Colour colour, DrawingSurface &surface);

void drawSupports(const TrussModel &model, DrawingSurface &surface);
void drawSupportXY(DrawingSurface &surface, const TrussModel &model, int n); // pinned
void drawSupportY(DrawingSurface &surface, const TrussModel &model, int n);  // code 1
void drawSupportX(DrawingSurface &surface, const TrussModel &model, int n);  // code 2

// Node and member numbers as printed: " 12 ".
std::string numberLabel(int number);

// Row of the node table a stored node number names (0..nodeCount), or -1.
int nodeRow(const TrussModel &model, float storedNodeNumber);

} // namespace kelvane
