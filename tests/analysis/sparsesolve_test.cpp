// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's choices that the answers alone do not show: the elimination
// order that keeps the factor small, whatever the numbering, and the pivot
// test relative to the stiffness, which refuses a stiff frame braced only by
// a member far weaker than the rest.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/calcs.h"
#include "analysis/equationsmatrix.h"
#include "analysis/samples.h"
#include "analysis/sparsesolve.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

// Assembles and solves the model's restrained system; returns the outcome and
// gives the entries of the factor and the number of unknowns.
SolveOutcome solveModel(TrussModel model, double *factorEntries = nullptr, int *unknowns = nullptr)
{
    TrussFixture f(std::move(model));
    EquationsMatrix k;
    const int dofCount = assembleGlobalK(f.context, k);
    const auto size = static_cast<std::size_t>(dofCount) + 1;
    std::vector<float> shownLoad(size, 0.0f), reactions(size, 0.0f);
    std::vector<std::int16_t> restrained(size, 0);
    buildLoadVector(f.context, shownLoad);
    applyRestraints(f.model, k, shownLoad, reactions, restrained);
    std::vector<double> load(size, 0.0), disp(size, 0.0);
    buildLoadVector(f.context, load);
    const RestrainedSystem system = k.system();
    RestrainedSolver solver;
    const SolveOutcome outcome = solver.solve(system, load, disp).outcome;
    if (factorEntries)
        *factorEntries = solver.factorEntries();
    if (unknowns)
        *unknowns = system.size();
    return outcome;
}

struct OrderCase {
    const char *name;
    TrussModel model;
    double fill;  // factor entries per unknown that the ordering keeps under
};

void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<OrderCase> orderCases()
{
    WarrenGirderShape warren;
    warren.jointCount = 1001;
    TrussModel random = makeWarrenGirder(warren);
    shuffleNodeNumbers(random, 7);
    TrussModel byChord = makeWarrenGirder(warren);
    numberChordByChord(byChord);
    // A girder's band holds under 6 entries per unknown (in the numbering
    // given, hundreds). The lattice, numbered row by row, is a band 60 joints
    // wide (120 per unknown): minimum degree fills under half of that.
    return {{"GirderNumberedAtRandom", random, 8.0},
            {"GirderNumberedChordByChord", byChord, 8.0},
            {"Lattice", makeBracedLattice(60, 60), 60.0}};
}

class EliminationOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EliminationOrderTest, KeepsTheFactorSmall)
{
    double factor = 0;
    int unknowns = 0;
    ASSERT_EQ(solveModel(GetParam().model, &factor, &unknowns), SolveOutcome::solved);
    EXPECT_GE(factor, unknowns);
    EXPECT_LT(factor, GetParam().fill * unknowns) << factor << " entries for " << unknowns;
}

INSTANTIATE_TEST_SUITE_P(Numberings, EliminationOrderTest, ::testing::ValuesIn(orderCases()),
                         [](const auto &test) { return std::string(test.param.name); });

// A quadrilateral under a triangle, its members A = 1e12 mm2 (50 000 000
// kN/mm), braced against sway by one member of 10 mm2: the sway's pivot, about
// 0.26 kN/mm, clears 0.0001 kN/mm but not 1e-10 of the frame's stiffness, so
// the frame is as good as a mechanism. Braced by a member of 1e7 mm2 it
// stands.
TrussModel braceFrame(float braceArea)
{
    const float frame = 1e12f;
    return makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {4, 3}, {0, 3}, {2, 5, 0, -10}},
                     {{1, 2, 200, frame},
                      {2, 3, 200, frame},
                      {1, 4, 200, frame},
                      {3, 4, 200, frame},
                      {3, 5, 200, frame},
                      {4, 5, 200, frame},
                      {1, 3, 200, braceArea}});
}

TEST(PivotTolerance, RefusesAFrameBracedByAFarWeakerMember)
{
    EXPECT_EQ(solveModel(braceFrame(10)), SolveOutcome::pivotTooSmall);
    EXPECT_EQ(solveModel(braceFrame(1e7f)), SolveOutcome::solved);

    TrussFixture f(braceFrame(10));
    AnalysisArrays arrays;
    EXPECT_EQ(analyseTrussOutcome(f.context, arrays), AnalysisOutcome::unstable);
    ASSERT_EQ(f.told.recorded.size(), 1u);
    EXPECT_EQ(f.told.recorded[0].text.find("Failed Check 2\nJoint "),
              std::string("Structure is unstable - Aborting analysis\n").size())
        << f.told.recorded[0].text;
}

TEST(PivotTolerance, FindsAMechanismInADenseFactor)
{
    // A joint hung midway between two lattice joints by two members in one
    // line at 45 degrees: both its diagonal entries are large, yet it moves
    // freely across the line. The lattice's factor is dense (supernodal),
    // and the sway must show among its pivots.
    TrussModel lattice = makeBracedLattice(60, 60);
    const int n = lattice.nodeCount + 1, m = lattice.memberCount + 1;
    TrussModel hung = lattice;
    hung.nodeCount = static_cast<std::int16_t>(n);
    hung.memberCount = static_cast<std::int16_t>(m + 1);
    hung.resetTables();
    for (int r = 1; r < n; ++r)
        for (int c = 0; c < nodeColumnCount; ++c)
            hung.nodes(r, c) = lattice.nodes(r, c);
    for (int r = 1; r < m; ++r)
        for (int c = 0; c < memberColumnCount; ++c)
            hung.members(r, c) = lattice.members(r, c);
    // Joint (c, r) of the lattice is r x 60 + c + 1: (5, 5) and (6, 6).
    const int low = 5 * 60 + 6, high = 6 * 60 + 7;
    hung.nodes(n, NODE_X) = (lattice.nodes(low, NODE_X) + lattice.nodes(high, NODE_X)) / 2;
    hung.nodes(n, NODE_Y) = (lattice.nodes(low, NODE_Y) + lattice.nodes(high, NODE_Y)) / 2;
    for (const auto &[row, other] : {std::pair{m, low}, std::pair{m + 1, high}}) {
        hung.members(row, MEMBER_NODE_I) = static_cast<float>(other);
        hung.members(row, MEMBER_NODE_J) = static_cast<float>(n);
        hung.members(row, MEMBER_E) = 200;
        hung.members(row, MEMBER_A) = 2000;
    }
    ASSERT_EQ(solveModel(lattice), SolveOutcome::solved);
    EXPECT_EQ(solveModel(hung), SolveOutcome::pivotTooSmall);
}

}  // namespace
}  // namespace kelvane::testing
