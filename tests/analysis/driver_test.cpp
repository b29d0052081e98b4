// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis driver on whole trusses: hand-solved and independently solved
// trusses, generated girders, and the ways an analysis is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/calcs.h"
#include "analysis/samples.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

// An isosceles triangle of 8 m span and 3 m rise, pinned at node 1, on a
// roller (code 1) at node 2, loaded at its apex with 20 kN across and 60 kN
// down. EA = 200 000 kN for every member.
// By hand: reactions R1x = -20, R1y = 22.5, R2y = 37.5 kN; forces 1-2 +50,
// 1-3 -37.5, 2-3 -62.5 kN; stretches TL/EA = 2, -0.9375, -1.5625 mm; joint 2
// moves 2 mm along x; joint 3 moves u, v with 0.8u + 0.6v = -0.9375 and
// -0.8(u - 2) + 0.6v = -1.5625, so u = 1.390625 mm and v = -3.4166667 mm.
TrussModel apexTriangle()
{
    return makeTruss({{0, 0, 0, 0, 3}, {8, 0, 0, 0, 1}, {4, 3, 20, -60}}, {{1, 2}, {1, 3}, {2, 3}});
}

TEST(Analysis, TriangleSolvedByHand)
{
    TrussFixture f(apexTriangle());
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    EXPECT_TRUE(f.told.recorded.empty());
    EXPECT_EQ(arrays.dofCount, 6);

    const float disp[] = {0, 0, 0, 2, 0, 1.390625f, -3.4166667f};
    const float reactions[] = {0, -20, 22.5f, 0, 37.5f, 0, 0};
    for (int d = 0; d <= 6; ++d) {
        EXPECT_NEAR(arrays.jointDisp[d], disp[d], 1e-5) << "dof " << d;
        EXPECT_NEAR(arrays.reactions[d], reactions[d], 1e-4) << "dof " << d;
    }
    EXPECT_EQ(arrays.jointDisp[1], 0.0f);  // restrained: exactly zero
    EXPECT_EQ(arrays.jointDisp[4], 0.0f);

    const float force[] = {0, 50, -37.5f, -62.5f};
    const float stretch[] = {0, 2, -0.9375f, -1.5625f};
    const char *mark[] = {"", "T", "C", "C"};
    for (int m = 1; m <= 3; ++m) {
        EXPECT_NEAR(getMemberForce(f.model, m), force[m], 1e-4);
        EXPECT_NEAR(memberStress(f.model, m), force[m], 1e-3);  // A = 1000 mm2
        EXPECT_NEAR(memberStretch(f.context, m), stretch[m], 1e-5);
        EXPECT_EQ(tensionOrCompression(f.model, m), mark[m]);
    }
    EXPECT_EQ(f.model.members(2, MEMBER_LENGTH), 5000);
    EXPECT_FLOAT_EQ(f.model.members(3, MEMBER_COS), -0.8f);
}

TEST(Analysis, RunningTwiceGivesIdenticalResults)
{
    TrussFixture f(apexTriangle());
    AnalysisArrays first, second;
    ASSERT_TRUE(analyseTruss(f.context, first));
    const MemberTable members = f.model.members;
    ASSERT_TRUE(analyseTruss(f.context, second));
    EXPECT_EQ(first.jointDisp, second.jointDisp);
    EXPECT_EQ(first.reactions, second.reactions);
    EXPECT_EQ(members, f.model.members);
}

// The same truss solved in double precision from the coordinates, written
// without any of the program's steps: assembly, initial forces, supports and
// dense elimination with partial pivoting.
struct DoubleSolution {
    std::vector<double> disp;   // mm
    std::vector<double> force;  // kN
};

DoubleSolution solveInDouble(const TrussModel &model)
{
    const int n = 2 * model.nodeCount;
    std::vector<std::vector<double>> k(n + 1, std::vector<double>(n + 2, 0.0));
    struct Geometry {
        int i, j;
        double c, s, stiffness;
    };
    std::vector<Geometry> geometry(model.memberCount + 1);
    for (int m = 1; m <= model.memberCount; ++m) {
        Geometry &g = geometry[m];
        g.i = static_cast<int>(model.members(m, MEMBER_NODE_I));
        g.j = static_cast<int>(model.members(m, MEMBER_NODE_J));
        const double dx = model.nodes(g.j, NODE_X) - model.nodes(g.i, NODE_X);
        const double dy = model.nodes(g.j, NODE_Y) - model.nodes(g.i, NODE_Y);
        const double length = std::hypot(dx, dy) * 1000;  // mm
        g.c = dx * 1000 / length;
        g.s = dy * 1000 / length;
        g.stiffness = double(model.members(m, MEMBER_E)) * model.members(m, MEMBER_A) / length;
        const int dofs[4] = {2 * g.i - 1, 2 * g.i, 2 * g.j - 1, 2 * g.j};
        const double dir[4] = {-g.c, -g.s, g.c, g.s};
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                k[dofs[a]][dofs[b]] += g.stiffness * dir[a] * dir[b];
        const double p = model.members(m, MEMBER_PS);
        for (int a = 0; a < 4; ++a)
            k[dofs[a]][n + 1] += p * dir[a] * -1;  // pulls the ends together
    }
    for (int node = 1; node <= model.nodeCount; ++node) {
        k[2 * node - 1][n + 1] += model.nodes(node, NODE_FX);
        k[2 * node][n + 1] += model.nodes(node, NODE_FY);
        const float code = model.nodes(node, NODE_SUPPORT);
        for (const int d : {2 * node - 1, 2 * node}) {
            const bool held = code != 0 && (code == 1   ? d == 2 * node
                                            : code == 2 ? d == 2 * node - 1
                                                        : true);
            if (held) {
                for (int c = 1; c <= n; ++c)
                    k[d][c] = k[c][d] = 0;
                k[d][d] = 1;
                k[d][n + 1] = 0;
            }
        }
    }
    for (int col = 1; col <= n; ++col) {
        int p = col;
        for (int r = col + 1; r <= n; ++r)
            if (std::fabs(k[r][col]) > std::fabs(k[p][col]))
                p = r;
        std::swap(k[col], k[p]);
        for (int r = col + 1; r <= n; ++r) {
            const double factor = k[r][col] / k[col][col];
            for (int c = col; c <= n + 1; ++c)
                k[r][c] -= factor * k[col][c];
        }
    }
    DoubleSolution solution{std::vector<double>(n + 1, 0.0),
                            std::vector<double>(model.memberCount + 1, 0.0)};
    for (int r = n; r >= 1; --r) {
        double sum = k[r][n + 1];
        for (int c = r + 1; c <= n; ++c)
            sum -= k[r][c] * solution.disp[c];
        solution.disp[r] = sum / k[r][r];
    }
    for (int m = 1; m <= model.memberCount; ++m) {
        const Geometry &g = geometry[m];
        const double elongation = g.c * (solution.disp[2 * g.j - 1] - solution.disp[2 * g.i - 1]) +
                                  g.s * (solution.disp[2 * g.j] - solution.disp[2 * g.i]);
        solution.force[m] = g.stiffness * elongation + model.members(m, MEMBER_PS);
    }
    return solution;
}

TEST(Analysis, IndeterminateTrussAgreesWithADoublePrecisionSolve)
{
    // Two panels with crossed diagonals, pinned at both ends, one diagonal
    // carrying an initial tension.
    TrussFixture f(makeTruss(
        {{0, 0, 0, 0, 3}, {4, 0}, {8, 0, 0, 0, 3}, {0, 3, 5, 0}, {4, 3, 10, -40}, {8, 3, 0, -20}},
        {{1, 2, 200, 2000},
         {2, 3, 200, 2000},
         {4, 5, 200, 1800},
         {5, 6, 200, 1800},
         {1, 4, 210, 900},
         {2, 5, 210, 900},
         {3, 6, 210, 900},
         {1, 5, 200, 600, 15},
         {2, 4, 200, 600},
         {2, 6, 70, 1200},
         {3, 5, 200, 600}}));
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    const DoubleSolution exact = solveInDouble(f.model);

    double largest = 0;
    for (const double d : exact.disp)
        largest = std::max(largest, std::fabs(d));
    ASSERT_GT(largest, 0.1);
    for (int d = 1; d <= arrays.dofCount; ++d)
        EXPECT_NEAR(arrays.jointDisp[d], exact.disp[d], 2e-5 * largest) << "dof " << d;
    for (int m = 1; m <= f.model.memberCount; ++m)
        EXPECT_NEAR(getMemberForce(f.model, m), exact.force[m], 2e-3) << "member " << m;
}

// Sum of the reactions at held degrees of freedom plus all applied loads, kN.
std::pair<double, double> unbalance(const TrussModel &model, const AnalysisArrays &arrays)
{
    double x = 0, y = 0;
    for (int n = 1; n <= model.nodeCount; ++n) {
        x += model.nodes(n, NODE_FX);
        y += model.nodes(n, NODE_FY);
        if (arrays.restrained[2 * n - 1])
            x += arrays.reactions[2 * n - 1];
        if (arrays.restrained[2 * n])
            y += arrays.reactions[2 * n];
    }
    return {x, y};
}

TEST(Analysis, ReactionsBalanceTheLoadsOfGeneratedGirders)
{
    std::mt19937 random(7);
    // Proportions of real girders (depth an eighth of the span).
    for (const int joints : {4, 5, 12, 33, 80}) {
        for (const bool shuffled : {false, true}) {
            PrattGirderShape shape;
            shape.jointCount = joints;
            shape.panelWidth = 1.5 + joints % 3;
            // NOLINTNEXTLINE(bugprone-integer-division): whole panels on each side
            shape.depth = std::max(2.0, shape.panelWidth * (joints / 2) / 8);
            TrussFixture f(makePrattGirder(shape));
            ASSERT_EQ(f.model.memberCount, 2 * joints - 3);
            if (shuffled)
                shuffleNodeNumbers(f.model, static_cast<std::uint32_t>(random()));
            double total = 0;
            for (int n = 1; n <= f.model.nodeCount; n += 2) {
                f.model.nodes(n, NODE_FX) = static_cast<float>(random() % 41) - 20.0f;
                total += std::fabs(f.model.nodes(n, NODE_FX));
            }
            for (int m = 3; m <= f.model.memberCount; m += 7)
                f.model.members(m, MEMBER_PS) = 4;
            for (int n = 1; n <= f.model.nodeCount; ++n) {
                total += std::fabs(f.model.nodes(n, NODE_FY));
                if (shuffled && f.model.nodes(n, NODE_SUPPORT) == 1)
                    f.model.nodes(n, NODE_SUPPORT) = 3;  // pinned at both ends
            }
            AnalysisArrays arrays;
            ASSERT_TRUE(analyseTruss(f.context, arrays)) << joints;
            EXPECT_TRUE(f.told.recorded.empty());
            const auto [x, y] = unbalance(f.model, arrays);
            EXPECT_NEAR(x, 0, 1e-4 * total) << joints << (shuffled ? " shuffled" : "");
            EXPECT_NEAR(y, 0, 1e-4 * total) << joints << (shuffled ? " shuffled" : "");
        }
    }
}

TEST(Analysis, RollerCarriesTheHorizontalLoadInItsFreeEntry)
{
    TrussModel model = apexTriangle();
    model.nodes(2, NODE_FX) = 5;
    TrussFixture f(model);
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    // The roller's x entry shows the load there; a load along the chord has
    // no moment about node 1, so the vertical reactions stay.
    EXPECT_NEAR(arrays.reactions[3], 5, 1e-4);
    EXPECT_NEAR(arrays.reactions[4], 37.5, 1e-4);
    EXPECT_NEAR(arrays.reactions[1], -25, 1e-4);
}

TEST(Analysis, SimpleCasesThatSucceed)
{
    {
        // A single bar between two pinned supports with no load.
        TrussFixture f(makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 3}}, {{1, 2}}));
        AnalysisArrays arrays;
        ASSERT_TRUE(analyseTruss(f.context, arrays));
        EXPECT_EQ(arrays.jointDisp, std::vector<float>(5, 0.0f));
        EXPECT_EQ(arrays.reactions, std::vector<float>(5, 0.0f));
        EXPECT_EQ(getMemberForce(f.model, 1), 0);
        EXPECT_EQ(tensionOrCompression(f.model, 1), "Zero Bar");
    }
    {
        // A single pinned node and no members: every diagonal is 1.
        TrussFixture f(makeTruss({{2, 2, 3, 4, 3}}, {}));
        AnalysisArrays arrays;
        ASSERT_TRUE(analyseTruss(f.context, arrays));
        EXPECT_EQ(arrays.jointDisp, std::vector<float>(3, 0.0f));
        EXPECT_EQ(arrays.reactions, (std::vector<float>{0, -3, -4}));
    }
}

TEST(Analysis, MemberWithAMissingNodeIsLeftOutEntirely)
{
    // Member 4 names node 7 of a three-node model and carries an initial force.
    TrussModel withBadMember = makeTruss({{0, 0, 0, 0, 3}, {8, 0, 0, 0, 1}, {4, 3, 20, -60}},
                                         {{1, 2}, {1, 3}, {2, 3}, {3, 7, 200, 1000, 40}});
    TrussFixture f(withBadMember);
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    EXPECT_EQ(f.told.texts(),
              std::vector<std::string>{"Error: member index 4 node numbers\nMember ignored"});
    TrussFixture plain(apexTriangle());
    AnalysisArrays expected;
    ASSERT_TRUE(analyseTruss(plain.context, expected));
    EXPECT_EQ(arrays.jointDisp, expected.jointDisp);
    EXPECT_EQ(arrays.reactions, expected.reactions);
    EXPECT_EQ(getMemberForce(f.model, 4), 0);  // never measured, so no force
}

TEST(Analysis, CountsAheadOfTheTablesNeverReachPastThem)
{
    // Counts are plain fields: rows the tables do not hold are no members and
    // no nodes, never memory beyond the tables.
    TrussFixture f(apexTriangle());
    f.model.memberCount = 9;
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    TrussFixture plain(apexTriangle());
    AnalysisArrays expected;
    ASSERT_TRUE(analyseTruss(plain.context, expected));
    EXPECT_EQ(arrays.jointDisp, expected.jointDisp);
    EXPECT_EQ(arrays.reactions, expected.reactions);

    // A node without a row has no stiffness: check 1.
    TrussFixture g(apexTriangle());
    g.model.nodeCount = 4;
    EXPECT_FALSE(analyseTruss(g.context, arrays));
    EXPECT_EQ(
        g.told.texts(),
        std::vector<std::string>{
            "Structure is unstable - Aborting analysis\nFailed Check 1\nJoint 4 can move in x"});
}

struct UnstableTruss {
    const char *name;
    TrussModel model;
    int check;
};

void PrintTo(const UnstableTruss &c, std::ostream *os)
{
    *os << c.name;
}

class UnstableTrussTest : public ::testing::TestWithParam<UnstableTruss> {};

TEST_P(UnstableTrussTest, IsRefusedWithTheFailedCheck)
{
    const UnstableTruss &t = GetParam();
    TrussFixture f(t.model);
    f.model.analysisDone = true;
    AnalysisArrays arrays;
    arrays.jointDisp = {0, 9};  // left as it was by check 0
    EXPECT_FALSE(analyseTruss(f.context, arrays));
    ASSERT_FALSE(f.told.recorded.empty());
    const AnalysisMessage &last = f.told.recorded.back();
    const std::string described =
        "Structure is unstable - Aborting analysis\nFailed Check " + std::to_string(t.check);
    if (t.check == 0) {
        EXPECT_EQ(last.text, described);
    } else {
        // Checks 1 and 2 name a joint that moves, on a line of its own.
        EXPECT_EQ(last.text.rfind(described + "\nJoint ", 0), 0u) << last.text;
        EXPECT_NE(last.text.find(" can move in "), std::string::npos) << last.text;
        EXPECT_TRUE(hasMechanism(arrays));
    }
    EXPECT_EQ(last.icon, MessageIcon::Critical);
    EXPECT_EQ(last.member, 0);
    EXPECT_FALSE(f.model.analysisDone);
    EXPECT_EQ(f.statusRefreshes, 1);
    if (t.check == 0) {
        EXPECT_EQ(arrays.jointDisp, (std::vector<float>{0, 9}));
    } else {
        EXPECT_EQ(arrays.jointDisp, std::vector<float>(arrays.dofCount + 1, 0.0f));
        for (int m = 1; m <= f.model.memberCount; ++m)
            EXPECT_EQ(getMemberForce(f.model, m), 0);
    }
}

TrussModel triangleWithLooseNode()
{
    TrussModel model = makeTruss({{0, 0, 0, 0, 3}, {8, 0, 0, 0, 1}, {4, 3, 20, -60}, {9, 9}},
                                 {{1, 2}, {1, 3}, {2, 3}});
    return model;
}

INSTANTIATE_TEST_SUITE_P(
    Trusses, UnstableTrussTest,
    ::testing::Values(
        UnstableTruss{"NoNodes", TrussModel{}, 0},
        UnstableTruss{"NodesWithoutMembers", makeTruss({{0, 0}, {4, 0}}, {}), 1},
        UnstableTruss{"LooseNode", triangleWithLooseNode(), 1},
        UnstableTruss{
            "StraightLineLoadedAcross",
            makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, -10}, {8, 0, 0, 0, 3}}, {{1, 2}, {2, 3}}), 1},
        UnstableTruss{"OnlyInvalidMembers",
                      makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}}, {{1, 2, -200}}), 1},
        UnstableTruss{"SwayingSquare",
                      makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {4, 3, 5}, {0, 3}},
                                {{1, 2}, {2, 3}, {3, 4}, {4, 1}}),
                      2},
        UnstableTruss{
            "TriangleOnOneRoller",
            makeTruss({{0, 0, 0, 0, 1}, {8, 0}, {4, 3, 0, -10}}, {{1, 2}, {1, 3}, {2, 3}}), 2}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(Analysis, ModelTooLargeForTheArraysIsRefused)
{
    TrussModel model;
    model.nodeCount = 20000;
    model.resetTables();
    TrussFixture f(model);
    f.model.analysisDone = true;
    AnalysisArrays arrays;
    EXPECT_FALSE(analyseTruss(f.context, arrays));
    EXPECT_EQ(f.told.texts(),
              std::vector<std::string>{
                  "Cannot analyse 20000 joints\nAt most 16383 joints can be analysed"});
    EXPECT_FALSE(f.model.analysisDone);
    EXPECT_EQ(f.statusRefreshes, 1);
}

}  // namespace
}  // namespace kelvane::testing
