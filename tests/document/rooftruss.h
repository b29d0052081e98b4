// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stable roof truss typed into the data grids: pinned at node 1, on a
// roller at node 3, 10 kN down at node 2 and 5 kN across at the apex.

#include <string>

#include "document/programstate.h"

namespace kelvane::testing {

inline void enterRoof(ProgramState &s)
{
    const char *joints[4][5] = {{"0", "0", "0", "0", "3"},
                                {"4", "0", "0", "-10", "0"},
                                {"8", "0", "0", "0", "1"},
                                {"4", "3", "5", "0", "0"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            s.grJoints.setText(r + 1, c + 1, joints[r][c]);
    const int members[5][2] = {{1, 2}, {2, 3}, {1, 4}, {4, 3}, {2, 4}};
    for (int m = 0; m < 5; ++m) {
        s.grMembers.setText(m + 1, 1, std::to_string(members[m][0]));
        s.grMembers.setText(m + 1, 2, std::to_string(members[m][1]));
        s.grMembers.setText(m + 1, 3, "200");
        s.grMembers.setText(m + 1, 4, "1000");
    }
}

}  // namespace kelvane::testing
