// SPDX-License-Identifier: GPL-3.0-or-later
// The stiffness equations window's sparse matrix: entries summed and read
// back, restraints that clear a row and column, and a solve on it that gives
// the main analysis's results bit for bit.

#include <gtest/gtest.h>

#include "analysis/calcs.h"
#include "analysis/equationsmatrix.h"
#include "analysis/samples.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

TEST(EquationsMatrix, EntriesAreSummedAndRestraintsClearTheirRowAndColumn)
{
    EquationsMatrix k;
    k.recreate(4);
    EXPECT_EQ(k.dofCount(), 4);
    k.add(1, 3, 2.5);
    k.add(1, 3, 0.25);
    k.add(3, 1, 2.75);
    k.add(3, 3, 7);
    k.add(5, 1, 9);  // outside: ignored
    EXPECT_EQ(k.value(1, 3), 2.75);
    EXPECT_EQ(k.entry(3, 3), 7.0f);
    EXPECT_EQ(k.value(2, 2), 0.0);
    EXPECT_EQ(k.value(0, 0), 0.0);
    EXPECT_EQ(k.value(9, 1), 0.0);

    k.restrain(1);
    EXPECT_TRUE(k.isRestrained(1));
    EXPECT_FALSE(k.isRestrained(3));
    EXPECT_EQ(k.value(1, 1), 1.0);
    EXPECT_EQ(k.value(1, 3), 0.0);
    EXPECT_EQ(k.value(3, 1), 0.0);
    EXPECT_EQ(k.value(3, 3), 7.0);

    k.recreate(2);
    EXPECT_EQ(k.value(1, 1), 0.0);
    EXPECT_FALSE(k.isRestrained(1));
}

TEST(EquationsMatrix, StepByStepSolveMatchesTheMainAnalysisExactly)
{
    for (const bool shuffled : {false, true}) {
        PrattGirderShape shape;
        shape.jointCount = 41;
        TrussFixture f(makePrattGirder(shape));
        if (shuffled)
            shuffleNodeNumbers(f.model, 99);
        EquationsMatrix k;
        const int n = assembleGlobalK(f.context, k);
        std::vector<float> load(static_cast<std::size_t>(n) + 1, 0.0f), reactions = load;
        std::vector<std::int16_t> restrained(load.size(), 0);
        buildLoadVector(f.context, load);
        applyRestraints(f.model, k, load, reactions, restrained);
        std::vector<float> disp(load.size(), 0.0f);
        ASSERT_TRUE(solveEquations(f.context, k, disp, load));

        AnalysisArrays arrays;
        ASSERT_TRUE(analyseTruss(f.context, arrays));
        EXPECT_EQ(disp, arrays.jointDisp);
        EXPECT_EQ(restrained, arrays.restrained);
        EXPECT_TRUE(f.told.recorded.empty());
    }
}

TEST(EquationsMatrix, DiagonalToleranceOfCheckOne)
{
    // One free degree of freedom, 2 x, on a spring of the given stiffness.
    const struct {
        double stiffness;  // kN/mm
        bool solves;
    } cases[] = {{0.0001, true}, {0.00009, false}, {0.0, false}, {5.0, true}};
    for (const auto &c : cases) {
        TrussFixture f(makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}}, {}));
        f.model.analysisDone = true;
        EquationsMatrix k;
        assembleGlobalK(f.context, k);
        k.add(3, 3, c.stiffness);
        std::vector<float> load(5, 0.0f), reactions(5, 0.0f), disp(5, 0.0f);
        load[3] = 1;
        std::vector<std::int16_t> restrained(5, 0);
        applyRestraints(f.model, k, load, reactions, restrained);
        EXPECT_EQ(solveEquations(f.context, k, disp, load), c.solves) << c.stiffness;
        if (!c.solves) {
            EXPECT_EQ(f.told.texts(),
                      std::vector<std::string>{"Structure is unstable - Aborting analysis\n"
                                               "Failed Check 1\nJoint 2 can move in x"});
            EXPECT_FALSE(f.model.analysisDone);
        } else {
            EXPECT_FLOAT_EQ(disp[3], static_cast<float>(1.0 / c.stiffness));
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
