#pragma once
// Builds a whole standard truss as a Kelvane model, ready to analyse:
// joints with their coordinates (m), supports and loads (kN), members with
// E (kN/mm2) and A (mm2). The bottom chord lies on y = 0 from x = 0 to the span.
//
// Joints are numbered along the span, left to right, taking every joint at
// the same x before moving on (bottom before top). A member then joins nodes
// at most 3 numbers apart, so the stiffness matrix stays a narrow band, which
// is what Kelvane's solver is fast on; numbering one chord after the other
// would put the two ends of every vertical a whole chord apart.

#include <cstdint>
#include <vector>

#include "gantrix/parameters.h"
#include "model/truss.h"

namespace kelvane::gantrix {

inline constexpr float pinnedSupportCode = 3.0f;  // x and y held
inline constexpr float rollerSupportCode = 1.0f;  // y held, free to slide along x

// Fills `model` with the truss the parameters describe and returns no errors;
// when they do not describe one (validateParameters), returns those errors and
// leaves `model` as it was. Each member runs from its lower node number to its
// higher one; members are listed in the order of their nodes. Loads go on every
// joint of the loaded chord that is not a support (a load on a support would
// pass straight into its reaction); they are stored as NODE_FY = -jointLoad.
std::vector<FieldError> generateTruss(const TrussParameters &parameters, TrussModel &model);

// The capacity written with a generated model: the larger of its two counts,
// at least Kelvane's default of 20 (both counts stay below 5000).
std::int16_t capacityFor(int nodeCount, int memberCount);

// The largest difference between the two node numbers of any member.
int nodeNumberSpread(const TrussModel &model);

}  // namespace kelvane::gantrix
