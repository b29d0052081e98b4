// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/pixelraster.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

constexpr std::uint32_t rgbMask = 0x00FFFFFFu;

inline void plot(std::uint32_t &pixel, const PixelPen &pen)
{
    if (pen.op == PixelOp::Xor)
        pixel ^= rgbMask;
    else
        pixel = pen.colour;
}

// Pixels i with from <= i <= to, inside 0..size-1, plotted along one row.
void span(const PixelCanvas &canvas, const PixelPen &pen, int row, double from, double to)
{
    const double lo = std::max(from, 0.0);
    const double hi = std::min(to, static_cast<double>(canvas.width - 1));
    if (lo > hi)
        return;
    std::uint32_t *line = canvas.pixels + static_cast<std::ptrdiff_t>(row) * canvas.stride;
    for (int i = static_cast<int>(lo), last = static_cast<int>(hi); i <= last; ++i)
        plot(line[i], pen);
}

}  // namespace

void rasterLine(const PixelCanvas &canvas, const PixelPen &pen, double x1, double y1, double x2,
                double y2)
{
    if (!canvas.pixels || canvas.width < 1 || canvas.height < 1)
        return;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    const int w = std::max(pen.width, 1);
    const double margin = w + 1.0;
    if (std::max(x1, x2) < -margin || std::min(x1, x2) > canvas.width + margin ||
        std::max(y1, y2) < -margin || std::min(y1, y2) > canvas.height + margin)
        return;

    // Step along the longer axis one pixel at a time; the pen's width spreads
    // across the other axis.
    const bool alongX = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    double a1 = alongX ? x1 : y1, a2 = alongX ? x2 : y2;
    double b1 = alongX ? y1 : x1, b2 = alongX ? y2 : x2;
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const int majorSize = alongX ? canvas.width : canvas.height;
    const int minorSize = alongX ? canvas.height : canvas.width;
    const double slope = a2 > a1 ? (b2 - b1) / (a2 - a1) : 0.0;
    const double first = std::floor(a1 + 0.5);
    const double lo = std::max(first, 0.0);
    const double hi = std::min(std::floor(a2 + 0.5), majorSize - 1.0);
    if (lo > hi)
        return;
    const double half = w / 2.0;
    const int period = 6 * w, dash = 4 * w;
    // Dashes count from the line's first pixel, also when it lies outside.
    int phase = static_cast<int>(std::fmod(lo - first, static_cast<double>(period)));
    const std::ptrdiff_t stride = canvas.stride;
    const std::ptrdiff_t stepMajor = alongX ? 1 : stride;
    const std::ptrdiff_t stepMinor = alongX ? stride : 1;
    const int iFirst = static_cast<int>(lo), iLast = static_cast<int>(hi);

    if (slope == 0.0) {
        // Along a row or a column: the same cross-section all the way.
        if (b1 < -margin || b1 > minorSize + margin)
            return;
        const int start = static_cast<int>(std::ceil(b1 - half));
        for (int j = std::max(start, 0), end = std::min(start + w, minorSize); j < end; ++j) {
            std::uint32_t *pixel = canvas.pixels + j * stepMinor + iFirst * stepMajor;
            int at = phase;
            for (int i = iFirst; i <= iLast; ++i, pixel += stepMajor) {
                if (!pen.dashed || at < dash)
                    plot(*pixel, pen);
                if (++at == period)
                    at = 0;
            }
        }
        return;
    }
    for (int i = iFirst; i <= iLast; ++i) {
        const bool on = !pen.dashed || phase < dash;
        if (++phase == period)
            phase = 0;
        if (!on)
            continue;
        const double b = b1 + (i - a1) * slope;
        if (b < -margin || b > minorSize + margin)
            continue;
        const int start = static_cast<int>(std::ceil(b - half));
        std::uint32_t *base = canvas.pixels + i * stepMajor;
        for (int j = std::max(start, 0), end = std::min(start + w, minorSize); j < end; ++j)
            plot(base[j * stepMinor], pen);
    }
}

void rasterCircle(const PixelCanvas &canvas, const PixelPen &pen, double cx, double cy,
                  double radius, bool fill, std::uint32_t fillColour)
{
    if (!canvas.pixels || canvas.width < 1 || canvas.height < 1)
        return;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius))
        return;
    radius = std::fabs(radius);
    const double half = std::max(pen.width, 1) / 2.0;
    const double outer = radius + half;  // px
    const double inner = std::max(radius - half, 0.0);
    if (cx + outer < 0.0 || cx - outer > canvas.width || cy + outer < 0.0 ||
        cy - outer > canvas.height)
        return;

    PixelPen inside = pen;
    inside.colour = fillColour;
    const bool xorAll = pen.op == PixelOp::Xor && fill;
    // A ring below a pixel across still shows as one pixel.
    if (outer < 1.0) {
        const double col = std::floor(cx + 0.5), row = std::floor(cy + 0.5);
        if (col >= 0.0 && col < canvas.width && row >= 0.0 && row < canvas.height)
            plot(canvas.pixels[static_cast<std::ptrdiff_t>(row) * canvas.stride +
                               static_cast<std::ptrdiff_t>(col)],
                 pen);
        return;
    }
    // A pixel belongs to the ring when inner <= distance < outer, to the
    // inside when distance < inner.
    const double top = std::max(std::floor(cy - outer) + 1.0, 0.0);
    const double bottom = std::min(std::ceil(cy + outer) - 1.0, canvas.height - 1.0);
    for (int j = static_cast<int>(top), last = static_cast<int>(bottom); top <= bottom && j <= last;
         ++j) {
        const double dy = j - cy;
        const double dy2 = dy * dy;
        if (dy2 >= outer * outer)
            continue;
        const double xo = std::sqrt(outer * outer - dy2);
        const double oFrom = std::floor(cx - xo) + 1.0, oTo = std::ceil(cx + xo) - 1.0;
        if (dy2 >= inner * inner || xorAll) {
            span(canvas, pen, j, oFrom, oTo);
            continue;
        }
        const double xi = std::sqrt(inner * inner - dy2);
        const double iFrom = std::floor(cx - xi) + 1.0, iTo = std::ceil(cx + xi) - 1.0;
        span(canvas, pen, j, oFrom, iFrom - 1.0);
        if (fill)
            span(canvas, inside, j, iFrom, iTo);
        span(canvas, pen, j, iTo + 1.0, oTo);
    }
}

}  // namespace kelvane
