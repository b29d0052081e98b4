// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The option values of one run. They start from the options window's designed
// defaults at every start; only the recent-files settings outlive a run.

#include <cstdint>

#include "model/units.h"

namespace kelvane {

struct Options {
    float snapSpacingX = 1.0f;  // m
    float snapSpacingY = 1.0f;  // m
    float snapRadius = 0.1f;    // m
    std::int16_t snapStartNode = 1;
    std::int16_t gridLineStyle = 1;  // 1 dashed, 0 solid
    // Result drawing for reading at a glance: scales fitted to the model
    // after each analysis, colours by meaning with a legend, every force
    // value shown or counted. Off draws the classic way; the desktop keeps
    // the choice in its settings and turns it on for a new user.
    bool fitResultScales = false;
    bool forceBars = false;     // member forces as bars along the members
    bool highContrast = false;  // darker colours and wider lines
    // The units the user reads and types in where a project has no choice
    // of its own: the user's default, kept in the settings.
    Units units;
};

}  // namespace kelvane
