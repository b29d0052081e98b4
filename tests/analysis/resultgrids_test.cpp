// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/resultgrids.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

std::vector<std::string> rowText(const Grid &grid, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < grid.cols(); ++c)
        cells.push_back(grid.text(row, c));
    return cells;
}

// Three joints and two members with results written by hand.
class ResultGrids : public ::testing::Test {
protected:
    ResultGrids()
    {
        model.nodeCount = 3;
        model.memberCount = 2;
        model.resetTables();
        setMember(1, 10.0f, 200.0f, 1000.0f, 2000.0f);  // kN, kN/mm2, mm2, mm
        setMember(2, -5.0f, 200.0f, 1000.0f, 1000.0f);
        arrays.dofCount = 6;
        arrays.jointDisp = {0.0f, 0.0f, 0.0f, 3.456f, -2.0f, -0.004f, -0.126f};  // mm
        arrays.reactions = {0.0f, 10.0f, -4.96f, 0.0f, 0.0f, -0.04f, 0.0f};      // kN
        jointResults.setRows(2);
        memberResults.setRows(9);
        jointResults.setCols(5);
        memberResults.setCols(5);
    }

    void setMember(int m, float force, float e, float a, float length)
    {
        model.members(m, MEMBER_NODE_I) = 1.0f;
        model.members(m, MEMBER_NODE_J) = 2.0f;
        model.members(m, MEMBER_E) = e;
        model.members(m, MEMBER_A) = a;
        model.members(m, MEMBER_LENGTH) = length;
        model.members(m, MEMBER_FORCE) = force;
    }

    TrussModel model;
    AnalysisArrays arrays;
    Grid jointResults;
    Grid memberResults;
};

TEST_F(ResultGrids, WritesOneRowPerJointAndMemberWithTheirPictures)
{
    AnalysisContext context{model, {}};
    resultGrids(context, arrays, jointResults, memberResults);

    ASSERT_EQ(jointResults.rows(), 4);
    EXPECT_EQ(rowText(jointResults, 1),
              (std::vector<std::string>{"1", "0.0", "0.0", "10.", "-5."}));
    EXPECT_EQ(rowText(jointResults, 2), (std::vector<std::string>{"2", "3.46", "-2.0", ".", "."}));
    // Tiny values show no minus sign on a zero.
    EXPECT_EQ(rowText(jointResults, 3), (std::vector<std::string>{"3", "0.0", "-0.13", ".", "."}));

    ASSERT_EQ(memberResults.rows(), 3);
    EXPECT_EQ(rowText(memberResults, 1),
              (std::vector<std::string>{"1", "10.0", "T", "10.0", "0.1"}));
    EXPECT_EQ(rowText(memberResults, 2),
              (std::vector<std::string>{"2", "-5.0", "C", "-5.0", "-0.025"}));
    EXPECT_TRUE(context.messages.empty());
}

TEST_F(ResultGrids, MissingDegreesOfFreedomLeaveCellsEmpty)
{
    arrays.jointDisp.resize(4);
    arrays.reactions.clear();
    AnalysisContext context{model, {}};
    resultGrids(context, arrays, jointResults, memberResults);
    EXPECT_EQ(rowText(jointResults, 2), (std::vector<std::string>{"2", "3.46", "", "", ""}));
    EXPECT_EQ(rowText(jointResults, 3), (std::vector<std::string>{"3", "", "", "", ""}));
}

// The grids show the results of their analysis however late a row is first
// read: a later change of the model or the arrays does not reach them.
TEST_F(ResultGrids, ShowTheResultsOfTheirAnalysis)
{
    AnalysisContext context{model, {}};
    resultGrids(context, arrays, jointResults, memberResults);
    model.members(2, MEMBER_FORCE) = 7.0f;
    model.members(2, MEMBER_A) = 1.0f;
    arrays.jointDisp.assign(arrays.jointDisp.size(), 9.0f);
    arrays.reactions.clear();
    EXPECT_EQ(rowText(memberResults, 2),
              (std::vector<std::string>{"2", "-5.0", "C", "-5.0", "-0.025"}));
    EXPECT_EQ(rowText(jointResults, 2), (std::vector<std::string>{"2", "3.46", "-2.0", ".", "."}));
}

}  // namespace
}  // namespace kelvane
