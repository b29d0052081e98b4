// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the truss display: a rectangle of the model plane mapped onto
// the whole surface through the surface's user frame. Fitting, zooming and
// panning write the frame directly; drawAll is the one redraw entry point.

#include "display/displaystate.h"
#include "display/surface.h"

namespace kelvane {

// Clear the surface, draw the truss (fitting the view first when rescale is
// true) and every result layer that is switched on. Does nothing without a
// surface.
void drawAll(DisplayContext &context, DrawingSurface *surface, bool rescale);

// Extents of nodes 1..nodeCount into state.xMin..yMax, starting from 0 so
// that the origin is always inside.
void findExtents(const TrussModel &model, DisplayState &state);

// Fit the view to a model rectangle (m) with a 1.4 margin and equal scales.
// All four 0 leaves the view alone. Throws DrawingFailure for a surface of
// zero size or for values that are not finite.
void setView(DrawingSurface &surface, float xMin, float xMax, float yMin, float yMax);

// As setView, with the frame spread times the rectangle's dominant size.
void frameAround(DrawingSurface &surface, float xMin, float xMax, float yMin, float yMax,
                 double spread);

// Fits the frame to the truss and the switched-on force layers as drawn,
// arrows, symbols and labels included, spread times their dominant size
// (the display uses 1.4; a printed figure less). Throws DrawingFailure.
void fitFrameToDrawing(DisplayContext &context, DrawingSurface &surface, double spread);

// The main window's Zoom Out: 1.25 times wider and higher about the centre,
// then drawAll keeping the view.
void ZoomOut(DisplayContext &context, DrawingSurface *surface);
void zoomOutView(DrawingSurface &surface);
// Zoom in: 1.25 times narrower and lower about the centre; the caller redraws.
void zoomInView(DrawingSurface &surface);

// Zoom window from two box corners in drawing coordinates (either order).
// A box of zero width or height changes nothing and returns false; otherwise
// the box is fitted like an extents fit and true is returned. The caller
// redraws. A view that cannot be fitted is left unchanged (still true).
bool applyZoomWindow(DrawingSurface &surface, float x1, float y1, float x2, float y2);

// Pan: the frame moves by the press point (px, py) minus the pointer (x, y),
// all in drawing coordinates, so the grabbed point stays under the pointer.
void panStep(DrawingSurface &surface, float px, float py, float x, float y);

// Start-up view: x -1..10 m, y 0..3 m, widened by the margin and the aspect.
void setStartUpView(DrawingSurface &surface);

// Window resize: the device takes the new size, the frame keeps its values,
// and the drawing is redone in the current view.
void resizeDisplay(DisplayContext &context, DrawingSurface *surface, int width, int height);

// Text of a failure for the drawing-error message box.
std::string drawingErrorText(const std::string &description);

}  // namespace kelvane
