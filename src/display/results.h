// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the analysis results over the truss: the deflected shape, the
// member-force marks and the support reactions, and one animation frame.

#include <vector>

#include "display/displaystate.h"
#include "display/surface.h"

namespace kelvane {

// Deflected shape in red, dashed: displacements (mm) times scale (mm drawn
// per mm) added to the node positions. A failure shows its own message, then
// ends the analysis through context.endAnalysis; false then.
bool drawDSD(DisplayContext &context, const std::vector<float> &displacements,
             DrawingSurface &surface, float scale);

// Blue arrows for tension and compression, a circle for a zero bar
// (|F| <= 0.0001 kN), and each force in black. Throws DrawingFailure.
void drawMemberForces(DisplayContext &context, DrawingSurface &surface);

// Green reaction arrows at supports with code 1, 2 or 3. Throws DrawingFailure.
void drawReactions(DisplayContext &context, DrawingSurface &surface);

// The colour of a mechanism's mode shape: one no other layer uses.
inline constexpr Colour modeShapeColour{200, 0, 200};

// A mechanism's mode shape over the truss, dashed in its own colour: one
// movement per degree of freedom, entry 2n - 1 node n's x and entry 2n its y
// (entry 0 unused, as in the analysis arrays), scaled so that the largest
// movement is a tenth of the model's larger span, with a dot at each moved
// node. A vector too short for the model, a movement that is not finite or
// none at all draws nothing. amplitude scales the movement (an animation
// frame swings it between -1 and 1).
void drawModeShape(DisplayContext &context, const std::vector<float> &modeShape,
                   DrawingSurface &surface, float amplitude = 1.0f);

// One frame of the deflected-shape animation: the deflection scale is set and
// everything is redrawn in the current view.
void drawAnimationFrame(DisplayContext &context, DrawingSurface *surface, float deflectionScale);

// The drawDSD failure message.
std::string dsdErrorText(const std::string &description, int number);

}  // namespace kelvane
