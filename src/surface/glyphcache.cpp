// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/glyphcache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace kelvane {

namespace {

// colour * alpha + under * (255 - alpha), over 255, two channels at a time.
inline std::uint32_t blend(std::uint32_t under, std::uint32_t colour, std::uint32_t alpha)
{
    const std::uint32_t rest = 255u - alpha;
    std::uint32_t rb = (colour & 0xFF00FFu) * alpha + (under & 0xFF00FFu) * rest;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    std::uint32_t g = ((colour >> 8) & 0xFFu) * alpha + ((under >> 8) & 0xFFu) * rest;
    g = ((g + (g >> 8) + 0x80u) >> 8) & 0xFFu;
    return 0xFF000000u | rb | (g << 8);
}

}  // namespace

GlyphCache::GlyphCache(const QFont &font)
{
    const QFontMetricsF metrics(font);
    m_ascent = metrics.ascent();
    m_lineHeight = metrics.height();
    // Each character is painted white on transparent with its line's top at
    // row `pad` and its pen position at column `pad`; the alpha is its mask.
    constexpr int pad = 4;
    const int baseline = pad + static_cast<int>(std::ceil(m_ascent));
    const int rows = baseline + static_cast<int>(std::ceil(metrics.descent())) + pad;
    for (int code = firstCode; code <= lastCode; ++code) {
        Glyph &glyph = m_glyphs[static_cast<std::size_t>(code - firstCode)];
        const QString character(QChar(static_cast<char16_t>(code)));
        glyph.advance = metrics.horizontalAdvance(character);
        const int columns = static_cast<int>(std::ceil(glyph.advance)) + 3 * pad;
        QImage canvas(columns, rows, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QPointF(pad, baseline), character);
        }
        int minX = columns, maxX = -1, minY = rows, maxY = -1;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                if (qAlpha(canvas.pixel(x, y)) != 0) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        if (maxX < 0)
            continue;  // a blank: only its advance
        glyph.left = minX - pad;
        glyph.top = minY - pad;
        glyph.width = maxX - minX + 1;
        glyph.height = maxY - minY + 1;
        glyph.coverage.reserve(static_cast<std::size_t>(glyph.width * glyph.height));
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x)
                glyph.coverage.push_back(static_cast<std::uint8_t>(qAlpha(canvas.pixel(x, y))));
    }
}

bool GlyphCache::covers(const std::string &text)
{
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c);
        if (code < firstCode || code > lastCode)
            return false;
    }
    return true;
}

double GlyphCache::advance(const std::string &text) const
{
    double total = 0.0;
    for (const char c : text)
        total +=
            m_glyphs[static_cast<std::size_t>(static_cast<unsigned char>(c) - firstCode)].advance;
    return total;
}

void GlyphCache::draw(const PixelCanvas &canvas, const std::string &text, double left, double top,
                      std::uint32_t colour, PixelOp op) const
{
    if (!std::isfinite(left) || !std::isfinite(top))
        return;
    if (top > canvas.height || top < -64.0 || left > canvas.width)
        return;
    const int row0 = static_cast<int>(std::lround(top));
    double pen = left;
    for (const char c : text) {
        const Glyph &glyph =
            m_glyphs[static_cast<std::size_t>(static_cast<unsigned char>(c) - firstCode)];
        const double here = pen;
        pen += glyph.advance;
        if (glyph.coverage.empty() || here + glyph.left + glyph.width < 0.0)
            continue;
        if (here > canvas.width)
            break;
        const int x0 = static_cast<int>(std::lround(here)) + glyph.left;
        const int y0 = row0 + glyph.top;
        const int fromY = std::max(0, -y0), toY = std::min(glyph.height, canvas.height - y0);
        const int fromX = std::max(0, -x0), toX = std::min(glyph.width, canvas.width - x0);
        for (int gy = fromY; gy < toY; ++gy) {
            std::uint32_t *line =
                canvas.pixels + static_cast<std::ptrdiff_t>(y0 + gy) * canvas.stride + x0;
            const std::uint8_t *mask = glyph.coverage.data() + gy * glyph.width;
            for (int gx = fromX; gx < toX; ++gx) {
                const unsigned alpha = mask[gx];
                if (alpha == 0)
                    continue;
                if (op == PixelOp::Xor) {
                    if (alpha >= 128)
                        line[gx] ^= 0x00FFFFFFu;
                } else {
                    line[gx] = alpha == 255 ? colour : blend(line[gx], colour, alpha);
                }
            }
        }
    }
}

}  // namespace kelvane
