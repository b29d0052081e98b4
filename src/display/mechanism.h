#pragma once
// The mechanism an unstable analysis found, drawn over the truss so that the
// user sees how the structure can move: every member between its nodes moved
// along the mechanism's shape (AnalysisArrays::mechanism), dashed, in a colour
// of its own. The shape has no size of its own (its largest component is 1);
// it is drawn so that the joint that moves most moves a tenth of the model's
// larger extent.

#include "display/displaystate.h"
#include "display/surface.h"

namespace kelvane {

inline constexpr Colour mechanismColour{255, 128, 0}; // orange

// Metres drawn per unit of the shape: a tenth of the larger extent of the
// nodes, 1 m for a model without extent.
float mechanismDrawScale(const TrussModel &model);

// Draws nothing when the arrays hold no mechanism. Members whose moved ends
// are not finite numbers are left out.
void drawMechanism(const DisplayContext &context, DrawingSurface &surface);

} // namespace kelvane
