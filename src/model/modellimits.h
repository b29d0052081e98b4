// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How large a model the program holds: the data grids offer fewer than 5000
// rows of joints and of members, and coordinates stay within a range where
// a 32-bit float still places a joint to the millimetre or better. Importers
// refuse a drawing or a table beyond these, naming the reason.

#include <cstdint>
#include <string>

namespace kelvane {

inline constexpr int largestJointCount = 4999;
inline constexpr int largestMemberCount = 4999;
inline constexpr double largestCoordinate = 100000.0;  // m, either sign

// True when the coordinate (m) is finite and within the model's range.
bool withinModelRange(double coordinate);

// "the model's range (-100000 m to 100000 m)", for messages.
std::string modelRangeText();

// The capacity the grids need for the counts: at least the given capacity,
// never above the largest count.
std::int16_t capacityForCounts(std::int16_t capacity, int jointCount, int memberCount);

}  // namespace kelvane
