// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/nodesearch.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TrussModel threeNodes()
{
    TrussModel model;
    model.nodeCount = 3;
    model.resetTables();
    model.nodes(1, NODE_X) = 0.0f;
    model.nodes(2, NODE_X) = 0.05f;  // within 0.1 m of the origin, like node 1
    model.nodes(3, NODE_X) = 2.0f;
    return model;
}

TEST(FindNodeNear, TakesTheHighestNumberWithinTheRadius)
{
    const TrussModel model = threeNodes();
    EXPECT_EQ(findNodeNear(model, 0.0f, 0.0f, 0.1f), 2);
    EXPECT_EQ(findNodeNear(model, 2.09f, 0.0f, 0.1f), 3);
    EXPECT_EQ(findNodeNear(model, 2.2f, 0.0f, 0.1f), 0);
    EXPECT_EQ(findNodeNear(model, 1.0f, 1.0f, 0.1f), 0);
}

TEST(FindNodeNear, CountAheadOfItsTableSearchesTheRowsThereAre)
{
    TrussModel model = threeNodes();
    model.nodeCount = 40;  // rows added to the grid, tables not yet rebuilt
    EXPECT_EQ(findNodeNear(model, 2.0f, 0.0f, 0.1f), 3);
}

}  // namespace
}  // namespace kelvane
