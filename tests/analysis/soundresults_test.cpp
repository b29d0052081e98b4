// SPDX-License-Identifier: GPL-3.0-or-later
// Results an analysis reports as solved are numbers, and they balance the
// loads: a quantity no 32-bit value holds refuses the analysis naming its
// member, a member left out shows nothing of what its row held before, and
// initial forces too large for the loads to survive their rounding are
// warned about or refused, never shown as a plain success.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "analysis/calcs.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// The bundled triangle: 4 m span, 2 m rise, pinned at 1, on a roller at 2,
// 10 kN down at the apex; with `ps` kN of initial tension in member 1.
// By hand: forces 5, -7.07, -7.07 kN whatever the initial force, since the
// truss is statically determinate.
TrussModel triangle(float ps = 0)
{
    return makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 2, 0, -10}},
                     {{1, 2, 200, 1000, ps}, {2, 3}, {1, 3}});
}

// One bar between two pins at x = 0 and x = far (m).
TrussModel pinnedBar(float far, MemberRow bar)
{
    bar.i = 1;
    bar.j = 2;
    return makeTruss({{0, 0, 0, 0, 3}, {far, 0, 0, 0, 3}}, {bar});
}

TrussModel withIgnoredMember()
{
    TrussModel model = triangle();
    model.memberCount = 4;
    model.resetTables();
    const TrussModel base = triangle();
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 5; ++c) {
            model.nodes(r, c) = base.nodes(r, c);
            model.members(r, c) = base.members(r, c);
        }
    }
    // Joint 9 does not exist; the worked-out columns hold what a file held.
    model.members(4, MEMBER_NODE_I) = 1;
    model.members(4, MEMBER_NODE_J) = 9;
    model.members(4, MEMBER_E) = 200;
    model.members(4, MEMBER_A) = 1000;
    model.members(4, MEMBER_LENGTH) = nan;
    model.members(4, MEMBER_COS) = nan;
    model.members(4, MEMBER_SIN) = 2;
    model.members(4, MEMBER_FORCE) = nan;
    return model;
}

struct SoundCase {
    const char *name;
    TrussModel model;
    AnalysisOutcome outcome;
    std::string message;  // the first message, or its beginning (ending in "..."); empty: none
};

void PrintTo(const SoundCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::string missPrefix = "The results miss equilibrium by ...";
const std::string warnPrefix = "Warning: the results miss equilibrium by ...";

class SoundResultsTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundResultsTest, AreFiniteAndBalancedOrRefused)
{
    const SoundCase &t = GetParam();
    TrussFixture f(t.model);
    f.model.analysisDone = true;
    AnalysisArrays arrays;
    const AnalysisOutcome outcome = analyseTrussOutcome(f.context, arrays);
    EXPECT_EQ(outcome, t.outcome);
    if (t.message.empty()) {
        EXPECT_TRUE(f.told.recorded.empty()) << f.told.texts()[0];
    } else {
        ASSERT_FALSE(f.told.recorded.empty());
        const std::string &text = f.told.recorded[0].text;
        if (t.message.ends_with("..."))
            EXPECT_EQ(text.substr(0, t.message.size() - 3),
                      t.message.substr(0, t.message.size() - 3))
                << text;
        else
            EXPECT_EQ(text, t.message);
    }
    if (outcome != AnalysisOutcome::solved) {
        EXPECT_FALSE(f.model.analysisDone);
        EXPECT_EQ(f.told.recorded.back().icon, MessageIcon::Critical);
        return;
    }
    for (int d = 1; d <= arrays.dofCount; ++d) {
        EXPECT_TRUE(std::isfinite(arrays.jointDisp[d])) << d;
        EXPECT_TRUE(std::isfinite(arrays.reactions[d])) << d;
    }
    for (int m = 1; m <= f.model.memberCount; ++m) {
        for (const int column : {MEMBER_LENGTH, MEMBER_COS, MEMBER_SIN, MEMBER_FORCE})
            EXPECT_TRUE(std::isfinite(f.model.members(m, column))) << m << " " << column;
        EXPECT_TRUE(std::isfinite(memberStress(f.model, m))) << m;
        EXPECT_TRUE(std::isfinite(memberStretch(f.context, m))) << m;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundResultsTest,
    ::testing::Values(
        // 1e36 m is 1e39 mm: the stored length and so the stretch overflow.
        SoundCase{"BarLongerThan32Bits", pinnedBar(1e36f, {}), AnalysisOutcome::refused,
                  "The length of member 1 is too large to be held\nAnalysis aborted"},
        SoundCase{"BarLongerThan32BitsWithInitialForce", pinnedBar(1e36f, {0, 0, 200, 1000, 5}),
                  AnalysisOutcome::refused,
                  "The length of member 1 is too large to be held\nAnalysis aborted"},
        // 10 kN on 1e-40 mm2 is 1e44 N/mm2.
        SoundCase{"TinyAreaWithInitialForce", pinnedBar(4, {0, 0, 200, 1e-40f, 10}),
                  AnalysisOutcome::refused,
                  "The stress of member 1 is too large to be held\nAnalysis aborted"},
        // 10 N/mm2 over 4e9 mm at E = 1e-38 kN/mm2 stretches 4e45 mm.
        SoundCase{"StretchBeyond32Bits", pinnedBar(4e6f, {0, 0, 1e-38f, 1000, 10}),
                  AnalysisOutcome::refused,
                  "The stretch of member 1 is too large to be held\nAnalysis aborted"},
        SoundCase{"IgnoredMemberShowsNothingOfItsRow", withIgnoredMember(), AnalysisOutcome::solved,
                  "Error: member index 4 node numbers\nMember ignored"},
        // The rounding of 1e16 kN in double is of the order of the 10 kN load:
        // the forces came out 6, -6.63, -6.63 as a plain success.
        SoundCase{"InitialForce1e16", triangle(1e16f), AnalysisOutcome::refused, missPrefix},
        SoundCase{"InitialForce1e17", triangle(1e17f), AnalysisOutcome::refused, missPrefix},
        SoundCase{"InitialForce1e18", triangle(1e18f), AnalysisOutcome::refused, missPrefix},
        // Close enough to show, not close enough to pass without a word.
        SoundCase{"InitialForce1e14", triangle(1e14f), AnalysisOutcome::solved, warnPrefix},
        SoundCase{"InitialForce1e8", triangle(1e8f), AnalysisOutcome::solved, ""}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(SoundResults, ModerateInitialForceLeavesTheDeterminateForces)
{
    TrussFixture f(triangle(1e8f));
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    const double force[] = {0, 5, -5 * std::sqrt(2.0), -5 * std::sqrt(2.0)};
    for (int m = 1; m <= 3; ++m)
        EXPECT_NEAR(getMemberForce(f.model, m), force[m], 1e-4) << m;
}

TEST(SoundResults, IgnoredMemberHasItsWorkedOutColumnsCleared)
{
    TrussFixture f(withIgnoredMember());
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    for (const int column : {MEMBER_LENGTH, MEMBER_COS, MEMBER_SIN, MEMBER_FORCE})
        EXPECT_EQ(f.model.members(4, column), 0.0f) << column;
    EXPECT_EQ(memberStress(f.model, 4), 0.0f);
    EXPECT_EQ(memberStretch(f.context, 4), 0.0f);
}

}  // namespace
}  // namespace kelvane::testing
