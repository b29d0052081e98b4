// SPDX-License-Identifier: GPL-3.0-or-later
// An analysis that reuses the working memory of earlier ones gives exactly
// what a fresh analysis gives, whatever came before: larger or smaller
// models, other numberings, a refused mechanism, a model with prestress.

#include <gtest/gtest.h>

#include "analysis/calcs.h"
#include "analysis/freshpages.h"
#include "analysis/samples.h"
#include "analysis/workspace.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

struct Outcome {
    AnalysisOutcome outcome = AnalysisOutcome::solved;
    AnalysisArrays arrays;
    std::vector<float> members;  // every column of every member row
    std::vector<std::string> messages;
};

Outcome analysed(const TrussModel &truss, AnalysisWorkspace *workspace)
{
    TrussFixture f(truss);
    f.context.workspace = workspace;
    Outcome result;
    result.outcome = analyseTrussOutcome(f.context, result.arrays);
    for (int m = 1; m <= f.model.memberCount; ++m)
        for (int c = 0; c < memberColumnCount; ++c)
            result.members.push_back(f.model.members(m, c));
    result.messages = f.told.texts();
    return result;
}

TEST(AnalysisWorkspace, ReusedMemoryGivesWhatFreshMemoryGives)
{
    WarrenGirderShape large;
    large.jointCount = 401;
    PrattGirderShape medium;
    medium.jointCount = 120;
    TrussModel shuffled = makeWarrenGirder(large);
    shuffleNodeNumbers(shuffled, 7);
    const TrussModel mechanism = makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {4, 3}, {0, 3}},
                                           {{1, 2}, {2, 3}, {1, 4}, {3, 4}});
    const TrussModel prestressed =
        makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 2, 5, -20}},
                  {{1, 2, 200, 1000, 12}, {2, 3, 200, 800}, {1, 3, 200, 800, -3}});
    const TrussModel isolated = makeTruss(
        {{0, 0, 0, 0, 3}, {8, 0, 0, 0, 1}, {4, 3, 0, -10}, {20, 20}}, {{1, 2}, {1, 3}, {2, 3}});
    const std::vector<std::pair<const char *, TrussModel>> sequence = {
        {"large girder", makeWarrenGirder(large)},
        {"medium girder", makePrattGirder(medium)},
        {"mechanism", mechanism},
        {"large girder at random", shuffled},
        {"prestressed triangle", prestressed},
        {"isolated joint", isolated},
        {"lattice", makeBracedLattice(12, 9)},
        {"large girder again", makeWarrenGirder(large)},
    };

    AnalysisWorkspace workspace;
    for (const auto &[name, truss] : sequence) {
        SCOPED_TRACE(name);
        const Outcome fresh = analysed(truss, nullptr);
        const Outcome reused = analysed(truss, &workspace);
        EXPECT_EQ(reused.outcome, fresh.outcome);
        EXPECT_EQ(reused.messages, fresh.messages);
        EXPECT_EQ(reused.arrays.jointDisp, fresh.arrays.jointDisp);
        EXPECT_EQ(reused.arrays.reactions, fresh.arrays.reactions);
        EXPECT_EQ(reused.arrays.loadVector, fresh.arrays.loadVector);
        EXPECT_EQ(reused.arrays.mechanism, fresh.arrays.mechanism);
        EXPECT_EQ(reused.arrays.mechanismDof, fresh.arrays.mechanismDof);
        EXPECT_EQ(reused.members, fresh.members);
    }
}

// Mapping pages in ahead is only a hint: whatever the block's size and
// alignment, what it holds stays as it was, and a reserve keeps the elements.
TEST(FreshPages, leaveContentsAsTheyWere)
{
    std::vector<double> values(100000);
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = static_cast<double>(k) * 0.5;
    const std::vector<double> before = values;
    for (const std::size_t offset : {0u, 1u, 4095u})
        for (const std::size_t count : {1u, 10000u, 99000u})
            populatePages(values.data() + offset, count * sizeof(double));
    populatePages(nullptr, std::size_t{1} << 20);
    EXPECT_EQ(values, before);

    reservePopulated(values, 400000);
    EXPECT_GE(values.capacity(), 400000u);
    EXPECT_EQ(values, before);
    const double *data = values.data();
    reservePopulated(values, 10);
    EXPECT_EQ(values.data(), data);
}

}  // namespace
}  // namespace kelvane::testing
