// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Coverage masks of one font's printable ASCII characters, rendered once, so
// that labels are put on the image by blending a few small masks instead of
// shaping and laying out every string anew. The display's labels are numbers
// and short words; anything else is left to the caller.

#include <QFont>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "surface/pixelraster.h"

namespace kelvane {

class GlyphCache {
public:
    explicit GlyphCache(const QFont &font);

    // True when every character of the text has a mask here.
    static bool covers(const std::string &text);

    // Blends the text into the canvas with the top-left corner of its line at
    // (left, top) px, in the colour (0xAARRGGBB); Xor inverts the pixels a
    // glyph covers by half or more. The text must be covered.
    void draw(const PixelCanvas &canvas, const std::string &text, double left, double top,
              std::uint32_t colour, PixelOp op) const;

    double ascent() const { return m_ascent; }          // px
    double lineHeight() const { return m_lineHeight; }  // px, ascent and descent
    // The advance of a covered text, px.
    double advance(const std::string &text) const;

private:
    struct Glyph {
        int left = 0;  // px from the pen position to the mask's first column
        int top = 0;   // px from the line's top to the mask's first row
        int width = 0;
        int height = 0;
        double advance = 0.0;                // px
        std::vector<std::uint8_t> coverage;  // 0..255, row by row
    };
    static constexpr int firstCode = 32;
    static constexpr int lastCode = 126;

    std::array<Glyph, lastCode - firstCode + 1> m_glyphs;
    double m_ascent = 0.0;
    double m_lineHeight = 0.0;
};

}  // namespace kelvane
