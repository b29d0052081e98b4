// SPDX-License-Identifier: GPL-3.0-or-later
// kelvane-solve --units: the tables in US units carry them in the headings
// and numbers, the model's units give the tables as without the option, and
// a unit it does not know is a usage error that names it.

#include <gtest/gtest.h>

#include "solverun.h"
#include <string>

namespace kelvane {
namespace {

using testing::SolveRun;

// Standard error merged into the output, as a user reads it.
SolveRun solve(const std::string &arguments)
{
    return testing::runSolve(arguments);
}

const std::string roofTruss = std::string("'") + KELVANE_EXAMPLES_DIR + "/roof-truss.kvn'";

TEST(SolveUnitsTest, UsUnitsHeadTheTables)
{
    const SolveRun run = solve("--units us " + roofTruss);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "JOINTS\tDef x (in)\tDef y (in)\tForceX (kip)\tForceY (kip)");
    EXPECT_NE(run.out.find("\nMEMBERS\tForce (kip)\tT or C\ts (ksi)\tdL (in)\n"),
              std::string::npos);

    const SolveRun csv = solve("--format csv --units=si-n-mm,force=kN " + roofTruss);
    ASSERT_EQ(csv.status, 0) << csv.out;
    EXPECT_NE(csv.out.find("Def x (mm)"), std::string::npos);
    EXPECT_NE(csv.out.find("s (MPa)"), std::string::npos);
    EXPECT_NE(csv.out.find("Force (kN)"), std::string::npos);
}

TEST(SolveUnitsTest, TheModelsUnitsChangeNothing)
{
    const SolveRun plain = solve("--precise " + roofTruss);
    const SolveRun own = solve("--precise --units si-kn-m " + roofTruss);
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(own.out, plain.out);
    EXPECT_EQ(own.status, plain.status);
}

TEST(SolveUnitsTest, AnUnknownUnitIsAUsageError)
{
    const SolveRun run = solve("--units us,force=ton " + roofTruss);
    EXPECT_EQ(run.status, 64);
    EXPECT_NE(run.out.find("option --units: unknown unit \"ton\" for force (kN, N, kip, lbf)"),
              std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace kelvane
