// SPDX-License-Identifier: GPL-3.0-or-later
// Trusses with answers derived by hand: the solver's double displacements
// agree to 1e-9, and the stored 32-bit results are those answers rounded. A
// girder renumbered at random gives the same results; mechanisms of stiff
// members are refused naming a joint that moves; non-finite input is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/calcs.h"
#include "analysis/samples.h"
#include "analysis/sparsesolve.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

struct ExactCase {
    const char *name;
    TrussModel model;
    std::vector<double> disp;       // mm, from index 0
    std::vector<double> force;      // kN, from member 1
    std::vector<double> reactions;  // kN at the restrained degrees of freedom, from index 0
};

void PrintTo(const ExactCase &c, std::ostream *os)
{
    *os << c.name;
}

// EA = 200 000 kN for every member unless said otherwise.
std::vector<ExactCase> exactCases()
{
    // Node 3 of a 3-4-5 pair of bars from two pins carries 60 kN down:
    // T = -50 kN each, shortening 1.25 mm, v3 = -1.25 / 0.6.
    ExactCase twoBar{
        "TwoBar",
        makeTruss({{0, 0, 0, 0, 3}, {8, 0, 0, 0, 3}, {4, 3, 0, -60}}, {{1, 3}, {2, 3}}),
        {0, 0, 0, 0, 0, 0, -1.25 / 0.6},
        {-50, -50},
        {0, 40, 30, -40, 30, 0, 0}};
    // Three bars from pins at (-3, 4), (0, 4), (3, 4) to node 4 at (0, 0)
    // under 100 kN down: (-v)(50 + 40 x 0.8 x 1.6) = 100, middle force 50(-v),
    // outer forces 40 x 0.8 (-v).
    const double v = -100.0 / 101.2;
    const double outer = 32.0 * -v;
    const double middle = 50.0 * -v;
    ExactCase threeBar{
        "IndeterminateThreeBar",
        makeTruss({{-3, 4, 0, 0, 3}, {0, 4, 0, 0, 3}, {3, 4, 0, 0, 3}, {0, 0, 0, -100}},
                  {{1, 4}, {2, 4}, {3, 4}}),
        {0, 0, 0, 0, 0, 0, 0, 0, v},
        {outer, middle, outer},
        {0, -0.6 * outer, 0.8 * outer, 0, middle, 0.6 * outer, 0.8 * outer, 0, 0}};
    // Two parallel bars of 50 kN/mm from a pin to a roller free along them,
    // one with 10 kN of initial tension: the pair shortens 10 / 100 mm and
    // shares the prestress, +5 and -5 kN; nothing reaches the supports.
    ExactCase prestressed{"PrestressedMember",
                          makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}},
                                    {{1, 2, 200, 1000, 10}, {1, 2, 200, 1000, 0}}),
                          {0, 0, 0, -0.1, 0},
                          {5, -5},
                          {0, 0, 0, 0, 0}};
    // A bracket on a wall: pin at (0, 0), a wall roller (x held) at (0, 3),
    // 30 kN down at (4, 0): T13 = -40, T23 = 50, T12 = -30 kN; v2 = -0.45,
    // u3 = -0.8, v3 = -3.6 mm.
    ExactCase wallRoller{
        "WallRoller",
        makeTruss({{0, 0, 0, 0, 3}, {0, 3, 0, 0, 2}, {4, 0, 0, -30}}, {{1, 3}, {2, 3}, {1, 2}}),
        {0, 0, 0, 0, -0.45, -0.8, -3.6},
        {-40, 50, -30},
        {0, 40, 30, -40, 0, 0, 0}};
    return {twoBar, threeBar, prestressed, wallRoller};
}

class ExactTrussTest : public ::testing::TestWithParam<ExactCase> {};

// Within one 32-bit rounding of the exact value.
void expectRounded(float stored, double exact, const std::string &what)
{
    const double ulp = std::fabs(exact) * std::numeric_limits<float>::epsilon() + 1e-30;
    EXPECT_NEAR(stored, exact, ulp) << what;
}

TEST_P(ExactTrussTest, SolvedToTheHandAnswer)
{
    const ExactCase &t = GetParam();

    // The solver on its own, in double.
    TrussFixture steps(t.model);
    EquationsMatrix k;
    const int n = assembleGlobalK(steps.context, k);
    std::vector<float> load(static_cast<std::size_t>(n) + 1, 0.0f), reactions = load;
    std::vector<std::int16_t> restrained(load.size(), 0);
    buildLoadVector(steps.context, load);
    applyRestraints(steps.model, k, load, reactions, restrained);
    std::vector<double> exactLoad(load.begin(), load.end()), disp(load.size(), 0.0);
    ASSERT_EQ(solveRestrained(k.system(), exactLoad, disp).outcome, SolveOutcome::solved);
    for (int d = 1; d <= n; ++d) {
        EXPECT_NEAR(disp[d], t.disp[d], 1e-9 * std::fabs(t.disp[d]) + 1e-15) << "dof " << d;
        if (restrained[d]) {
            EXPECT_EQ(disp[d], 0.0) << "restrained dof " << d << " is exactly 0";
        }
    }

    // The whole analysis, stored in 32 bits.
    TrussFixture f(t.model);
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    EXPECT_TRUE(f.told.recorded.empty());
    for (int d = 1; d <= n; ++d) {
        expectRounded(arrays.jointDisp[d], t.disp[d], "disp " + std::to_string(d));
        if (arrays.restrained[d]) {
            EXPECT_EQ(arrays.jointDisp[d], 0.0f);
            expectRounded(arrays.reactions[d], t.reactions[d], "reaction " + std::to_string(d));
        }
    }
    for (int m = 1; m <= f.model.memberCount; ++m)
        expectRounded(getMemberForce(f.model, m), t.force[m - 1], "member " + std::to_string(m));
}

INSTANTIATE_TEST_SUITE_P(Trusses, ExactTrussTest, ::testing::ValuesIn(exactCases()),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(ExactAnalysis, GirderRenumberedAtRandomGivesTheSameResults)
{
    // Each numbering takes another ordering (its own, reverse Cuthill-McKee,
    // minimum degree), so the factorisation differs but not the answer.
    WarrenGirderShape shape;
    shape.jointCount = 201;
    shape.depth = 4;
    const TrussModel girder = makeWarrenGirder(shape);
    TrussFixture plain(girder);
    AnalysisArrays expected;
    ASSERT_TRUE(analyseTruss(plain.context, expected));
    ASSERT_TRUE(plain.told.recorded.empty());

    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        TrussFixture f(girder);
        shuffleNodeNumbers(f.model, seed);
        // Which new node each old node became: match by coordinates.
        std::vector<int> moved(static_cast<std::size_t>(girder.nodeCount) + 1, 0);
        for (int o = 1; o <= girder.nodeCount; ++o)
            for (int n = 1; n <= f.model.nodeCount; ++n)
                if (f.model.nodes(n, NODE_X) == girder.nodes(o, NODE_X) &&
                    f.model.nodes(n, NODE_Y) == girder.nodes(o, NODE_Y))
                    moved[o] = n;
        AnalysisArrays arrays;
        ASSERT_TRUE(analyseTruss(f.context, arrays));
        double largest = 0;
        for (const float d : expected.jointDisp)
            largest = std::max(largest, std::fabs(static_cast<double>(d)));
        for (int o = 1; o <= girder.nodeCount; ++o) {
            for (int axis = 0; axis < 2; ++axis) {
                const int before = 2 * o - 1 + axis, after = 2 * moved[o] - 1 + axis;
                EXPECT_NEAR(arrays.jointDisp[after], expected.jointDisp[before],
                            1e-9 * largest + 4e-7 * std::fabs(expected.jointDisp[before]))
                    << "node " << o;
                EXPECT_NEAR(arrays.reactions[after], expected.reactions[before], 1e-6)
                    << "node " << o;
            }
        }
        for (int m = 1; m <= girder.memberCount; ++m)
            EXPECT_NEAR(getMemberForce(f.model, m), getMemberForce(plain.model, m),
                        1e-6 * std::fabs(getMemberForce(plain.model, m)) + 1e-6)
                << "member " << m;
    }
}

// The joint named in the third line of the message.
int namedJoint(const std::string &text, char &axis)
{
    const std::size_t at = text.rfind("\nJoint ");
    if (at == std::string::npos)
        return 0;
    const std::size_t end = text.find(" can move in ", at);
    axis = text.back();
    return std::stoi(text.substr(at + 7, end - at - 7));
}

TEST(ExactAnalysis, MechanismOfStiffMembersIsRefusedNamingAJointThatMoves)
{
    // A quadrilateral that sways under a triangle: 6 members and 3 reactions
    // for 10 unknowns, every member 50 000 mm2 (stiff enough that the pivot
    // left by round-off is far above 0.0001 kN/mm).
    TrussModel swaying = makeTruss(
        {{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {4, 3}, {0, 3}, {2, 5, 0, -10}}, {{1, 2, 200, 50000},
                                                                             {2, 3, 200, 50000},
                                                                             {1, 4, 200, 50000},
                                                                             {3, 4, 200, 50000},
                                                                             {3, 5, 200, 50000},
                                                                             {4, 5, 200, 50000}});
    TrussFixture f(swaying);
    f.model.analysisDone = true;
    AnalysisArrays arrays;
    EXPECT_EQ(analyseTrussOutcome(f.context, arrays), AnalysisOutcome::unstable);
    ASSERT_EQ(f.told.recorded.size(), 1u);
    const std::string &text = f.told.recorded[0].text;
    EXPECT_EQ(text.rfind("Structure is unstable - Aborting analysis\nFailed Check 2\nJoint ", 0),
              0u)
        << text;
    EXPECT_FALSE(f.model.analysisDone);
    EXPECT_EQ(arrays.jointDisp, std::vector<float>(11, 0.0f));

    // The sway: joints 3, 4 and 5 move along x together, 1 and 2 stay.
    char axis = 0;
    const int joint = namedJoint(text, axis);
    EXPECT_TRUE(joint == 3 || joint == 4 || joint == 5) << text;
    EXPECT_EQ(axis, 'x') << text;
    ASSERT_TRUE(hasMechanism(arrays));
    EXPECT_EQ(arrays.mechanismDof, 2 * joint - 1);
    EXPECT_FLOAT_EQ(std::fabs(mechanismShape(arrays, joint, "x")), 1.0f);
    for (const int n : {3, 4, 5})
        EXPECT_NEAR(mechanismShape(arrays, n, "x"), mechanismShape(arrays, joint, "x"), 1e-6);
    EXPECT_EQ(mechanismShape(arrays, 1, "x"), 0.0f);
    EXPECT_EQ(mechanismShape(arrays, 1, "y"), 0.0f);
    EXPECT_EQ(mechanismShape(arrays, 2, "y"), 0.0f);
    EXPECT_NEAR(mechanismShape(arrays, 2, "x"), 0.0, 1e-6);

    // Braced, the same frame stands and the mechanism is gone.
    TrussModel braced = swaying;
    braced.memberCount = 7;
    braced.resetTables();
    braced.nodes = swaying.nodes;
    for (int m = 1; m <= 6; ++m)
        for (int c = 0; c < memberColumnCount; ++c)
            braced.members(m, c) = swaying.members(m, c);
    braced.members(7, MEMBER_NODE_I) = 1;
    braced.members(7, MEMBER_NODE_J) = 3;
    braced.members(7, MEMBER_E) = 200;
    braced.members(7, MEMBER_A) = 50000;
    TrussFixture g(braced);
    ASSERT_TRUE(analyseTruss(g.context, arrays));
    EXPECT_FALSE(hasMechanism(arrays));
}

TEST(ExactAnalysis, IsolatedJointFailsCheckOneNamingIt)
{
    TrussFixture f(makeTruss({{0, 0, 0, 0, 3}, {8, 0, 0, 0, 1}, {4, 3, 0, -10}, {20, 20}},
                             {{1, 2}, {1, 3}, {2, 3}}));
    AnalysisArrays arrays;
    EXPECT_FALSE(analyseTruss(f.context, arrays));
    EXPECT_EQ(
        f.told.texts(),
        std::vector<std::string>{
            "Structure is unstable - Aborting analysis\nFailed Check 1\nJoint 4 can move in x"});
    EXPECT_EQ(arrays.mechanismDof, 7);
}

TEST(ExactAnalysis, SlenderGirderBalancesOrWarns)
{
    // Span over depth of 1000 and 2500: 32-bit elimination put these far off
    // equilibrium. In double the results either balance the loads to 1e-6 or
    // the analysis says by how much they miss.
    for (const int joints : {2001, 4999}) {
        WarrenGirderShape shape;
        shape.jointCount = joints;
        TrussFixture f(makeWarrenGirder(shape));
        AnalysisArrays arrays;
        ASSERT_TRUE(analyseTruss(f.context, arrays)) << joints;
        double load = 0, sum = 0;
        for (int n = 1; n <= f.model.nodeCount; ++n) {
            load += std::fabs(f.model.nodes(n, NODE_FY));
            sum += f.model.nodes(n, NODE_FY);
            if (arrays.restrained[2 * n])
                sum += arrays.reactions[2 * n];
        }
        if (f.told.recorded.empty()) {
            EXPECT_LE(std::fabs(sum), 2e-6 * load) << joints;
        } else {
            ASSERT_EQ(f.told.recorded.size(), 1u);
            EXPECT_EQ(f.told.recorded[0].icon, MessageIcon::Warning);
            EXPECT_EQ(f.told.recorded[0].text.rfind("Warning: the results miss equilibrium by ", 0),
                      0u);
        }
        // The reactions share the load as statics says, whatever else.
        const int last = f.model.nodeCount;
        EXPECT_NEAR(arrays.reactions[2], load / 2, 1e-3 * load) << joints;
        EXPECT_NEAR(arrays.reactions[2 * last], load / 2, 1e-3 * load) << joints;
    }
}

struct RefusedCase {
    const char *name;
    int row;
    int column;  // of NodeTable when row > 0, of MemberTable when row < 0
    float value;
    std::string message;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class NonFiniteInputTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(NonFiniteInputTest, IsRefusedNamingItsJointOrMember)
{
    const RefusedCase &t = GetParam();
    TrussFixture f(
        makeTruss({{0, 0, 0, 0, 3}, {8, 0, 0, 0, 1}, {4, 3, 20, -60}}, {{1, 2}, {1, 3}, {2, 3}}));
    if (t.row > 0)
        f.model.nodes(t.row, t.column) = t.value;
    else
        f.model.members(-t.row, t.column) = t.value;
    f.model.analysisDone = true;
    AnalysisArrays arrays;
    const AnalysisOutcome outcome = analyseTrussOutcome(f.context, arrays);
    ASSERT_FALSE(f.told.recorded.empty());
    EXPECT_EQ(f.told.recorded[0].text, t.message);
    EXPECT_EQ(f.told.recorded[0].icon, MessageIcon::Critical);
    if (outcome == AnalysisOutcome::solved) {
        // E and A: the member is left out, and the rest stands with finite results.
        for (const float d : arrays.jointDisp)
            EXPECT_TRUE(std::isfinite(d));
        for (int m = 1; m <= f.model.memberCount; ++m)
            EXPECT_TRUE(std::isfinite(getMemberForce(f.model, m)));
    } else {
        EXPECT_FALSE(f.model.analysisDone);
    }
}

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Values, NonFiniteInputTest,
    ::testing::Values(
        RefusedCase{"X", 2, NODE_X, nan,
                    "The x coordinate of joint 2 is not a finite number\nAnalysis aborted"},
        RefusedCase{"Y", 3, NODE_Y, -inf,
                    "The y coordinate of joint 3 is not a finite number\nAnalysis aborted"},
        RefusedCase{"LoadX", 3, NODE_FX, inf,
                    "The load in x of joint 3 is not a finite number\nAnalysis aborted"},
        RefusedCase{"LoadY", 1, NODE_FY, nan,
                    "The load in y of joint 1 is not a finite number\nAnalysis aborted"},
        RefusedCase{"InitialForce", -2, MEMBER_PS, inf,
                    "The initial force of member 2 is not a finite number\nAnalysis aborted"},
        RefusedCase{"E", -3, MEMBER_E, nan,
                    "Error: member index 3 E-value\nMember ignored\nE is not a finite number"},
        RefusedCase{"A", -1, MEMBER_A, inf,
                    "Error: member index 1 A-value\nMember ignored\nA is not a finite number"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(ExactAnalysis, ResultBeyondThirtyTwoBitsIsRefused)
{
    // 3e38 kN on a bar of 0.05 kN/mm moves its end 6e39 mm: no 32-bit value
    // holds that, so the analysis fails rather than show infinity as solved.
    TrussFixture f(makeTruss({{0, 0, 0, 0, 3}, {4, 0, 3e38f, 0, 1}}, {{1, 2, 200, 1}}));
    f.model.analysisDone = true;
    AnalysisArrays arrays;
    EXPECT_EQ(analyseTrussOutcome(f.context, arrays), AnalysisOutcome::refused);
    EXPECT_EQ(f.told.texts(),
              std::vector<std::string>{
                  "The displacement in x of joint 2 is too large to be held\nAnalysis aborted"});
    EXPECT_FALSE(f.model.analysisDone);
}

TEST(ExactAnalysis, StiffnessBeyondThirtyTwoBitsIsRefused)
{
    // E = A = 3e38: E x A / L overflows the 32-bit member stiffness the
    // dialogs show; such a model is refused, never solved.
    TrussFixture f(makeTruss({{0, 0, 0, 0, 3}, {8, 0, 0, 0, 1}, {4, 3, 20, -60}},
                             {{1, 2, 3e38f, 3e38f}, {1, 3, 3e38f, 3e38f}, {2, 3, 3e38f, 3e38f}}));
    AnalysisArrays arrays;
    EXPECT_EQ(analyseTrussOutcome(f.context, arrays), AnalysisOutcome::refused);
    EXPECT_EQ(f.told.texts(),
              std::vector<std::string>{
                  "The stiffness E x A / L of member 1 is too large to analyse\nAnalysis aborted"});
}

}  // namespace
}  // namespace kelvane::testing
