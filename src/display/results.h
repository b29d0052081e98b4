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

// One frame of the deflected-shape animation: the deflection scale is set and
// everything is redrawn in the current view.
void drawAnimationFrame(DisplayContext &context, DrawingSurface *surface, float deflectionScale);

// The drawDSD failure message.
std::string dsdErrorText(const std::string &description, int number);

} // namespace kelvane
