// SPDX-License-Identifier: GPL-3.0-or-later
// What an analysis reports: how it ended and what it has to tell, held in
// the report for the caller to show, the same messages in the same order as
// the context gathered them.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "analysis/calcs.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

// 4 m span, 2 m rise, pinned at 1, on a roller at 2, 10 kN down at the apex;
// a fourth member from 1 to 2 with the given E, when given.
TrussModel triangle(float ps = 0, bool fourth = false, float e = 200)
{
    if (!fourth)
        return makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 2, 0, -10}},
                         {{1, 2, 200, 1000, ps}, {2, 3}, {1, 3}});
    return makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 2, 0, -10}},
                     {{1, 2, 200, 1000, ps}, {2, 3}, {1, 3}, {1, 2, e}});
}

TrussModel withNotANumber()
{
    TrussModel model = triangle();
    model.nodes(3, NODE_FY) = std::numeric_limits<float>::quiet_NaN();
    return model;
}

struct OutcomeCase {
    const char *name;
    TrussModel model;
    AnalysisOutcome outcome;
    int failedCheck;
    int movingJoint;
    char movingAxis;
    std::vector<int> invalid;  // members, in order
    std::vector<int> ignored;
    std::size_t warnings;
    std::string refusal;  // its beginning
};

void PrintTo(const OutcomeCase &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<int> membersOf(const std::vector<AnalysisMessage> &messages)
{
    std::vector<int> members;
    for (const AnalysisMessage &message : messages)
        members.push_back(message.member);
    return members;
}

class AnalysisReportTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(AnalysisReportTest, HoldsWhatTheMessagesSay)
{
    const OutcomeCase &t = GetParam();
    TrussFixture f(t.model);
    f.model.analysisDone = true;
    AnalysisArrays arrays;
    const AnalysisReport report = analyseModel(f.context, arrays);

    EXPECT_EQ(report.outcome, t.outcome);
    EXPECT_EQ(report.solved(), t.outcome == AnalysisOutcome::solved);
    EXPECT_EQ(f.model.analysisDone, report.solved());
    EXPECT_EQ(report.failedCheck, t.failedCheck);
    EXPECT_EQ(report.movingJoint, t.movingJoint);
    EXPECT_EQ(report.movingAxis, t.movingAxis);
    EXPECT_EQ(membersOf(report.invalidMembers), t.invalid);
    EXPECT_EQ(membersOf(report.ignoredMembers), t.ignored);
    EXPECT_EQ(report.warnings.size(), t.warnings);
    EXPECT_EQ(report.refusal.rfind(t.refusal, 0), 0u) << report.refusal;
    EXPECT_EQ(report.refusal.empty(), t.refusal.empty());

    // The messages are those the context gathered, and they say what the
    // fields hold: the invalid members first, then the end of the analysis.
    ASSERT_EQ(report.messages.size(), f.context.messages.size());
    for (std::size_t k = 0; k < report.messages.size(); ++k)
        EXPECT_EQ(report.messages[k].text, f.context.messages[k].text) << k;
    std::vector<std::string> expected;
    for (const AnalysisMessage &message : report.invalidMembers) {
        EXPECT_EQ(message.icon, MessageIcon::Critical);
        expected.push_back(message.text);
    }
    if (report.failedCheck >= 0) {
        std::string text = "Structure is unstable - Aborting analysis\nFailed Check " +
                           std::to_string(report.failedCheck);
        if (report.movingJoint > 0)
            text += "\nJoint " + std::to_string(report.movingJoint) + " can move in " +
                    report.movingAxis;
        expected.push_back(text);
    }
    if (!report.refusal.empty())
        expected.push_back(report.refusal);
    expected.insert(expected.end(), report.warnings.begin(), report.warnings.end());
    EXPECT_EQ(f.told.texts(), expected);
    for (const AnalysisMessage &message : report.ignoredMembers) {
        EXPECT_EQ(message.icon, MessageIcon::Information);
        EXPECT_EQ(message.text.rfind("Ignoring member " + std::to_string(message.member), 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, AnalysisReportTest,
    ::testing::Values(
        OutcomeCase{"Solved", triangle(), AnalysisOutcome::solved, -1, 0, 0, {}, {}, 0, ""},
        OutcomeCase{"NoJoints", TrussModel{}, AnalysisOutcome::unstable, 0, 0, 0, {}, {}, 0, ""},
        OutcomeCase{"MechanismByCheck1",
                    makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, -10}, {8, 0, 0, 0, 3}}, {{1, 2}, {2, 3}}),
                    AnalysisOutcome::unstable,
                    1,
                    2,
                    'y',
                    {},
                    {},
                    0,
                    ""},
        OutcomeCase{"MechanismByCheck2",
                    makeTruss({{0, 0, 0, 0, 1}, {8, 0}, {4, 3, 0, -10}}, {{1, 2}, {1, 3}, {2, 3}}),
                    AnalysisOutcome::unstable,
                    2,
                    1,
                    'x',  // the whole truss slides on its one roller
                    {},
                    {},
                    0,
                    ""},
        // A negative E is invalid (left out) and its results are ignored.
        OutcomeCase{"InvalidMember",
                    triangle(0, true, -200),
                    AnalysisOutcome::solved,
                    -1,
                    0,
                    0,
                    {4},
                    {4},
                    0,
                    ""},
        // An E of 0 is no error: the member stiffens nothing and shows no result.
        OutcomeCase{"IgnoredMember",
                    triangle(0, true, 0),
                    AnalysisOutcome::solved,
                    -1,
                    0,
                    0,
                    {},
                    {4},
                    0,
                    ""},
        OutcomeCase{"EquilibriumWarning",
                    triangle(1e14f),
                    AnalysisOutcome::solved,
                    -1,
                    0,
                    0,
                    {},
                    {},
                    1,
                    ""},
        OutcomeCase{"NotFinite",
                    withNotANumber(),
                    AnalysisOutcome::refused,
                    -1,
                    0,
                    0,
                    {},
                    {},
                    0,
                    "The load in y of joint 3 is not a finite number\nAnalysis aborted"},
        OutcomeCase{"MissOfTheOrderOfTheLoads",
                    triangle(1e17f),
                    AnalysisOutcome::refused,
                    -1,
                    0,
                    0,
                    {},
                    {},
                    0,
                    "The results miss equilibrium by "}),
    [](const auto &row) { return std::string(row.param.name); });

// The report of one analysis is its own: a context used again keeps the
// earlier messages, but the report holds only this analysis's.
TEST(AnalysisReport, HoldsOnlyItsOwnAnalysis)
{
    TrussFixture f(triangle(0, true, -200));
    AnalysisArrays arrays;
    const AnalysisReport first = analyseModel(f.context, arrays);
    const AnalysisReport second = analyseModel(f.context, arrays);
    EXPECT_EQ(first.messages.size(), 1u);
    EXPECT_EQ(second.messages.size(), 1u);
    EXPECT_EQ(second.ignoredMembers.size(), 1u);
    EXPECT_EQ(f.told.recorded.size(), 2u);
}

}  // namespace
}  // namespace kelvane::testing
