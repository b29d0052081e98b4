// SPDX-License-Identifier: GPL-3.0-or-later
// An import added to the open model: shared joints take the imported loads
// and a free joint the imported support, the open numbering stays, and a
// member the open model has already is not added twice.

#include <gtest/gtest.h>

#include "exchange/modelmerge.h"
#include "testtrusses.h"

namespace kelvane {
namespace {

using testing::makeTruss;

TEST(ModelMerge, AddsBesideTheOpenModel)
{
    const TrussModel open =
        makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 0}, {2, 2, 0, -5, 0}}, {{1, 2}, {2, 3}, {3, 1}});
    // A bay to the right: its first joint is the open joint 2 (within 1 mm),
    // its member 2-1 repeats the open member 2-3.
    const TrussModel imported =
        makeTruss({{4.0005F, 0, 1, 0, 1}, {2, 2, 0, -2, 0}, {8, 0, 0, 0, 1}},
                  {{1, 2, 100}, {1, 3, 100}, {3, 2, 100}});
    const ModelMergeResult merged = addImportedModel(open, imported, 0.001);
    ASSERT_TRUE(merged.ok) << merged.error;
    const TrussModel &model = merged.model;
    EXPECT_EQ(merged.sharedJoints, 2);
    EXPECT_EQ(merged.droppedMembers, 1);
    ASSERT_EQ(model.nodeCount, 4);
    ASSERT_EQ(model.memberCount, 5);
    EXPECT_EQ(model.nodes(2, NODE_X), 4.0F);        // the open joint stays where it was
    EXPECT_EQ(model.nodes(2, NODE_FX), 1.0F);       // and takes the imported load
    EXPECT_EQ(model.nodes(2, NODE_SUPPORT), 1.0F);  // and support, being free
    EXPECT_EQ(model.nodes(3, NODE_FY), -7.0F);
    EXPECT_EQ(model.nodes(4, NODE_X), 8.0F);
    EXPECT_EQ(model.members(4, MEMBER_NODE_I), 2.0F);
    EXPECT_EQ(model.members(4, MEMBER_NODE_J), 4.0F);
    EXPECT_EQ(model.members(5, MEMBER_NODE_I), 4.0F);
    EXPECT_EQ(model.members(5, MEMBER_NODE_J), 3.0F);
    EXPECT_EQ(model.members(5, MEMBER_E), 100.0F);
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(model.members(m, MEMBER_NODE_I), open.members(m, MEMBER_NODE_I));

    // With no tolerance nothing is shared.
    EXPECT_EQ(addImportedModel(open, imported, 0.0).model.nodeCount, 5);
}

}  // namespace
}  // namespace kelvane
