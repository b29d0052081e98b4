// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis arrays: recreated for every analysis, so that arrays reused
// give the results of fresh ones, and the mechanism's shape kept for drawing.

#include <gtest/gtest.h>

#include "analysis/arrays.h"
#include "analysis/calcs.h"
#include "analysis/samples.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

TEST(AnalysisArrays, ArraysReusedForAnotherAnalysisGiveTheResultsOfFreshOnes)
{
    // One set of arrays analyses a large model, then a smaller one and the
    // large one again: each must be bit for bit what fresh arrays give.
    PrattGirderShape large;
    large.jointCount = 60;
    PrattGirderShape small;
    small.jointCount = 9;
    AnalysisArrays reused;
    for (const PrattGirderShape &shape : {large, small, large}) {
        TrussFixture once(makePrattGirder(shape));
        AnalysisArrays fresh;
        ASSERT_TRUE(analyseTruss(once.context, fresh));
        TrussFixture again(makePrattGirder(shape));
        ASSERT_TRUE(analyseTruss(again.context, reused));
        EXPECT_EQ(reused.jointDisp, fresh.jointDisp);
        EXPECT_EQ(reused.reactions, fresh.reactions);
        EXPECT_EQ(reused.loadVector, fresh.loadVector);
        EXPECT_EQ(reused.restrained, fresh.restrained);
        EXPECT_EQ(again.model.members, once.model.members);
    }
}

TEST(AnalysisArrays, MechanismShapeIsReadByNodeAndAxis)
{
    AnalysisArrays arrays;
    EXPECT_FALSE(hasMechanism(arrays));
    EXPECT_EQ(mechanismShape(arrays, 1, "x"), 0.0f);
    arrays.mechanism = {0, 0.5f, -1, 0.25f, 0};
    arrays.mechanismDof = 2;
    EXPECT_TRUE(hasMechanism(arrays));
    EXPECT_EQ(mechanismShape(arrays, 1, "x"), 0.5f);
    EXPECT_EQ(mechanismShape(arrays, 1, "y"), -1.0f);
    EXPECT_EQ(mechanismShape(arrays, 2, "x"), 0.25f);
    EXPECT_EQ(mechanismShape(arrays, 3, "x"), 0.0f);  // no such node
    EXPECT_EQ(mechanismShape(arrays, 0, "y"), 0.0f);
}

}  // namespace
}  // namespace kelvane::testing
