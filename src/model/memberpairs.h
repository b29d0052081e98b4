// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Members between the same two joints. A second member from i to j (or from
// j to i) adds nothing a real truss has and doubles the stiffness without a
// word, so the mouse and the members grid refuse one, with a message.

#include <string>

#include "model/grid.h"
#include "model/truss.h"

namespace kelvane {

// The lowest-numbered member 1..memberCount joining nodes i and j either way
// round; 0 if none (also for i or j below 1).
int memberBetween(const TrussModel &model, int i, int j);

// The same on the members grid: the first row 1.. other than skipRow whose
// Node i and Node j cells are numbers naming i and j either way round; 0 if
// none.
int gridMemberBetween(const Grid &members, int i, int j, int skipRow);

// The first line of the message that refuses a second member between i and
// j beside member m; the caller says what it does instead.
std::string duplicateMemberText(int i, int j, int m);

}  // namespace kelvane
