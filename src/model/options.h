#pragma once
// The option values of one run. They start from the options window's designed
// defaults at every start; only the recent-files settings outlive a run.

#include <cstdint>

namespace kelvane {

struct Options {
    float snapSpacingX = 1.0f;  // m
    float snapSpacingY = 1.0f;  // m
    float snapRadius = 0.1f;    // m
    std::int16_t snapStartNode = 1;
    std::int16_t gridLineStyle = 1;  // 1 dashed, 0 solid
};

}  // namespace kelvane
