// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/mechanism.h"

#include "display/results.h"

namespace kelvane {

void drawMechanism(DisplayContext &context, DrawingSurface &surface)
{
    if (hasMechanism(context.arrays))
        drawModeShape(context, context.arrays.mechanism, surface);
}

}  // namespace kelvane
