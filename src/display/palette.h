// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of the result drawing when result scales are fitted to the
// model. The classic colours (red loads, green supports, blue force marks)
// give one colour several meanings and some of them read poorly: pure green
// on white is 1.4:1 and turns to the loads' yellow for a red-green
// deficiency. This palette gives each thing one colour: tension blue,
// compression red-orange, loads violet, reactions and supports bluish
// green, zero bars grey; each stays apart from the others for red-green and
// blue-yellow deficiencies, every colour used for text is at least 4.5:1 on
// the white background and every line at least 3:1. Shape tells them apart
// as well: force marks point to the middle (tension) or to the ends
// (compression), a zero bar is a circle, loads stand above and right of the
// node, reactions below and left of it beyond the support with a bar across
// their tail.

#include "display/surface.h"
#include "model/options.h"

namespace kelvane {

struct DisplayPalette {
    Colour background;
    Colour member;
    Colour node;
    Colour nodeNumber;
    Colour memberNumber;
    Colour load;
    Colour reaction;
    Colour support;
    Colour deflected;
    Colour tension;
    Colour compression;
    Colour zeroBar;
    Colour grid;
    Colour selection;
    Colour note;             // the legend and the scale notes
    int lineWidth = 2;       // members, arrows and symbols, px
    int selectionWidth = 4;  // a selected node or member, px, and dashed
};

// The palette on white; the high-contrast one keeps the meanings with darker
// colours (at least 7:1 for text) and wider lines.
DisplayPalette resultPalette(bool highContrast);
// The palette the options choose.
DisplayPalette resultPalette(const Options &options);

// The contrast ratio of two colours (1 to 21), from their relative
// luminance in sRGB.
double contrastRatio(Colour a, Colour b);

}  // namespace kelvane
