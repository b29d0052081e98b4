// SPDX-License-Identifier: GPL-3.0-or-later
#include "gantrix/trusscheck.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/calcs.h"

#include "gantrix/generator.h"
#include "messages/headlessmessenger.h"

namespace kelvane::gantrix {
namespace {

TrussModel triangle(double elasticModulus, double area)
{
    // One Warren panel: a 4 m tie and two rafters up to a joint 2 m above its middle.
    TrussParameters p;
    p.type = TrussType::WarrenGirder;
    p.panels = 1;
    p.span = 4.0;
    p.depth = 2.0;
    p.setAllSections(elasticModulus, area);
    TrussModel model;
    EXPECT_TRUE(generateTruss(p, model).empty());
    return model;
}

TEST(TrussCheck, ReportsTheForcesOfASolvedTruss)
{
    const TrussModel model = triangle(200.0, 1000.0);
    const TrussCheck check = checkTruss(model);
    ASSERT_TRUE(check.solved) << check.problem;
    EXPECT_TRUE(check.problem.empty());
    // 10 kN at the apex: rafters 10 / (2 sin 45) in compression, tie 5 kN in tension.
    EXPECT_NEAR(check.largestCompression, 7.0711, 1e-3);
    EXPECT_NEAR(check.largestTension, 5.0, 1e-3);
    EXPECT_NEAR(check.totalLoad, 10.0, 1e-6);
    EXPECT_GT(check.largestVerticalDeflection, 0.0);
    EXPECT_LT(check.largestVerticalDeflection, 1.0);  // mm, a stiff little truss
    EXPECT_TRUE(balances(check));
    EXPECT_EQ(model, triangle(200.0, 1000.0)) << "the model itself is left alone";
}

// The deflection reported is the sag: on a girder on a pin and a roller every
// joint right of the pin also slides along the span, which is no deflection.
TEST(TrussCheck, TheLargestDeflectionIsTheVerticalOne)
{
    TrussParameters p;
    p.type = TrussType::PrattGirder;
    p.panels = 8;
    p.span = 16.0;
    p.loadKind = LoadKind::PerMetre;
    TrussModel model;
    ASSERT_TRUE(generateTruss(p, model).empty());
    const TrussCheck check = checkTruss(model);
    ASSERT_TRUE(check.solved) << check.problem;

    class Quiet : public HeadlessMessenger {
        void message(const std::string &, MessageIcon, const std::string &) override {}
    } quiet;
    model.analysisDone = true;
    AnalysisContext context{model, {}};
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(context, arrays));
    showMessages(quiet, context);
    double sag = 0.0, movement = 0.0;  // mm
    for (int n = 1; n <= model.nodeCount; ++n) {
        sag = std::max(sag, std::abs(double{arrays.jointDisp[2 * n]}));
        movement = std::max(movement, std::hypot(double{arrays.jointDisp[2 * n - 1]},
                                                 double{arrays.jointDisp[2 * n]}));
    }
    EXPECT_EQ(check.largestVerticalDeflection, sag);
    EXPECT_GT(movement, sag * 1.001) << "the roller's slide would show";
}

TEST(TrussCheck, PassesOnKelvanesOwnRefusal)
{
    // Members of E A / L below 1e-6 kN/mm fall far below Kelvane's stability threshold.
    const TrussCheck flexible = checkTruss(triangle(0.001, 1.0));
    EXPECT_FALSE(flexible.solved);
    EXPECT_EQ(flexible.problem.rfind("Structure is unstable - Aborting analysis\nFailed Check ", 0),
              0u)
        << flexible.problem;

    const TrussCheck empty = checkTruss(TrussModel{});
    EXPECT_FALSE(empty.solved);
    EXPECT_EQ(empty.problem, "Structure is unstable - Aborting analysis\nFailed Check 0");
}

TEST(TrussCheck, BalanceAllowsATenthOfAPercent)
{
    TrussCheck check;
    check.totalLoad = 200.0;
    check.equilibriumError = 0.2;
    EXPECT_TRUE(balances(check));
    check.equilibriumError = 0.21;
    EXPECT_FALSE(balances(check));
    EXPECT_TRUE(balances(TrussCheck{}));  // no load, nothing to balance
}

}  // namespace
}  // namespace kelvane::gantrix
