// SPDX-License-Identifier: GPL-3.0-or-later
// Inclined rollers, springs, settlement, temperature and member loads:
// hand-solved trusses, their equivalence with the node table's supports and
// with dummy members, superposition, and the input that is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "analysis/supports.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

struct Outcome {
    AnalysisOutcome outcome = AnalysisOutcome::refused;
    ExtraResults results;
    std::vector<std::string> messages;
};

Outcome run(TrussModel model, const SupportDetails &supports, const ExtraActions &actions = {})
{
    TrussFixture f(std::move(model));
    AnalysisArrays arrays;
    Outcome r;
    r.outcome = analyseTrussWith(f.context, arrays, supports, actions, "Settle", &r.results);
    for (const auto &m : f.told.recorded)
        r.messages.push_back(m.text);
    return r;
}

// A detail that changes nothing, to send a model through the turned
// assembly rather than the driver.
// Entries of the support details and actions.
JointSupport support(int joint, std::optional<double> angle, std::optional<double> kx = {},
                     std::optional<double> ky = {})
{
    return {joint, angle, kx, ky, {}};
}
MemberExpansion expansion(int member, double alpha)
{
    return {member, alpha, {}};
}
Settlement settle(int joint, std::optional<double> dx, std::optional<double> dy)
{
    return {joint, dx, dy, {}};
}
TemperatureChange heat(int member, double change)
{
    return {member, change, {}};
}
MemberLoad memberLoad(int member, MemberLoadKind kind, MemberLoadDirection direction, double value,
                      double distance = 0)
{
    return {member, kind, direction, value, distance, {}};
}

const SupportDetails inert{{}, {expansion(1, 0.0)}};

// The triangle of the driver tests: 8 m span, 3 m rise, pinned at 1, roller
// at 2, EA = 200 000 kN, loaded at its apex 3 with 20 kN across and 60 down.
TrussModel triangle(float support2 = 1, float fx = 20, float fy = -60)
{
    return makeTruss({{0, 0, 0, 0, 3}, {8, 0, 0, 0, support2}, {4, 3, fx, fy}},
                     {{1, 2}, {1, 3}, {2, 3}});
}

void expectSame(const ExtraResults &a, const ExtraResults &b, double tolerance)
{
    ASSERT_EQ(a.disp.size(), b.disp.size());
    for (std::size_t d = 1; d < a.disp.size(); ++d) {
        EXPECT_NEAR(a.disp[d], b.disp[d], tolerance) << "dof " << d;
        EXPECT_NEAR(a.reactions[d], b.reactions[d], tolerance) << "dof " << d;
    }
    ASSERT_EQ(a.force.size(), b.force.size());
    for (std::size_t m = 1; m < a.force.size(); ++m)
        EXPECT_NEAR(a.force[m], b.force[m], tolerance) << "member " << m;
}

TEST(Supports, ModelWithoutDetailsIsTheDriversAnalysis)
{
    TrussFixture plain(triangle()), with(triangle());
    AnalysisArrays a, b;
    ASSERT_TRUE(analyseTruss(plain.context, a));
    ASSERT_EQ(analyseTrussWith(with.context, b, {}, {}, "Case 1"), AnalysisOutcome::solved);
    EXPECT_EQ(a.jointDisp, b.jointDisp);
    EXPECT_EQ(a.reactions, b.reactions);
    EXPECT_EQ(plain.model, with.model);
}

TEST(Supports, TurnedAssemblyMatchesTheDriver)
{
    const Outcome r = run(triangle(), inert);
    ASSERT_EQ(r.outcome, AnalysisOutcome::solved);
    // By hand (driver tests): joint 3 moves 1.390625, -3.4166667 mm; forces
    // +50, -37.5, -62.5 kN; reactions -20, 22.5 at 1 and 37.5 at 2.
    EXPECT_NEAR(r.results.disp[5], 1.390625, 1e-9);
    EXPECT_NEAR(r.results.disp[6], -3.41666666667, 1e-9);
    EXPECT_NEAR(r.results.force[1], 50, 1e-9);
    EXPECT_NEAR(r.results.force[3], -62.5, 1e-9);
    EXPECT_NEAR(r.results.reactions[1], -20, 1e-9);
    EXPECT_NEAR(r.results.reactions[4], 37.5, 1e-9);
}

// Settlement and temperature against hand solutions.
TEST(Supports, SettlementAndTemperatureByHand)
{
    // A bar of 4 m between two pins, EA / L = 50 kN/mm.
    const TrussModel bar = makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 3}}, {{1, 2}});
    const SupportDetails steel{{}, {expansion(1, 1.2e-5)}};
    struct Case {
        const char *name;
        TrussModel model;
        ExtraActions actions;
        std::vector<std::pair<int, double>> disp;       // dof, mm
        std::vector<std::pair<int, double>> force;      // member, kN
        std::vector<std::pair<int, double>> reactions;  // dof, kN
    };
    const Case cases[] = {
        // Pulled 1 mm apart: 50 kN of tension, held by the pins.
        {"bar settled",
         bar,
         {{settle(2, 1.0, {})}, {}, {}},
         {{3, 1.0}},
         {{1, 50}},
         {{1, -50}, {3, 50}}},
        // Heated 50 K and held: -E A alpha dT = -120 kN.
        {"bar heated",
         bar,
         {{}, {heat(1, 50)}, {}},
         {{3, 0.0}},
         {{1, -120}},
         {{1, 120}, {3, -120}}},
        // The triangle's roller settling 10 mm turns it about joint 1 by
        // -1/800 rad: joint 3 at (4, 3) m moves 3.75, -5 mm, no force.
        {"triangle settled",
         triangle(1, 0, 0),
         {{settle(2, {}, -10.0)}, {}, {}},
         {{4, -10}, {5, 3.75}, {6, -5}},
         {{1, 0}, {2, 0}, {3, 0}},
         {{2, 0}, {4, 0}}},
        // Its tie heated 50 K grows freely by 4.8 mm: the roller moves.
        {"triangle heated",
         triangle(1, 0, 0),
         {{}, {heat(1, 50)}, {}},
         {{3, 4.8}, {5, 2.4}, {6, -3.2}},
         {{1, 0}, {2, 0}, {3, 0}},
         {{2, 0}, {4, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.model, steel, c.actions);
        ASSERT_EQ(r.outcome, AnalysisOutcome::solved);
        for (const auto &[d, v] : c.disp)
            EXPECT_NEAR(r.results.disp[static_cast<std::size_t>(d)], v, 1e-9) << "dof " << d;
        for (const auto &[m, v] : c.force)
            EXPECT_NEAR(r.results.force[static_cast<std::size_t>(m)], v, 1e-9) << "member " << m;
        for (const auto &[d, v] : c.reactions)
            EXPECT_NEAR(r.results.reactions[static_cast<std::size_t>(d)], v, 1e-9) << "dof " << d;
    }
    // The heated bar reports its temperature as an initial force.
    EXPECT_NEAR(run(bar, steel, {{}, {heat(1, 50)}, {}}).results.initialForce[1], -120, 1e-9);
}

TEST(Supports, InclinedRollerAtRightAnglesIsTheTablesRoller)
{
    // Rolling along x holds y (code 1); rolling along y holds x (code 2), on
    // a triangle standing on its side so that it is stable.
    const auto upright = [](float support2) {
        return makeTruss({{0, 0, 0, 0, 3}, {0, 6, 0, 0, support2}, {4, 3, 20, -60}},
                         {{1, 2}, {1, 3}, {2, 3}});
    };
    const struct {
        TrussModel table, inclined;
        double angle;
    } cases[] = {{triangle(1), triangle(0), 0.0},
                 {triangle(1), triangle(0), 180.0},
                 {upright(2), upright(0), 90.0},
                 {upright(2), upright(0), -270.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        const Outcome table = run(c.table, inert);
        const Outcome inclined = run(c.inclined, {{support(2, c.angle)}, {expansion(1, 0.0)}});
        ASSERT_EQ(table.outcome, AnalysisOutcome::solved);
        ASSERT_EQ(inclined.outcome, AnalysisOutcome::solved);
        expectSame(table.results, inclined.results, 1e-12);
    }
}

TEST(Supports, InclinedRollerAtThirtyDegreesByHand)
{
    // Joint 3 at (4, 3) m on bars from pins at (0, 0) and (8, 0), each of
    // E A / L = 40 kN/mm, rolls along u = (cos 30, sin 30) under (20, -60) kN.
    // Stiffness along u: 40 ((0.8 c + 0.6 s)^2 + (-0.8 c + 0.6 s)^2) = 45.6
    // kN/mm; load along u 10 sqrt 3 - 30 kN; so it moves (10 sqrt 3 - 30) /
    // 45.6 mm along u. The roller takes the rest, normal to u.
    const TrussModel model =
        makeTruss({{0, 0, 0, 0, 3}, {8, 0, 0, 0, 3}, {4, 3, 20, -60}}, {{1, 3}, {2, 3}});
    const Outcome r = run(model, {{support(3, 30.0)}, {}});
    ASSERT_EQ(r.outcome, AnalysisOutcome::solved);
    const double u = (10 * std::sqrt(3.0) - 30) / 45.6;
    EXPECT_NEAR(r.results.disp[5], u * std::sqrt(3.0) / 2, 1e-12);
    EXPECT_NEAR(r.results.disp[6], u / 2, 1e-12);
    EXPECT_NEAR(r.results.force[1], 40 * u * (0.4 * std::sqrt(3.0) + 0.3), 1e-10);
    EXPECT_NEAR(r.results.force[2], 40 * u * (-0.4 * std::sqrt(3.0) + 0.3), 1e-10);
    ASSERT_EQ(r.results.supports.size(), 3u);
    const SupportReaction &roller = r.results.supports[2];
    EXPECT_EQ(roller.joint, 3);
    ASSERT_TRUE(roller.normal.has_value());
    EXPECT_NEAR(*roller.normal, 64.6585535181, 1e-8);
    // Its x and y parts are the normal reaction along (-sin 30, cos 30).
    EXPECT_NEAR(roller.rx, -0.5 * *roller.normal, 1e-10);
    EXPECT_NEAR(roller.ry, std::sqrt(3.0) / 2 * *roller.normal, 1e-10);
}

TEST(Supports, SpringIsADummyMemberOfTheSameStiffness)
{
    // Joint 2 of the triangle on springs kx = 25 and ky = 40 kN/mm in place
    // of its roller, against bars of E A / L = 25 and 40 to pins 1 m away.
    const Outcome springs = run(triangle(0), {{support(2, {}, 25.0, 40.0)}, {}});
    const TrussModel dummies = makeTruss(
        {{0, 0, 0, 0, 3}, {8, 0, 0, 0, 0}, {4, 3, 20, -60}, {9, 0, 0, 0, 3}, {8, -1, 0, 0, 3}},
        {{1, 2}, {1, 3}, {2, 3}, {2, 4, 200, 125}, {2, 5, 200, 200}});
    const Outcome members = run(dummies, inert);
    ASSERT_EQ(springs.outcome, AnalysisOutcome::solved);
    ASSERT_EQ(members.outcome, AnalysisOutcome::solved);
    for (std::size_t d = 1; d <= 6; ++d)
        EXPECT_NEAR(springs.results.disp[d], members.results.disp[d], 1e-9) << "dof " << d;
    for (std::size_t m = 1; m <= 3; ++m)
        EXPECT_NEAR(springs.results.force[m], members.results.force[m], 1e-9);
    const SupportReaction &spring = springs.results.supports[1];
    EXPECT_NEAR(spring.springX, -25 * springs.results.disp[3], 1e-12);
    EXPECT_NEAR(spring.springX, members.results.reactions[7], 1e-9);
    EXPECT_NEAR(spring.springY, members.results.reactions[10], 1e-9);
    EXPECT_NEAR(spring.rx, 0, 1e-12);  // nothing but the springs holds it
}

TEST(Supports, StabilityChecksCountSpringsAndInclinedRollers)
{
    // A lone joint on springs is no mechanism: it moves F / k.
    const TrussModel lone = makeTruss({{0, 0, 10, -20, 0}}, {});
    const Outcome held = run(lone, {{support(1, {}, 5.0, 4.0)}, {}});
    ASSERT_EQ(held.outcome, AnalysisOutcome::solved);
    EXPECT_DOUBLE_EQ(held.results.disp[1], 2.0);
    EXPECT_DOUBLE_EQ(held.results.disp[2], -5.0);
    // On an inclined roller alone it can roll: check 1 names it.
    const Outcome rolls = run(lone, {{support(1, 45.0)}, {}});
    EXPECT_EQ(rolls.outcome, AnalysisOutcome::unstable);
    ASSERT_FALSE(rolls.messages.empty());
    EXPECT_NE(rolls.messages[0].find("Failed Check 1"), std::string::npos);
    // A triangle on two rollers both rolling along x is a mechanism: check 2.
    const Outcome slides = run(triangle(0), {{support(1, 0.0), support(2, 0.0)}, {}});
    EXPECT_EQ(slides.outcome, AnalysisOutcome::unstable);
}

TEST(Supports, MemberLoadsGiveTheTributaryJointLoads)
{
    // A bar from pin 1 at (0, 0) to pin 2 at (3, 4) m, 5 m long: the pins
    // take the loads its joints receive, reversed.
    const TrussModel bar = makeTruss({{0, 0, 0, 0, 3}, {3, 4, 0, 0, 3}}, {{1, 2}});
    using K = MemberLoadKind;
    using D = MemberLoadDirection;
    const struct {
        MemberLoad load;
        double ix, iy, jx, jy;  // kN at joints 1 and 2
    } cases[] = {
        {memberLoad(1, K::Uniform, D::GlobalY, -2.0, 0), 0, -5, 0, -5},
        {memberLoad(1, K::Uniform, D::GlobalX, 2.0, 0), 5, 0, 5, 0},
        {memberLoad(1, K::Uniform, D::ProjectedY, -2.0, 0), 0, -3, 0, -3},
        {memberLoad(1, K::Uniform, D::ProjectedX, 2.0, 0), 4, 0, 4, 0},
        {memberLoad(1, K::Uniform, D::Normal, 2.0, 0), -4, 3, -4, 3},
        {memberLoad(1, K::Point, D::GlobalY, -10.0, 1.0), 0, -8, 0, -2},
        {memberLoad(1, K::Point, D::Normal, 10.0, 5.0), 0, 0, -8, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(memberLoadDirectionName(c.load.direction));
        const Outcome r = run(bar, {}, {{}, {}, {c.load}});
        ASSERT_EQ(r.outcome, AnalysisOutcome::solved);
        EXPECT_NEAR(r.results.reactions[1], -c.ix, 1e-9);
        EXPECT_NEAR(r.results.reactions[2], -c.iy, 1e-9);
        EXPECT_NEAR(r.results.reactions[3], -c.jx, 1e-9);
        EXPECT_NEAR(r.results.reactions[4], -c.jy, 1e-9);
        EXPECT_EQ(r.results.loadedMembers, std::vector<int>{1});
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_NE(r.messages[0].find("member 1"), std::string::npos);
        EXPECT_NE(r.messages[0].find("not analysed"), std::string::npos);
    }
}

TEST(Supports, EveryActionSuperposes)
{
    // An indeterminate frame on an inclined roller and a spring: results of
    // a factored sum of actions are the factored sum of their results.
    const TrussModel frame =
        makeTruss({{0, 0, 0, 0, 3}, {6, 0, 0, 0, 3}, {3, 4, 0, 0, 0}, {9, 4, 0, 0, 0}},
                  {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {2, 4}, {1, 4}});
    const SupportDetails supports{{support(2, 20.0, {}, 15.0), support(4, {}, 8.0)},
                                  {expansion(4, 1.2e-5), expansion(6, 2.3e-5)}};
    const ExtraActions parts[] = {
        {{settle(1, 2.0, -3.0)}, {}, {}},
        {{}, {heat(4, 30), heat(6, -15)}, {}},
        {{},
         {},
         {memberLoad(4, MemberLoadKind::Uniform, MemberLoadDirection::ProjectedY, -3.0),
          memberLoad(5, MemberLoadKind::Point, MemberLoadDirection::Normal, 7.0, 2.0)}},
    };
    const double factors[] = {1.5, -0.7, 2.0};
    ExtraActions sum;
    std::vector<Outcome> alone;
    for (int k = 0; k < 3; ++k) {
        addActions(sum, scaledActions(parts[k], factors[k]));
        alone.push_back(run(frame, supports, parts[k]));
        ASSERT_EQ(alone.back().outcome, AnalysisOutcome::solved);
    }
    const Outcome together = run(frame, supports, sum);
    ASSERT_EQ(together.outcome, AnalysisOutcome::solved);
    ExtraResults expected = together.results;
    for (std::size_t d = 1; d < expected.disp.size(); ++d) {
        expected.disp[d] = expected.reactions[d] = 0;
        for (int k = 0; k < 3; ++k) {
            expected.disp[d] += factors[k] * alone[static_cast<std::size_t>(k)].results.disp[d];
            expected.reactions[d] +=
                factors[k] * alone[static_cast<std::size_t>(k)].results.reactions[d];
        }
    }
    for (std::size_t m = 1; m < expected.force.size(); ++m) {
        expected.force[m] = 0;
        for (int k = 0; k < 3; ++k)
            expected.force[m] += factors[k] * alone[static_cast<std::size_t>(k)].results.force[m];
    }
    expectSame(expected, together.results, 1e-9);
}

TEST(Supports, BadInputIsRefusedByName)
{
    const SupportDetails steel{{}, {expansion(1, 1.2e-5)}};
    const double nan = std::nan("");
    using K = MemberLoadKind;
    using D = MemberLoadDirection;
    const struct {
        SupportDetails supports;
        ExtraActions actions;
        std::vector<std::string> named;
    } cases[] = {
        {{{support(2, {}, 0.0)}, {}}, {}, {"spring in x", "joint 2"}},
        {{{support(2, {}, {}, -3.0)}, {}}, {}, {"spring in y", "joint 2"}},
        {{{support(3, {}, nan)}, {}}, {}, {"spring in x", "joint 3"}},
        {{{support(2, INFINITY)}, {}}, {}, {"angle", "joint 2"}},
        {steel, {{settle(3, 1.0, {})}, {}, {}}, {"settlement in x", "joint 3", "\"Settle\""}},
        {steel, {{settle(2, 1.0, {})}, {}, {}}, {"settlement in x", "joint 2", "\"Settle\""}},
        {steel, {{}, {heat(2, 20)}, {}}, {"member 2", "expansion coefficient", "\"Settle\""}},
        {steel,
         {{}, {}, {memberLoad(3, K::Point, D::GlobalY, -5, 5.5)}},
         {"member 3", "beyond", "\"Settle\""}},
        {steel, {{}, {}, {memberLoad(3, K::Point, D::GlobalY, -5, -0.1)}}, {"member 3", "beyond"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named.front() + " " + c.named[1]);
        const Outcome r = run(triangle(), c.supports, c.actions);
        EXPECT_EQ(r.outcome, AnalysisOutcome::refused);
        ASSERT_EQ(r.messages.size(), 1u);
        for (const std::string &word : c.named)
            EXPECT_NE(r.messages[0].find(word), std::string::npos) << r.messages[0];
    }
}

}  // namespace
}  // namespace kelvane::testing
