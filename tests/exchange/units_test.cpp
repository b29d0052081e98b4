// SPDX-License-Identifier: GPL-3.0-or-later
// A model typed in kip and ft is the model typed in kN and m: the grids keep
// the model's units, the analysis is the same, and every table written in
// US units carries them in its headings and numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/calcs.h"
#include "analysis/report.h"
#include "analysis/resultgrids.h"
#include "exchange/modeltables.h"
#include "exchange/tableformats.h"
#include "model/editing.h"
#include "model/gridops.h"
#include "model/numbertext.h"
#include "model/quantities.h"
#include "model/units.h"

namespace kelvane {
namespace {

// A roof truss of two 20 ft panels and 10 ft rise, typed row by row in the
// given units: joints x, y, Fx, Fy, support; members i, j, E, A, PS.
struct Typed {
    std::vector<std::vector<std::string>> joints;
    std::vector<std::vector<std::string>> members;
};

const Typed inKipFeet{
    {{"0", "0", "0", "0", "3"},
     {"20", "0", "0", "-12.5", "0"},
     {"40", "0", "0", "0", "1"},
     {"20", "10", "2.5", "-10", "0"}},
    {{"1", "2", "29000", "4", "0"},
     {"2", "3", "29000", "4", "0"},
     {"1", "4", "29000", "6.5", "0"},
     {"4", "3", "29000", "6.5", "0"},
     {"2", "4", "29000", "2.25", "1.5"}},
};

// The same numbers converted by hand to kN, m, kN/mm2 and mm2.
const Typed inKiloNewtonMetres{
    {{"0", "0", "0", "0", "3"},
     {"6.096", "0", "0", "-55.60277019075625", "0"},
     {"12.192", "0", "0", "0", "1"},
     {"6.096", "3.048", "11.12055403815125", "-44.482216152605", "0"}},
    {{"1", "2", "199.9479615", "2580.64", "0"},
     {"2", "3", "199.9479615", "2580.64", "0"},
     {"1", "4", "199.9479615", "4193.54", "0"},
     {"4", "3", "199.9479615", "4193.54", "0"},
     {"2", "4", "199.9479615", "1451.61", "6.67233242289075"}},
};

// Typed through the grids as the desktop takes it: each number read in the
// unit shown and kept as text in the model's units.
TrussModel typedModel(const Typed &typed, const Units &units)
{
    Grid joints, members, jointResults, memberResults;
    initGrids(joints, members, jointResults, memberResults, 20);
    for (std::size_t r = 0; r < typed.joints.size(); ++r)
        for (std::size_t c = 0; c < typed.joints[r].size(); ++c) {
            const int column = static_cast<int>(c) + 1;
            const std::optional<Quantity> quantity = dataGridQuantity(false, column);
            const std::string &text = typed.joints[r][c];
            joints.setText(static_cast<int>(r) + 1, column,
                           quantity ? cellStored(units, *quantity, text) : text);
        }
    for (std::size_t r = 0; r < typed.members.size(); ++r)
        for (std::size_t c = 0; c < typed.members[r].size(); ++c) {
            const int column = static_cast<int>(c) + 1;
            const std::optional<Quantity> quantity = dataGridQuantity(true, column);
            const std::string &text = typed.members[r][c];
            members.setText(static_cast<int>(r) + 1, column,
                            quantity ? cellStored(units, *quantity, text) : text);
        }
    TrussModel model;
    gridsToModel(joints, members, model);
    return model;
}

struct Analysed {
    TrussModel model;
    AnalysisArrays arrays;
};

Analysed analysed(const Typed &typed, const Units &units)
{
    Analysed result{typedModel(typed, units), {}};
    AnalysisContext context{result.model, {}};
    EXPECT_TRUE(analyseTruss(context, result.arrays));
    return result;
}

double relativeGap(double a, double b)
{
    const double scale = std::max({std::fabs(a), std::fabs(b), 1e-3});
    return std::fabs(a - b) / scale;
}

TEST(UnitsAnalysisTest, KipAndFeetGiveTheAnalysisOfKiloNewtonsAndMetres)
{
    const Analysed us = analysed(inKipFeet, Units::ofSystem(UnitSystem::usCustomary));
    const Analysed si = analysed(inKiloNewtonMetres, Units());
    ASSERT_EQ(us.model.nodeCount, 4);
    ASSERT_EQ(us.model.memberCount, 5);
    // The stored model agrees to the last digit or two of a float.
    for (int n = 1; n <= 4; ++n)
        for (int c : {NODE_X, NODE_Y, NODE_FX, NODE_FY, NODE_SUPPORT})
            EXPECT_LT(relativeGap(us.model.nodes(n, c), si.model.nodes(n, c)), 3e-7) << n << c;
    for (int m = 1; m <= 5; ++m) {
        for (int c : {MEMBER_NODE_I, MEMBER_NODE_J, MEMBER_E, MEMBER_A, MEMBER_PS})
            EXPECT_LT(relativeGap(us.model.members(m, c), si.model.members(m, c)), 3e-7);
        EXPECT_LT(relativeGap(us.model.members(m, MEMBER_FORCE), si.model.members(m, MEMBER_FORCE)),
                  1e-5);
    }
    for (std::size_t d = 1; d < us.arrays.jointDisp.size(); ++d) {
        EXPECT_LT(relativeGap(us.arrays.jointDisp[d], si.arrays.jointDisp[d]), 1e-5) << d;
        EXPECT_LT(relativeGap(us.arrays.reactions[d], si.arrays.reactions[d]), 1e-5) << d;
    }
}

TEST(UnitsAnalysisTest, TablesInUsUnitsCarryTheirUnits)
{
    const Units us = Units::ofSystem(UnitSystem::usCustomary);
    Analysed result = analysed(inKipFeet, us);
    AnalysisContext context{result.model, {}};

    // Vertical reactions: the joint at x = 40 ft takes 12.5 x 20 / 40 plus
    // 10 x 20 / 40 plus the 2.5 kip at 10 ft high, 2.5 x 10 / 40.
    const DataTable joints = jointResultsTable(result.model, result.arrays, us);
    EXPECT_EQ(joints.columns[1].heading, "Def x (in)");
    EXPECT_EQ(joints.columns[4].heading, "ForceY (kip)");
    EXPECT_EQ(joints.columns[4].unit, "kip");
    EXPECT_NEAR(std::get<float>(joints.rows[2][4]), 11.875, 1e-4);

    std::ostringstream tsv;
    writeResults(tsv, context, result.arrays, false, us);
    EXPECT_EQ(tsv.str().substr(0, tsv.str().find('\n')),
              "JOINTS\tDef x (in)\tDef y (in)\tForceX (kip)\tForceY (kip)");
    EXPECT_NE(tsv.str().find("MEMBERS\tForce (kip)\tT or C\ts (ksi)\tdL (in)\n"),
              std::string::npos);

    const DataTable model = membersTable(result.model, us);
    EXPECT_EQ(model.columns[3].heading, "E (ksi)");
    EXPECT_EQ(model.columns[6].heading, "Length (ft)");
    EXPECT_NEAR(std::get<float>(model.rows[0][3]), 29000.0f, 0.01f);
    EXPECT_NEAR(std::get<float>(model.rows[0][6]), 20.0f, 1e-5f);

    Grid jointsGrid, membersGrid, jointResults, memberResults;
    initGrids(jointsGrid, membersGrid, jointResults, memberResults, 20);
    resultGrids(context, result.arrays, jointResults, memberResults, us);
    EXPECT_EQ(jointResults.text(0, 3), "ForceX (kip)");
    EXPECT_EQ(jointResults.text(3, 4), formatPicture(11.875, "#.#"));
    EXPECT_EQ(memberResults.text(0, 3), "s (ksi)");
}

TEST(UnitsAnalysisTest, TheModelsUnitsWriteTheTablesAsBefore)
{
    Analysed result = analysed(inKiloNewtonMetres, Units());
    AnalysisContext context{result.model, {}};
    std::ostringstream before, after;
    writeResults(before, context, result.arrays, true);
    writeResults(after, context, result.arrays, true,
                 Units::ofSystem(UnitSystem::siKiloNewtonMetre));
    EXPECT_EQ(before.str(), after.str());
    EXPECT_EQ(before.str().substr(0, before.str().find('\n')),
              "JOINTS\tDef x (mm)\tDef y (mm)\tForceX (kN)\tForceY (kN)");
}

}  // namespace
}  // namespace kelvane
