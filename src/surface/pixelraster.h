// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Aliased lines, rings and discs written straight into 32-bit pixels. The
// display draws tens of thousands of tiny primitives per redraw, and the
// general painter spends far more on setting up each one than on its few
// pixels; these loops touch only the pixels inside the image.
//
// Positions are in pixels, a pixel's centre at whole numbers. Every pixel of
// one primitive is written exactly once, so in Xor mode a second identical
// primitive restores the image.

#include <cstdint>

namespace kelvane {

enum class PixelOp { Copy, Xor };

struct PixelCanvas {
    std::uint32_t *pixels = nullptr;  // first pixel of the top row
    int width = 0;                    // pixels
    int height = 0;                   // pixels
    int stride = 0;                   // pixels from one row to the next
};

struct PixelPen {
    std::uint32_t colour = 0xFF000000u;  // 0xAARRGGBB; Xor ignores it
    int width = 1;                       // pixels, at least 1
    bool dashed = false;                 // dashes of 4 widths, gaps of 2
    PixelOp op = PixelOp::Copy;
};

// A line from (x1, y1) to (x2, y2), both ends included, px.
void rasterLine(const PixelCanvas &canvas, const PixelPen &pen, double x1, double y1, double x2,
                double y2);

// A circle outline of the pen's width centred on the radius; with fill, the
// inside in fillColour first. Xor inverts the whole disc once.
void rasterCircle(const PixelCanvas &canvas, const PixelPen &pen, double cx, double cy,
                  double radius, bool fill, std::uint32_t fillColour);

}  // namespace kelvane
