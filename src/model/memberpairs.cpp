// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/memberpairs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/numbertext.h"

namespace kelvane {

namespace {

bool samePair(int a, int b, int i, int j)
{
    return (a == i && b == j) || (a == j && b == i);
}

// A node number as a grid cell holds it, nearest integer; empty when the
// cell is not a number.
std::optional<int> cellNode(const Grid &grid, int row, int column)
{
    const std::optional<float> value = toFloat32(grid.text(row, column));
    if (!value || std::fabs(*value) > 32767.0f)
        return std::nullopt;
    return static_cast<int>(roundHalfEven(*value));
}

}  // namespace

int memberBetween(const TrussModel &model, int i, int j)
{
    if (i < 1 || j < 1)
        return 0;
    const int last = std::min<int>(model.memberCount, model.members.lastRow());
    for (int m = 1; m <= last; ++m)
        if (samePair(nodeIndex(model.members(m, MEMBER_NODE_I)),
                     nodeIndex(model.members(m, MEMBER_NODE_J)), i, j))
            return m;
    return 0;
}

int gridMemberBetween(const Grid &members, int i, int j, int skipRow)
{
    if (i < 1 || j < 1 || members.cols() < 3)
        return 0;
    for (int row = 1; row < members.rows(); ++row) {
        if (row == skipRow)
            continue;
        const std::optional<int> a = cellNode(members, row, 1);
        const std::optional<int> b = cellNode(members, row, 2);
        if (a && b && samePair(*a, *b, i, j))
            return row;
    }
    return 0;
}

std::string duplicateMemberText(int i, int j, int m)
{
    return "Nodes " + intText(i) + " and " + intText(j) + " are already joined by member " +
           intText(m) + ".";
}

}  // namespace kelvane
