// SPDX-License-Identifier: GPL-3.0-or-later
// The model tables: node numbers held as floats used as row indices, and the
// table shapes that must follow the counts.

#include "model/truss.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(TrussTest, NodeIndexRoundsHalvesToEven)
{
    const struct {
        float stored;
        int index;
    } cases[] = {
        {3.0f, 3},
        {2.5f, 2},
        {3.5f, 4},
        {2.4999f, 2},
        {2.6f, 3},
        {0.5f, 0},
        {-0.5f, 0},
        {-1.5f, -2},
        {0.0f, 0},
        {32767.0f, 32767},
        {1e20f, -1},
        {-1e20f, -1},
        {std::numeric_limits<float>::infinity(), -1},
        {std::numeric_limits<float>::quiet_NaN(), -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nodeIndex(c.stored), c.index) << c.stored;
}

TEST(TrussTest, NodeIndexDoesNotDependOnTheRoundingMode)
{
    const int oldMode = std::fegetround();
    std::fesetround(FE_UPWARD);
    const int index = nodeIndex(2.5f);
    std::fesetround(oldMode);
    EXPECT_EQ(index, 2);
}

TEST(TrussTest, ResetTablesFollowsTheCounts)
{
    TrussModel model;
    EXPECT_EQ(model.nodes.lastRow(), 0);
    EXPECT_EQ(model.members.lastRow(), 0);
    EXPECT_EQ(model.nodes.columnCount(), nodeColumnCount);
    EXPECT_EQ(model.members.columnCount(), memberColumnCount);

    model.nodeCount = 3;
    model.memberCount = 5;
    model.resetTables();
    model.nodes(3, NODE_SUPPORT) = 3.0f;
    model.members(5, MEMBER_FORCE) = -1.0f;
    EXPECT_EQ(model.nodes.lastRow(), 3);
    EXPECT_EQ(model.members.lastRow(), 5);

    // Recreated anew: the old values are gone.
    model.resetTables();
    EXPECT_EQ(model.nodes(3, NODE_SUPPORT), 0.0f);
    EXPECT_EQ(model.members(5, MEMBER_FORCE), 0.0f);

    // A negative count keeps row 0, so no table is ever left without it.
    model.nodeCount = -4;
    model.resetTables();
    EXPECT_EQ(model.nodes.lastRow(), 0);
    model.nodes.recreate(-1);
    EXPECT_EQ(model.nodes.rowCount(), 1);
}

TEST(TrussTest, ColumnsKeepTheirValuesApart)
{
    // Row-major storage must not let one column of a row spill into the next row.
    TrussModel model;
    model.nodeCount = 2;
    model.resetTables();
    model.nodes(1, NODE_SUPPORT) = 1.0f;
    model.nodes(2, 0) = 7.0f;
    EXPECT_EQ(model.nodes(1, NODE_SUPPORT), 1.0f);
    EXPECT_EQ(model.nodes(2, 0), 7.0f);
    EXPECT_EQ(model.nodes(2, NODE_X), 0.0f);
}

TEST(TrussTest, IsExistingNode)
{
    TrussModel model;
    model.nodeCount = 2;
    model.resetTables();
    EXPECT_FALSE(isExistingNode(model, 0));
    EXPECT_TRUE(isExistingNode(model, 1));
    EXPECT_TRUE(isExistingNode(model, 2));
    EXPECT_FALSE(isExistingNode(model, 3));
    EXPECT_FALSE(isExistingNode(model, -1));
}

}  // namespace
}  // namespace kelvane
