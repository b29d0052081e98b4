// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds a whole standard truss as a Kelvane model, ready to analyse:
// joints with their coordinates (m), supports and loads (kN), members with
// E (kN/mm2) and A (mm2) by member group. The supports are the two ends of the
// bottom chord, on y = 0 at x = 0 and x = span.
//
// Joints are numbered along the span, left to right, taking every joint at
// the same x from the bottom up. Members then join nodes only a few numbers
// apart, so the stiffness matrix stays a narrow band, which is what Kelvane's
// solver is fast on; numbering one chord after the other would put the two
// ends of every vertical a whole chord apart.

#include <cstdint>
#include <vector>

#include "gantrix/parameters.h"
#include "model/truss.h"

namespace kelvane::gantrix {

inline constexpr float pinnedSupportCode = 3.0f;  // x and y held
inline constexpr float rollerSupportCode = 1.0f;  // y held, free to slide along x

// A generated model with what the tables do not say: the group of every
// member and the chords every joint lies on (index m - 1 and n - 1).
struct GeneratedTruss {
    TrussModel model;
    std::vector<MemberGroup> memberGroups;
    std::vector<bool> onTopChord;
    std::vector<bool> onBottomChord;
};

// Fills `truss` with the truss the parameters describe and returns no errors;
// when they do not describe one (validateParameters), returns those errors and
// leaves `truss` as it was. Each member runs from its lower node number to its
// higher one; members are listed in the order of their nodes.
//
// Loads are stored as NODE_FY, downward negative. Per joint, the load goes on
// every joint of the loaded chord that is not a support (a load on a support
// would pass straight into its reaction). Per metre, each joint of the loaded
// chord carries the load on its tributary length along the span, from half-way
// to the joint before to half-way to the next (the end joints from the ends of
// the span), so the joint loads add up to load x span. The top chord of
// every girder ends at the supports (an inclined end post or a Warren
// girder's end diagonal carries it down), so they take the end shares of a
// load along the top as the ends of a roof's rafters do. Self-weight gives each
// member's weight, density x A x length, half to each of its end joints.
std::vector<FieldError> generateTruss(const TrussParameters &parameters, GeneratedTruss &truss);
std::vector<FieldError> generateTruss(const TrussParameters &parameters, TrussModel &model);

// The capacity written with a generated model: the larger of its two counts,
// at least Kelvane's default of 20 (both counts stay below 5000).
std::int16_t capacityFor(int nodeCount, int memberCount);

// The largest difference between the two node numbers of any member.
int nodeNumberSpread(const TrussModel &model);

}  // namespace kelvane::gantrix
