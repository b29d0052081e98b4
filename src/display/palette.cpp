// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/palette.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

DisplayPalette resultPalette(bool highContrast)
{
    DisplayPalette p;
    p.background = colours::white;
    p.member = colours::black;
    p.node = colours::black;
    p.nodeNumber = colours::black;
    p.note = colours::black;
    if (!highContrast) {
        p.memberNumber = Colour{84, 84, 84};
        p.load = Colour{128, 0, 240};
        p.reaction = Colour{0, 110, 78};
        p.support = Colour{0, 110, 78};
        p.deflected = Colour{64, 64, 64};
        p.tension = Colour{0, 90, 181};
        p.compression = Colour{184, 60, 0};
        p.zeroBar = Colour{110, 110, 110};
        p.grid = Colour{118, 118, 118};
        p.selection = Colour{204, 0, 102};
        return p;
    }
    p.memberNumber = Colour{40, 40, 40};
    p.load = Colour{96, 0, 180};
    p.reaction = Colour{0, 80, 56};
    p.support = Colour{0, 80, 56};
    p.deflected = Colour{0, 0, 0};
    p.tension = Colour{0, 60, 140};
    p.compression = Colour{140, 40, 0};
    p.zeroBar = Colour{80, 80, 80};
    p.grid = Colour{80, 80, 80};
    p.selection = Colour{204, 0, 102};
    p.lineWidth = 3;
    p.selectionWidth = 6;
    return p;
}

DisplayPalette resultPalette(const Options &options)
{
    return resultPalette(options.highContrast);
}

namespace {

double luminance(Colour c)
{
    auto channel = [](std::uint8_t value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

}  // namespace

double contrastRatio(Colour a, Colour b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kelvane
