// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's aids: determinacy answers for a table of trusses, including
// those the count gets wrong; the method of joints and the method of
// sections give the stiffness analysis' forces to 1e-9 kN, and stop or
// refuse with a reason where they cannot go on.

#include <gtest/gtest.h>

#include <string>

#include "handtrusses.h"
#include "teaching/determinacy.h"
#include "teaching/joints.h"
#include "teaching/sections.h"

namespace kelvane::testing {
namespace {

// A 2 m square 1 (0,0), 2 (2,0), 3 (2,2), 4 (0,2) with both diagonals.
TrussModel braced(float support2)
{
    return makeTruss({{0, 0, 0, 0, 3}, {2, 0, 0, 0, support2}, {2, 2, 5, -10}, {0, 2}},
                     {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}});
}

struct DeterminacyCase {
    const char *name;
    TrussModel model;
    Determinacy answer;
    int degree;
    bool countMisleads;
};

void PrintTo(const DeterminacyCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeterminacyTable : public ::testing::TestWithParam<DeterminacyCase> {};

TEST_P(DeterminacyTable, AnswersFromTheRank)
{
    const DeterminacyCase &c = GetParam();
    const DeterminacyAnswer answer = determinacy(c.model);
    EXPECT_EQ(answer.answer, c.answer);
    EXPECT_EQ(answer.degree, c.degree);
    EXPECT_EQ(answer.countMisleads, c.countMisleads);
    const std::vector<std::string> text = determinacyText(answer);
    ASSERT_GE(text.size(), 4u);
    EXPECT_NE(text[3].find(determinacyVerdict(answer)), std::string::npos);
    EXPECT_EQ(text.size(), c.countMisleads ? 5u : 4u);
    if (c.answer == Determinacy::unstable) {
        EXPECT_GE(answer.movingJoint, 1);
        EXPECT_NE(text[3].find("Joint " + std::to_string(answer.movingJoint) + " can move in "),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trusses, DeterminacyTable,
    ::testing::Values(
        DeterminacyCase{
            "simple_triangle",
            makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 2, 0, -10}}, {{1, 2}, {2, 3}, {1, 3}}),
            Determinacy::determinate, 0, false},
        // Two triangles sharing joint 3 and tied by the bar 2-4.
        DeterminacyCase{"compound",
                        makeTruss({{0, 0, 0, 0, 3}, {2, 2}, {4, 0}, {6, 2}, {8, 0, 0, 0, 1}},
                                  {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {4, 5}, {3, 5}, {2, 4}}),
                        Determinacy::determinate, 0, false},
        DeterminacyCase{"pratt_girder", prattGirder(6), Determinacy::determinate, 0, false},
        DeterminacyCase{"indeterminate_1", braced(1), Determinacy::indeterminate, 1, false},
        DeterminacyCase{"indeterminate_2", braced(3), Determinacy::indeterminate, 2, false},
        // m + r = 2j, but the right panel has no diagonal and the left two.
        DeterminacyCase{
            "count_says_determinate",
            makeTruss({{0, 0, 0, 0, 3}, {2, 0}, {4, 0, 0, 0, 1}, {0, 2}, {2, 2}, {4, 2}},
                      {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}, {1, 5}, {2, 4}}),
            Determinacy::unstable, 0, true},
        // Three rollers, all reactions vertical: nothing holds the truss in x.
        DeterminacyCase{"parallel_reactions",
                        makeTruss({{0, 0, 0, 0, 1}, {4, 0, 0, 0, 1}, {2, 2, 0, -10, 1}},
                                  {{1, 2}, {2, 3}, {1, 3}}),
                        Determinacy::unstable, 0, true},
        DeterminacyCase{"too_few_members",
                        makeTruss({{0, 0, 0, 0, 3}, {2, 0, 0, 0, 1}, {2, 2}, {0, 2}},
                                  {{1, 2}, {2, 3}, {3, 4}, {4, 1}}),
                        Determinacy::unstable, 0, false}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(Determinacy, NamesTheJointRunAnalysisNames)
{
    TrussModel model = makeTruss({{0, 0, 0, 0, 3}, {2, 0, 0, 0, 1}, {2, 2}, {0, 2}},
                                 {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
    const DeterminacyAnswer answer = determinacy(model);
    AnalysisContext context{model, {}};
    AnalysisArrays arrays;
    const AnalysisReport report = analyseModel(context, arrays);
    ASSERT_EQ(report.outcome, AnalysisOutcome::unstable);
    EXPECT_EQ(answer.movingJoint, report.movingJoint);
    EXPECT_EQ(answer.movingAxis, report.movingAxis);
    EXPECT_EQ(answer.mechanisms, 1);
}

void expectAnalysisForces(const TrussModel &model, const JointsSolution &solution)
{
    const std::vector<double> expected = analysisForces(model);
    ASSERT_EQ(expected.size(), solution.force.size());
    for (int m = 1; m <= model.memberCount; ++m) {
        const auto k = static_cast<std::size_t>(m);
        EXPECT_TRUE(solution.forceFound[k]) << "member " << m;
        EXPECT_NEAR(solution.force[k], expected[k], 1e-9) << "member " << m;
    }
}

TEST(MethodOfJoints, PrattGirderGivesTheAnalysisForces)
{
    const TrussModel model = prattGirder(6);
    const JointsSolution solution = methodOfJoints(model);
    ASSERT_TRUE(solution.complete) << solution.stopped;
    expectAnalysisForces(model, solution);
    // The reactions from the whole truss first, then joints of two unknowns.
    ASSERT_GE(solution.steps.size(), 2u);
    EXPECT_EQ(solution.steps[0].joint, 0);
    EXPECT_EQ(solution.steps[0].equations.size(), 3u);
    for (std::size_t s = 1; s < solution.steps.size(); ++s) {
        const JointStep &step = solution.steps[s];
        EXPECT_EQ(step.equations.size(), 2u);
        int unknown = 0;
        for (const FreeBodyForce &force : step.forces)
            unknown += force.known ? 0 : 1;
        EXPECT_GE(unknown, 1);
        EXPECT_LE(unknown, 2);
        EXPECT_EQ(step.results.size(), static_cast<std::size_t>(unknown));
    }
}

TEST(MethodOfJoints, RoofTrussGivesTheAnalysisForces)
{
    const TrussModel model = roofTruss();
    const JointsSolution solution = methodOfJoints(model);
    ASSERT_TRUE(solution.complete) << solution.stopped;
    expectAnalysisForces(model, solution);
    // Joint 1 first: F1 and F7 from its two equations with R1x and R1y known.
    ASSERT_GE(solution.steps.size(), 2u);
    EXPECT_EQ(solution.steps[1].joint, 1);
    EXPECT_EQ(solution.steps[1].equations[1].rfind("Sum Fy: ", 0), 0u);
}

TEST(MethodOfJoints, StopsWhereEveryJointHasThreeUnknowns)
{
    const JointsSolution solution = methodOfJoints(braced(1));
    EXPECT_FALSE(solution.complete);
    EXPECT_NE(solution.stopped.find("method of sections"), std::string::npos);
    ASSERT_EQ(solution.steps.size(), 1u);  // the reactions only
}

TEST(MethodOfSections, CutThroughAPanelGivesTheAnalysisForces)
{
    const TrussModel model = prattGirder(6);
    // Through the second panel (x 3 to 6 m): bottom chord 2, top chord 7 and its diagonal.
    const std::vector<int> cut = membersCrossing(model, 4.5, -1, 4.5, 5);
    ASSERT_EQ(cut.size(), 3u);
    const std::vector<double> expected = analysisForces(model);
    for (const int side : {1, 7}) {
        const SectionSolution solution = methodOfSections(model, cut, side);
        ASSERT_TRUE(solution.solved) << solution.refusal;
        EXPECT_TRUE(solution.hasMomentPoint);
        EXPECT_NE(solution.momentReason.find("as the only unknown"), std::string::npos);
        ASSERT_EQ(solution.equations.size(), 3u);
        int found = 0;
        for (const FreeBodyForce &force : solution.forces) {
            if (!force.found)
                continue;
            ++found;
            EXPECT_NEAR(force.value, expected[static_cast<std::size_t>(force.member)], 1e-9)
                << force.name;
        }
        EXPECT_EQ(found, 3);
    }
}

TEST(MethodOfSections, RefusesCutsThatGiveNoAnswer)
{
    const TrussModel model = prattGirder(6);
    // One member cut leaves the truss whole.
    EXPECT_NE(methodOfSections(model, {1}, 1).refusal.find("does not split"), std::string::npos);
    // The four members of joint 3 (chords 2 and 3, vertical 12, diagonal 18) cut.
    const SectionSolution four = methodOfSections(model, {2, 3, 12, 18}, 3);
    EXPECT_FALSE(four.solved);
    EXPECT_NE(four.refusal.find("4 unknown forces"), std::string::npos) << four.refusal;
}

}  // namespace
}  // namespace kelvane::testing
