// SPDX-License-Identifier: GPL-3.0-or-later
// A second member between two joints already joined: found in the model and
// the grid, refused by the mouse's AddMember and by a typed node number; and
// the mouse's members taking the board's E and A.

#include "model/memberpairs.h"

#include <gtest/gtest.h>

#include "gridfixture.h"
#include "model/boardops.h"
#include "model/gridops.h"
#include "scriptedmessenger.h"

namespace kelvane {
namespace {

using testing::Cells;
using testing::dataCells;
using testing::makeGrid;

TEST(MemberPairs, AMemberIsFoundEitherWayRoundAndOnlyBetweenRealNodes)
{
    Grid joints = makeGrid(jointsTag, {{"0", "0"}, {"1", "0"}, {"2", "0"}});
    Grid members = makeGrid(membersTag, {{"1", "2"}, {"3", "2"}, {"x", "1"}});
    TrussModel model;
    gridsToModel(joints, members, model);
    struct Case {
        int i, j, member;
    } cases[] = {{1, 2, 1}, {2, 1, 1}, {2, 3, 2}, {3, 2, 2}, {1, 3, 0}, {0, 0, 0}, {-1, 2, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(memberBetween(model, c.i, c.j), c.member) << c.i << "-" << c.j;
        EXPECT_EQ(gridMemberBetween(members, c.i, c.j, 0), c.member) << c.i << "-" << c.j;
    }
    EXPECT_EQ(gridMemberBetween(members, 2, 1, 1), 0);  // its own row is skipped
}

// Three joints on a line, member 1 from 1 to 2, an empty row below it.
struct DrawnMember {
    DrawnMember()
    {
        joints = makeGrid(jointsTag, {{"0", "0"}, {"1", "0"}, {"2", "0"}});
        members = makeGrid(membersTag, {{"1", "2", "200", "1000"}, {}});
        gridsToModel(joints, members, model);
    }
    EditContext context() { return {joints, members, model, options, messenger, {}}; }

    Grid joints, members;
    TrussModel model;
    Options options;
    testing::ScriptedMessenger messenger;
};

TEST(DrawnMembers, TakeTheBoardsEAndAWhenTheyAreValidNumbers)
{
    struct Case {
        const char *e, *a, *wantE, *wantA;
    } cases[] = {
        {"210", "2500", "210", "2500"}, {"205.5", "", "205.5", ""},
        {"abc", "800", "", "800"},      {"0", "-5", "", ""},
        {" 70 ", "1e3", "70", "1000"},
    };
    for (const Case &c : cases) {
        DrawnMember f;
        auto ctx = f.context();
        ASSERT_EQ(AddMember(ctx, 2, 3, MemberProperties{c.e, c.a}), 2) << c.e;
        EXPECT_EQ(f.members.text(2, 3), c.wantE) << c.e;
        EXPECT_EQ(f.members.text(2, 4), c.wantA) << c.a;
        EXPECT_TRUE(f.messenger.recorded.empty());
    }
}

TEST(DrawnMembers, ASecondMemberBetweenTheSameNodesIsRefusedWithAMessage)
{
    DrawnMember f;
    auto &members = f.members;
    auto &model = f.model;
    auto &messenger = f.messenger;
    auto ctx = f.context();
    EXPECT_EQ(AddMember(ctx, 2, 1, MemberProperties{"200", "1000"}), 0);
    EXPECT_EQ(model.memberCount, 1);
    EXPECT_EQ(dataCells(members)[1], (std::vector<std::string>{"", "", "", "", ""}));
    ASSERT_EQ(messenger.recorded.size(), 1u);
    EXPECT_EQ(messenger.recorded[0].text, "Nodes 2 and 1 are already joined by member 1.\n"
                                          "A second member between them is not added.");
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Information);
}

TEST(TypedMembers, ANodeNumberThatDuplicatesAMemberLeavesTheCellAsItWas)
{
    testing::ScriptedMessenger messenger;
    Grid members = makeGrid(membersTag, {{"1", "2"}, {"2", "3"}});
    commitCellText(members, 2, 2, "1", messenger);  // 2-1 repeats member 1
    EXPECT_EQ(members.text(2, 2), "3");
    ASSERT_EQ(messenger.recorded.size(), 1u);
    EXPECT_EQ(messenger.recorded[0].text, "Nodes 2 and 1 are already joined by member 1.\n"
                                          "Entry (2,2) is left as it was.");
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Warning);

    commitCellText(members, 2, 2, "4", messenger);  // a new pair is taken
    EXPECT_EQ(members.text(2, 2), "4");
    commitCellText(members, 1, 1, "1", messenger);  // the row's own pair again
    EXPECT_EQ(members.text(1, 1), "1");
    // The joints grid knows no members.
    Grid jointGrid = makeGrid(jointsTag, {{"1", "2"}, {"2", "3"}});
    commitCellText(jointGrid, 2, 2, "1", messenger);
    EXPECT_EQ(jointGrid.text(2, 2), "1");
    EXPECT_EQ(messenger.recorded.size(), 1u);
}

}  // namespace
}  // namespace kelvane
