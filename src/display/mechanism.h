// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mechanism an unstable analysis found, drawn over the truss so that the
// user sees how the structure can move: the mode shape the analysis kept
// (AnalysisArrays::mechanism) drawn as drawModeShape draws one, dashed in its
// own colour, the joint that moves most moved a tenth of the model's span.

#include "display/displaystate.h"
#include "display/surface.h"

namespace kelvane {

// Draws nothing when the arrays hold no mechanism.
void drawMechanism(DisplayContext &context, DrawingSurface &surface);

}  // namespace kelvane
