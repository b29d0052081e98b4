// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Design view: every member drawn in the colour of its utilisation band
// (below 0.9, 0.9 to 1.0, above 1.0, unchecked), with the legend saying which
// is which. Shape tells the bands apart as well as colour: a member over 1.0
// is drawn twice as wide, an unchecked one dashed.

#include <cstdint>
#include <vector>

#include "display/displaystate.h"
#include "display/palette.h"
#include "display/surface.h"

namespace kelvane {

enum class UtilisationBand : std::uint8_t { unchecked, below, near, over };

UtilisationBand utilisationBand(bool checked, double utilisation);

// The band's colour in the result palette: tension blue below 0.9, load
// violet up to 1.0, compression red-orange above, zero-bar grey unchecked.
Colour bandColour(UtilisationBand band, const DisplayPalette &look);

// "utilisation below 0.9", "0.9 to 1.0", "above 1.0", "unchecked".
const char *bandName(UtilisationBand band);

// Draws the members over the truss in their bands (state.designBands, by
// member number; members beyond it unchecked).
void drawDesignMembers(DisplayContext &context, DrawingSurface &surface);

}  // namespace kelvane
