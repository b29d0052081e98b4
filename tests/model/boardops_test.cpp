// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/boardops.h"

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

class Board : public ::testing::Test {
protected:
    Board()
    {
        joints = makeGrid(jointsTag, {{"5", "5"}, {}});
        members = makeGrid(membersTag, {{"1", "2"}, {}});
        gridsToModel(joints, members, model);
    }

    EditContext context()
    {
        EditHooks hooks;
        hooks.endAnalysis = [this](bool redraw) { log.push_back(redraw ? "end+draw" : "end"); };
        hooks.redraw = [this] { log.push_back("redraw"); };
        return {joints, members, model, options, messenger, hooks};
    }

    // x, y of rows 1..last as text.
    Cells coordinates() const
    {
        Cells cells;
        for (int r = 1; r < joints.rows(); ++r)
            cells.push_back({joints.text(r, 1), joints.text(r, 2)});
        return cells;
    }

    Grid joints;
    Grid members;
    TrussModel model;
    Options options;
    testing::ScriptedMessenger messenger;
    std::vector<std::string> log;
};

TEST_F(Board, ApplyToListGrowsTheGridToTheLargestNumber)
{
    members.setRows(21);
    model.analysisDone = true;
    auto ctx = context();
    ASSERT_TRUE(applyToList(ctx, "1,2,4-7,59", members, "200", "1000", 3, 4));

    EXPECT_EQ(members.rows(), 60);
    const auto numbers = rowNumbers(members);
    for (int r = 1; r <= 59; ++r)
        EXPECT_EQ(numbers[static_cast<std::size_t>(r - 1)], std::to_string(r));
    for (int r : {1, 2, 4, 5, 6, 7, 59}) {
        EXPECT_EQ(members.text(r, 3), "200") << r;
        EXPECT_EQ(members.text(r, 4), "1000") << r;
    }
    for (int r : {3, 8, 58})
        EXPECT_EQ(members.text(r, 3), "") << r;
    EXPECT_EQ(members.text(1, 1), "1");  // other columns untouched
    EXPECT_EQ(model.members(1, MEMBER_E), 200.0f);
    EXPECT_TRUE(model.analysisDone);  // the results display stays
    EXPECT_EQ(log, (std::vector<std::string>{"redraw"}));
}

TEST_F(Board, ApplyToListWritesValuesAsTypedAndGrowsByOneAtTheRowCount)
{
    auto ctx = context();
    ASSERT_TRUE(applyToList(ctx, "3", joints, "0.50", "-x", 3, 4));
    EXPECT_EQ(joints.rows(), 4);
    EXPECT_EQ(rowNumbers(joints), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(joints.text(3, 3), "0.50");
    EXPECT_EQ(joints.text(3, 4), "-x");
}

TEST_F(Board, RejectedListChangesNothing)
{
    auto ctx = context();
    for (const char *list : {"1,,2", "0", "0-2"})
        EXPECT_FALSE(applyToList(ctx, list, joints, "9", "9", 3, 4)) << list;
    EXPECT_EQ(dataCells(joints), (Cells{{"5", "5", "", "", ""}, {"", "", "", "", ""}}));
    EXPECT_EQ(joints.text(0, 3), "h3");
    EXPECT_EQ(messenger.recorded.size(), 3u);
    EXPECT_TRUE(log.empty());
}

TEST_F(Board, NodeLineOfElevenNodesFollowsTheExistingNodes)
{
    model.analysisDone = true;
    auto ctx = context();
    EXPECT_EQ(generateNodeLine(ctx, {"11", "0", "0", "10", "0"}), 11);

    EXPECT_EQ(model.nodeCount, 12);
    EXPECT_EQ(joints.rows(), 13);
    EXPECT_EQ(joints.text(1, 1), "5");
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(joints.text(i + 2, 0), std::to_string(i + 2));
        EXPECT_EQ(model.nodes(i + 2, NODE_X), static_cast<float>(i));
        EXPECT_EQ(model.nodes(i + 2, NODE_Y), 0.0f);
    }
    EXPECT_FALSE(model.analysisDone);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "redraw"}));
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(Board, NodeLineFollowsRowsTypedSinceTheLastRebuild)
{
    // Row 2 typed into the grid; the tables still know one node only.
    joints.setText(2, 1, "7");
    joints.setText(2, 2, "8");
    ASSERT_EQ(model.nodeCount, 1);
    auto ctx = context();
    EXPECT_EQ(generateNodeLine(ctx, {"2", "0", "0", "1", "0"}), 2);
    EXPECT_EQ(coordinates(), (Cells{{"5", "5"}, {"7", "8"}, {"0", "0"}, {"1", "0"}}));
    EXPECT_EQ(model.nodeCount, 4);
}

TEST_F(Board, NodeLineSpacingIsComputedInDoublePrecision)
{
    auto ctx = context();
    generateNodeLine(ctx, {"4", "0", "1", "1", "0"});
    EXPECT_EQ(coordinates(), (Cells{{"5", "5"},
                                    {"0", "1"},
                                    {"0.3333333", "0.6666667"},
                                    {"0.6666667", "0.3333333"},
                                    {"1", "0"}}));
}

TEST_F(Board, NodeLineCountsBelowTwoPlaceOneNode)
{
    const char *const counts[] = {"1", "0", "-3", " 1 "};
    for (const char *count : counts) {
        joints = makeGrid(jointsTag, {{"5", "5"}});
        gridsToModel(joints, members, model);
        auto ctx = context();
        EXPECT_EQ(generateNodeLine(ctx, {count, "2.5", "-1", "10", "0"}), 1) << count;
        EXPECT_EQ(coordinates(), (Cells{{"5", "5"}, {"2.5", "-1"}})) << count;
        EXPECT_TRUE(messenger.recorded.empty()) << count;
    }
}

TEST_F(Board, NodeLineWithABadCountStillPlacesTheStartNode)
{
    for (const char *count : {"abc", "", "40000", "2.5e5"}) {
        messenger.clear();
        joints = makeGrid(jointsTag, {{"5", "5"}});
        gridsToModel(joints, members, model);
        auto ctx = context();
        EXPECT_EQ(generateNodeLine(ctx, {count, "1", "2", "3", "4"}), 1) << count;
        EXPECT_EQ(
            messenger.texts(),
            (std::vector<std::string>{"Please enter a positive integer for the number of nodes"}))
            << count;
        EXPECT_EQ(coordinates(), (Cells{{"5", "5"}, {"1", "2"}})) << count;
    }
}

TEST_F(Board, NodeLineWithABadCoordinateAddsNothing)
{
    for (const char *bad : {"x", "", "1e39", "-3.5e38"}) {
        messenger.clear();
        auto ctx = context();
        EXPECT_EQ(generateNodeLine(ctx, {"3", "0", "0", bad, "0"}), 0) << bad;
        EXPECT_EQ(
            messenger.texts(),
            (std::vector<std::string>{" Please enter numeric data for coordinates of node line"}))
            << bad;
        EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Information);
    }
    EXPECT_EQ(model.nodeCount, 1);
    EXPECT_EQ(joints.rows(), 3);
    EXPECT_TRUE(log.empty());  // the analysis is not ended either
}

TEST_F(Board, AddNodeAndMemberAppendRowsAndKeepTablesInStep)
{
    auto ctx = context();
    EXPECT_EQ(addNode(ctx, 0.1f, -4.371139e-07f), 2);
    EXPECT_EQ(addNode(ctx, 3.0f, 4.0f), 3);  // the grid had rows 1..2: one row added
    EXPECT_EQ(joints.rows(), 4);
    EXPECT_EQ(coordinates(), (Cells{{"5", "5"}, {"0.1", "-4.371139e-07"}, {"3", "4"}}));
    EXPECT_EQ(joints.text(3, 0), "3");
    EXPECT_EQ(model.nodeCount, 3);
    EXPECT_EQ(model.nodes.lastRow(), 3);
    EXPECT_EQ(model.nodes(1, NODE_X), 5.0f);  // earlier rows kept until the rebuild

    EXPECT_EQ(AddMember(ctx, 2, 3), 2);
    EXPECT_EQ(members.text(2, 1), "2");
    EXPECT_EQ(members.text(2, 2), "3");
    EXPECT_EQ(model.members.lastRow(), 2);
    EXPECT_TRUE(log.empty());  // neither rebuilds nor redraws

    model.nodeCount = 32767;
    EXPECT_EQ(addNode(ctx, 1.0f, 1.0f), 0);
    EXPECT_EQ(model.nodeCount, 32767);
}

TEST(UpDownTracker, DirectionFromThePreviousValue)
{
    UpDownTracker first;
    EXPECT_TRUE(first.changedTo(501));  // previous 0 counts as 500
    UpDownTracker tracker;
    EXPECT_FALSE(tracker.changedTo(499));
    EXPECT_TRUE(tracker.changedTo(500));
    EXPECT_FALSE(tracker.changedTo(499));
    EXPECT_FALSE(tracker.changedTo(0));
    EXPECT_FALSE(tracker.changedTo(1));  // a previous 0 again counts as 500
}

TEST(ScaleSteppers, LimitsAndLabels)
{
    struct Case {
        const char *name;
        bool loads;
        float scale;
        bool up;
        float expected;
        const char *label;
    };
    const Case cases[] = {
        {"DeflectionUpFromOne", false, 1.0f, true, 10.0f, "10 mm/mm"},
        {"DeflectionUp", false, 100.0f, true, 110.0f, "110 mm/mm"},
        {"DeflectionUpAtTop", false, 5000.0f, true, 5000.0f, "5000 mm/mm"},
        {"DeflectionUpNearTop", false, 4995.0f, true, 5000.0f, "5000 mm/mm"},
        {"DeflectionDownFromTen", false, 10.0f, false, 1.0f, "1 mm/mm"},
        {"DeflectionDownFromOne", false, 1.0f, false, 1.0f, "1 mm/mm"},
        {"DeflectionDown", false, 100.0f, false, 90.0f, "90 mm/mm"},
        {"LoadsUpFromTen", true, 10.0f, true, 12.5f, "12.5 kN/m"},
        {"LoadsDown", true, 12.5f, false, 10.0f, "10.0 kN/m"},
        {"LoadsUpAtTop", true, 4500.0f, true, 5000.0f, "5000.0 kN/m"},
        {"LoadsDownAtBottom", true, 1.1f, false, 1.0f, "1.0 kN/m"},
    };
    for (const auto &c : cases) {
        const ScaleStep step =
            c.loads ? stepLoadsScale(c.scale, c.up) : stepDeflectionScale(c.scale, c.up);
        EXPECT_EQ(step.scale, c.expected) << c.name;
        EXPECT_EQ(step.label, c.label) << c.name;
    }
    EXPECT_EQ(deflectionScaleLabel(100.0f), "100 mm/mm");
    EXPECT_EQ(loadsScaleLabel(10.0f), "10.0 kN/m");
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

// 32,765 nodes leave room for two more: a line of three is refused whole, so
// its end point is never dropped, and a line of two fits.
TEST(NodeLineLimit, ALineThatDoesNotFitIsRefusedWhole)
{
    Grid joints(32766 + 1, 6);
    joints.setTag(jointsTag);
    for (int r = 1; r <= 32765; ++r)
        joints.setText(r, 1, "1");
    Grid members(2, 6);
    members.setTag(membersTag);
    TrussModel model;
    Options options;
    testing::ScriptedMessenger messenger;
    EditContext context{joints, members, model, options, messenger, {}};
    EXPECT_EQ(generateNodeLine(context, {"3", "0", "0", "2", "0"}), 0);
    EXPECT_EQ(model.nodeCount, 32765);
    ASSERT_EQ(messenger.recorded.size(), 1u);
    EXPECT_NE(messenger.recorded[0].text.find("does not fit"), std::string::npos);
    EXPECT_EQ(generateNodeLine(context, {"2", "0", "0", "2", "0"}), 2);
    EXPECT_EQ(model.nodeCount, 32767);
}

}  // namespace
}  // namespace kelvane
