// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing > Export Drawing: the display's current view written as an SVG
// drawing, a PNG picture or a PDF page, drawn afresh by the display's own
// drawing code, so SVG and PDF stay vector. The format follows the name's
// extension, which the save dialog sets from the chosen filter.

#include <string>

#include "display/displaystate.h"
#include "display/surface.h"

namespace kelvane {

enum class DrawingFormat { Svg, Png, Pdf, Unknown };

inline constexpr const char *drawingFilter =
    "SVG drawings|*.svg|PNG pictures|*.png|PDF documents|*.pdf";

// By the name's extension, in any case: ".svg", ".png", ".pdf".
DrawingFormat drawingFormatFor(const std::string &path);

// PNG pictures have this many pixels for each pixel of the display, so they
// stay sharp in a document.
inline constexpr int pngPixelsPerDisplayPixel = 2;

// Draws what the display shows, in its view (the frame and device size of
// view), with the display's switches and layers, and writes it to path. The
// display's own state is not touched. Empty on success, else a description
// of the failure; a file is replaced only once it is completely written.
std::string exportDrawing(const std::string &path, DrawingFormat format,
                          const DisplayContext &display, const DrawingSurface &view);

}  // namespace kelvane
