// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/modellimits.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

bool withinModelRange(double coordinate)
{
    return std::isfinite(coordinate) && std::fabs(coordinate) <= largestCoordinate;
}

std::string modelRangeText()
{
    return "the model's range (-100000 m to 100000 m)";
}

std::int16_t capacityForCounts(std::int16_t capacity, int jointCount, int memberCount)
{
    const int needed = std::max({static_cast<int>(capacity), jointCount, memberCount});
    return static_cast<std::int16_t>(
        std::min(needed, std::max(largestJointCount, largestMemberCount)));
}

}  // namespace kelvane
