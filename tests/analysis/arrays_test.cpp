// The analysis matrix storage: every entry 0 after recreate, whatever the
// matrix held before, and copies that own their values.

#include <gtest/gtest.h>

#include <utility>

#include "analysis/arrays.h"
#include "analysis/calcs.h"
#include "analysis/samples.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

bool allZero(const FloatMatrix &k)
{
    for (int r = 0; r <= k.lastRow(); ++r)
        for (int c = 0; c <= k.lastColumn(); ++c)
            if (k(r, c) != 0.0f)
                return false;
    return true;
}

TEST(FloatMatrix, RecreateGivesZerosOfTheNewShape)
{
    FloatMatrix k;
    EXPECT_EQ(k.lastRow(), -1);
    k.recreate(3, 4);
    ASSERT_EQ(k.lastRow(), 3);
    ASSERT_EQ(k.lastColumn(), 4);
    EXPECT_TRUE(allZero(k));
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c <= 4; ++c)
            k(r, c) = static_cast<float>(10 * r + c) - 0.5f;
    EXPECT_EQ(k.row(2)[3], 22.5f);

    k.recreate(3, 4); // same shape: the old values must not come back
    EXPECT_TRUE(allZero(k));
    k(3, 4) = 1;
    k.recreate(5, 6);
    EXPECT_EQ(k.lastRow(), 5);
    EXPECT_EQ(k.lastColumn(), 6);
    EXPECT_TRUE(allZero(k));

    k.recreate(-1, 0);
    EXPECT_EQ(k.lastRow(), -1);
    EXPECT_EQ(k.lastColumn(), -1);
}

TEST(FloatMatrix, CopiesOwnTheirValuesAndMovesLeaveNothingBehind)
{
    FloatMatrix k;
    k.recreate(2, 3);
    k(1, 2) = 7;
    FloatMatrix copy = k;
    copy(1, 2) = 8;
    EXPECT_EQ(k(1, 2), 7);
    FloatMatrix assigned;
    assigned = copy;
    EXPECT_EQ(assigned(1, 2), 8);
    const FloatMatrix &same = assigned;  // through a reference, as in real code
    assigned = same;                       // self-assignment keeps the values
    EXPECT_EQ(assigned(1, 2), 8);

    FloatMatrix moved = std::move(k);
    EXPECT_EQ(moved(1, 2), 7);
    // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from state is under test
    EXPECT_EQ(k.lastRow(), -1); // a moved-from matrix is empty, not dangling
    EXPECT_EQ(k.lastColumn(), -1);
    copy = FloatMatrix{};
    EXPECT_EQ(copy.lastRow(), -1);
}

TEST(FloatMatrix, ArraysReusedForAnotherAnalysisGiveTheResultsOfFreshOnes)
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
        EXPECT_EQ(again.model.members, once.model.members);
        for (int r = 0; r <= fresh.dofCount; ++r)
            for (int c = 0; c <= fresh.dofCount + 1; ++c)
                ASSERT_EQ(reused.globalK(r, c), fresh.globalK(r, c)) << r << "," << c;
    }
}

} // namespace
} // namespace kelvane::testing
