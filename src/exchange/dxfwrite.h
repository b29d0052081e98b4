// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model, and its results when there are any, as a DXF drawing of
// release 12 (AC1009, the version every CAD program opens), in the model's
// units (m, kN). Each kind of thing has a layer of its own, so a CAD user can
// switch them on and off:
//   MEMBERS    a line per member, with its E, A and initial force as the
//              extended data "KELVANE" so an import gives them back
//   JOINTS     a point per joint, in joint order
//   SUPPORTS   a SUPPORT block at each supported joint, attribute CODE
//   LOADS      a LOAD block (an arrow) at each loaded joint, attributes FX, FY (kN)
//   NUMBERS    joint and member numbers as text
//   FORCES     each member's force (kN) and T, C or Zero Bar as text
//   DEFLECTED  the members at their displaced joints, drawn at the
//              deflection scale
// A member whose joints do not exist is left out.

#include <ostream>
#include <vector>

#include "model/truss.h"

namespace kelvane {

struct DxfResultsShown {
    std::vector<float> jointDisp;    // 0..2 * nodeCount, mm, as the analysis arrays hold it
    double deflectionScale = 100.0;  // mm drawn per mm
};

// results: nullptr for the model alone; the member forces are MEMBER_FORCE.
void writeDxf(std::ostream &out, const TrussModel &model, const DxfResultsShown *results);

}  // namespace kelvane
