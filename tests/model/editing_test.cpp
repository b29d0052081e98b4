// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/editing.h"

#include <gtest/gtest.h>

#include "gridfixture.h"
#include "model/gridops.h"
#include "scriptedmessenger.h"

namespace kelvane {
namespace {

using testing::Cells;
using testing::dataCells;
using testing::makeGrid;
using testing::rowNumbers;

// Two data grids, a model, options and a log of what the windows were asked to do.
class Editing : public ::testing::Test {
protected:
    void setGrids(const Cells &jointRows, const Cells &memberRows)
    {
        joints = makeGrid(jointsTag, jointRows);
        members = makeGrid(membersTag, memberRows);
        gridsToModel(joints, members, model);
    }

    EditContext context()
    {
        EditHooks hooks;
        hooks.endAnalysis = [this](bool redraw) { log.push_back(redraw ? "end+draw" : "end"); };
        hooks.redraw = [this] { log.push_back("redraw"); };
        hooks.highlightNode = [this](int n) { log.push_back("yellow " + std::to_string(n)); };
        hooks.drawNodeNormal = [this](int n) { log.push_back("black node " + std::to_string(n)); };
        hooks.drawMemberNormal = [this](int m) {
            log.push_back("black member " + std::to_string(m));
        };
        return {joints, members, model, options, messenger, hooks};
    }

    Grid joints;
    Grid members;
    TrussModel model;
    Options options;
    testing::ScriptedMessenger messenger;
    std::vector<std::string> log;
};

TEST_F(Editing, GridsToModelKeepsEveryRowInItsPlace)
{
    setGrids({{"0", "0", "", "", "3"},
              {"4", "0", "1.5", "-10", "1.5"},
              {"", "7"},
              {"8", "2", "", "", "abc"},
              {"", "5"}},
             {{"1", "2.5", "200", "1000", "x"}});
    // Rows run to the last one with anything in column 1; row 5 has nothing
    // there and is no node.
    EXPECT_EQ(model.nodeCount, 4);
    ASSERT_EQ(model.nodes.lastRow(), 4);
    EXPECT_EQ(model.nodes(2, NODE_X), 4.0f);
    EXPECT_EQ(model.nodes(2, NODE_FX), 1.5f);
    EXPECT_EQ(model.nodes(2, NODE_FY), -10.0f);
    EXPECT_EQ(model.nodes(2, NODE_SUPPORT), 1.5f);  // any value but 0, 1, 2 holds both ways
    // Row 3 is empty in column 1 but still node 3, at (0, 7); row 4 stays node 4.
    EXPECT_EQ(model.nodes(3, NODE_X), 0.0f);
    EXPECT_EQ(model.nodes(3, NODE_Y), 7.0f);
    EXPECT_EQ(model.nodes(4, NODE_X), 8.0f);
    EXPECT_EQ(model.nodes(4, NODE_SUPPORT), 0.0f);

    EXPECT_EQ(model.memberCount, 1);
    EXPECT_EQ(model.members(1, MEMBER_NODE_J), 2.5f);  // kept as typed, used as node 2
    EXPECT_EQ(nodeIndex(model.members(1, MEMBER_NODE_J)), 2);
    EXPECT_EQ(model.members(1, MEMBER_PS), 0.0f);  // non-numeric reads 0
    EXPECT_EQ(model.members(1, MEMBER_FORCE), 0.0f);
}

TEST_F(Editing, GridsToModelKeepsARowWhoseFirstCellIsNoFiniteNumber)
{
    // "nan" and "inf" come from a model file holding such values; 1e39 is
    // beyond the float range.
    for (const char *bad : {"nan", "inf", "-inf", "1e39", "abc"}) {
        SCOPED_TRACE(bad);
        joints = makeGrid(jointsTag, {{"0", "0"}, {bad, "3", "1e39"}, {"4", "0"}});
        members = makeGrid(membersTag, {{"1", "2", "200", "1000"}, {bad, "3"}, {"1", "3"}});
        messenger.clear();
        gridsToModel(joints, members, model, messenger);
        ASSERT_EQ(model.nodeCount, 3);
        EXPECT_EQ(model.nodes(2, NODE_X), 0.0f);
        EXPECT_EQ(model.nodes(2, NODE_Y), 3.0f);
        EXPECT_EQ(model.nodes(3, NODE_X), 4.0f);
        ASSERT_EQ(model.memberCount, 3);
        EXPECT_EQ(model.members(2, MEMBER_NODE_J), 3.0f);
        EXPECT_EQ(model.members(3, MEMBER_NODE_I), 1.0f);
        EXPECT_EQ(
            messenger.texts(),
            (std::vector<std::string>{
                std::string("Non-numeric entry found: ") + bad + ".\nEntry (2,1) set to zero",
                "Non-numeric entry found: 1e39.\nEntry (2,3) set to zero",
                std::string("Non-numeric entry found: ") + bad + ".\nEntry (2,1) set to zero"}));
        ASSERT_FALSE(messenger.recorded.empty());
        EXPECT_EQ(messenger.recorded.front().icon, MessageIcon::Warning);
        // The cells now show the 0 the tables hold, so the next rebuild is quiet.
        EXPECT_EQ(joints.text(2, 1), "0");
        EXPECT_EQ(joints.text(2, 3), "0");
        EXPECT_EQ(members.text(2, 1), "0");
        messenger.clear();
        gridsToModel(joints, members, model, messenger);
        EXPECT_TRUE(messenger.texts().empty());
        EXPECT_EQ(model.nodeCount, 3);
    }
}

TEST_F(Editing, ModelToGridsWritesFloatTextAndKeepsOneDataRow)
{
    setGrids({{"2.50", "1e1", "", "", "3"}}, {});
    joints.setRows(9);
    modelToGrids(model, joints, members);
    EXPECT_EQ(dataCells(joints), (Cells{{"2.5", "10", "0", "0", "3"}}));
    EXPECT_EQ(rowNumbers(joints), (std::vector<std::string>{"1"}));
    // No members: one empty row numbered 1 remains to type into.
    EXPECT_EQ(dataCells(members), (Cells{{"", "", "", "", ""}}));
    EXPECT_EQ(rowNumbers(members), (std::vector<std::string>{"1"}));
}

TEST_F(Editing, ClearGridEmptiesDataAndResizes)
{
    setGrids({{"1", "2"}, {"3", "4"}}, {});
    clearGrid(joints, 4);
    EXPECT_EQ(joints.rows(), 5);
    EXPECT_EQ(joints.text(0, 1), "h1");
    EXPECT_EQ(joints.text(2, 0), "2");
    EXPECT_EQ(dataCells(joints), (Cells(4, std::vector<std::string>(5))));
    clearGrid(joints, 0);
    EXPECT_EQ(joints.rows(), 2);
}

TEST_F(Editing, FindZeroRowsCountsEmptyBlankAndTextAsZero)
{
    const Grid grid = makeGrid(
        "t", {{"0", "0.0", "", " ", "abc"}, {"0", "0", "0", "0", "1e-3"}, {"-0"}, {"x", "-2"}});
    RowList list{99};
    EXPECT_EQ(findZeroRows(grid, list), 2);
    EXPECT_EQ(list, (RowList{1, 3}));
}

TEST_F(Editing, CompressKeepsTheHighestNodeAtTheOrigin)
{
    setGrids({{"0", "0"}, {"1", "0"}, {"0", "0"}, {"2", "0", "", "", "3"}, {"", ""}}, {});
    auto ctx = context();
    compressGrid(ctx, joints);
    // Node 3 is the one found at the origin; node 1 and the empty row go.
    EXPECT_EQ(dataCells(joints),
              (Cells{{"1", "0", "", "", ""}, {"0", "0", "", "", ""}, {"2", "0", "", "", "3"}}));
    EXPECT_EQ(rowNumbers(joints), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(log, (std::vector<std::string>{"yellow 3"}));
}

TEST_F(Editing, CompressKeepsASingleNodeAtTheOriginButNotOnTheMembersGrid)
{
    setGrids({{"0", "0"}, {"5", "0"}, {}}, {{"0", "0"}, {"1", "2"}});
    auto ctx = context();
    compressGrid(ctx, joints);
    EXPECT_EQ(dataCells(joints), (Cells{{"0", "0", "", "", ""}, {"5", "0", "", "", ""}}));
    compressGrid(ctx, members);  // only the joints grid keeps an origin row
    EXPECT_EQ(dataCells(members), (Cells{{"1", "2", "", "", ""}}));
}

TEST_F(Editing, CompressWithoutZeroRowsSaysSo)
{
    setGrids({{"1"}, {"2"}}, {});
    auto ctx = context();
    compressGrid(ctx, joints);
    EXPECT_EQ(messenger.texts(), (std::vector<std::string>{"No zero rows found"}));
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Information);
    EXPECT_EQ(joints.rows(), 3);
}

TEST_F(Editing, DeletingEveryRowLeavesOneEmptyRowNumberedOne)
{
    Grid grid = makeGrid("t", {{"1"}, {"2"}});
    grid.setRows(5);
    deleteGridRows(grid, {1, 2, 3, 4, 0, 7, 2});  // out-of-range and repeated rows ignored
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(1, 0), "1");
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);
}

TEST_F(Editing, DeleteNodeRemovesItsMembersAndRenumbers)
{
    setGrids(
        {{"0", "0", "", "", "3"}, {"1", "0", "", "-10"}, {"2", "0", "", "", "1"}, {"1", "1"}, {}},
        {{"1", "2", "200", "1000"},
         {"2", "3", "200", "1000"},
         {"3", "4", "200", "1000"},
         {"1", "4", "200", "1000"}});
    model.analysisDone = true;
    messenger.answerYes();
    auto ctx = context();
    deleteNode(ctx, 2);

    EXPECT_EQ(messenger.texts(),
              (std::vector<std::string>{
                  "Are you sure you want to delete node 2 and all connecting members?"}));
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Question);
    // Only node 2's row goes: the empty row after the nodes stays for typing.
    EXPECT_EQ(dataCells(joints), (Cells{{"0", "0", "", "", "3"},
                                        {"2", "0", "", "", "1"},
                                        {"1", "1", "", "", ""},
                                        {"", "", "", "", ""}}));
    EXPECT_EQ(dataCells(members),
              (Cells{{"2", "3", "200", "1000", ""}, {"1", "3", "200", "1000", ""}}));
    EXPECT_EQ(rowNumbers(members), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(model.nodeCount, 3);
    EXPECT_EQ(model.memberCount, 2);
    EXPECT_FALSE(model.analysisDone);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "redraw"}));
}

// Node 1 is an all-zero row at the origin and node 3 lies within the snap
// radius of it: deleting node 3 keeps node 1 and node 1's member.
TEST_F(Editing, DeleteNodeKeepsAnAllZeroNodeAtTheOrigin)
{
    options.snapRadius = 0.5f;
    setGrids({{"0", "0", "0", "0", "0"}, {"4", "0"}, {"0.1", "0.1"}},
             {{"1", "2", "200", "1000"}, {"2", "3", "200", "1000"}});
    messenger.answerYes();
    auto ctx = context();
    deleteNode(ctx, 3);
    EXPECT_EQ(dataCells(joints), (Cells{{"0", "0", "0", "0", "0"}, {"4", "0", "", "", ""}}));
    EXPECT_EQ(dataCells(members), (Cells{{"1", "2", "200", "1000", ""}}));
    EXPECT_EQ(model.nodeCount, 2);
    EXPECT_EQ(model.memberCount, 1);
}

TEST_F(Editing, DeleteTheOnlyNode)
{
    setGrids({{"0", "0"}}, {});
    messenger.answerYes();
    auto ctx = context();
    deleteNode(ctx, 1);
    // The blanked row goes even though it lies at the origin.
    EXPECT_EQ(dataCells(joints), (Cells{{"", "", "", "", ""}}));
    EXPECT_EQ(rowNumbers(joints), (std::vector<std::string>{"1"}));
    EXPECT_EQ(model.nodeCount, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"redraw"}));
}

TEST_F(Editing, DeleteMemberMovesLaterMembersUp)
{
    setGrids({{"0", "0"}, {"1", "0"}, {"2", "0"}}, {{"1", "2"}, {"2", "3"}, {"1", "3"}});
    messenger.answerYes();
    auto ctx = context();
    deleteMember(ctx, 1);
    EXPECT_EQ(messenger.texts(),
              (std::vector<std::string>{"Are you sure you want to delete member 1?"}));
    EXPECT_EQ(dataCells(members), (Cells{{"2", "3", "", "", ""}, {"1", "3", "", "", ""}}));
    EXPECT_EQ(model.memberCount, 2);
    EXPECT_EQ(model.nodeCount, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"redraw"}));  // no analysis was shown
}

TEST_F(Editing, AnsweringNoOnlyRedrawsInBlack)
{
    setGrids({{"0", "0"}, {"1", "0"}}, {{"1", "2"}});
    const Grid jointsBefore = joints;
    const Grid membersBefore = members;
    messenger.answerNo();
    messenger.answerNo();
    auto ctx = context();
    deleteNode(ctx, 2);
    deleteMember(ctx, 1);
    EXPECT_EQ(dataCells(joints), dataCells(jointsBefore));
    EXPECT_EQ(dataCells(members), dataCells(membersBefore));
    EXPECT_EQ(log, (std::vector<std::string>{"black node 2", "black member 1"}));
}

TEST_F(Editing, DeleteOutsideTheGridAsksNothing)
{
    setGrids({{"0", "0"}}, {{"1", "1"}});
    auto ctx = context();
    deleteNode(ctx, 0);
    deleteNode(ctx, 2);
    deleteMember(ctx, 5);
    EXPECT_TRUE(messenger.recorded.empty());  // an unscripted question would fail the test
}

struct KeyCase {
    std::int16_t key;
    bool minusAllowed;
    bool passes;
};

TEST(NumericKeyFilter, PassesDigitsPointAndBackspace)
{
    const KeyCase cases[] = {{'7', false, true},  {'.', false, true},  {'\b', false, true},
                             {'-', false, false}, {'a', false, false}, {' ', false, false},
                             {'-', true, true},   {'0', true, true},   {'e', true, false},
                             {'+', true, false},  {'\r', true, false}};
    for (const auto &c : cases) {
        std::int16_t key = c.key;
        numericKeyFilter(key, c.minusAllowed);
        EXPECT_EQ(key, c.passes ? c.key : 0) << "key " << int(c.key) << " minus " << c.minusAllowed;
    }
    std::int16_t wide = 0x263A;
    numericKeyFilter(wide, true);
    EXPECT_EQ(wide, 0);
}

}  // namespace
}  // namespace kelvane
