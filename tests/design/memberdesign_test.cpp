// SPDX-License-Identifier: GPL-3.0-or-later
// The design of a whole truss: the governing combination per member, the
// members left unchecked and the refusals that name the member.

#include <gtest/gtest.h>

#include <cmath>

#include "design/memberdesign.h"
#include "shippedlibrary.h"

using namespace kelvane;
using namespace kelvane::design;
using kelvane::design::test::shippedLibrary;

namespace {

// A small girder: bottom chord 1-2-3 (3 m bays), top node 4 over node 2 at
// 2 m; members 1-2 and 2-3 the chord, 1-4 and 4-3 the rafters, 2-4 the post.
TrussModel smallGirder()
{
    TrussModel model;
    model.nodeCount = 4;
    model.memberCount = 5;
    model.resetTables();
    const float xy[][2] = {{0, 0}, {3, 0}, {6, 0}, {3, 2}};
    for (int n = 1; n <= 4; ++n) {
        model.nodes(n, NODE_X) = xy[n - 1][0];
        model.nodes(n, NODE_Y) = xy[n - 1][1];
    }
    const int ends[][2] = {{1, 2}, {2, 3}, {1, 4}, {4, 3}, {2, 4}};
    for (int m = 1; m <= 5; ++m) {
        model.members(m, MEMBER_NODE_I) = float(ends[m - 1][0]);
        model.members(m, MEMBER_NODE_J) = float(ends[m - 1][1]);
    }
    return model;
}

}  // namespace

TEST(MemberDesign, TheGoverningCombinationPerMember)
{
    const TrussModel model = smallGirder();
    std::vector<MemberAssignment> assign(6, {"CHS 88.9x5", "S355", 1.0});
    assign[5] = {};  // the post has no section: not checked
    // ULS 1 gives more tension in the chord; ULS 2 puts the rafters in more
    // compression. In compression a smaller force can govern over a larger
    // tension: member 2 is checked in compression under ULS 2.
    const std::vector<CombinationForces> combinations = {
        {"ULS 1", {0, 300, 300, -150, -150, 10}},
        {"ULS 2", {0, 200, -180, -200, -120, 5}},
    };
    const DesignOutcome outcome =
        designMembers(model, shippedLibrary(), assign, combinations, DesignRules{});
    ASSERT_EQ(outcome.members.size(), 5u);
    EXPECT_TRUE(outcome.messages.empty());

    const MemberDesign &chord = outcome.members[0];
    ASSERT_TRUE(chord.checked) << chord.refusal;
    EXPECT_EQ(chord.governing, 0);
    EXPECT_EQ(chord.force, 300);
    EXPECT_TRUE(chord.check.tension);
    EXPECT_DOUBLE_EQ(chord.utilisation, 300 / chord.check.resistance);

    const MemberDesign &second = outcome.members[1];
    EXPECT_EQ(second.governing, 1);
    EXPECT_EQ(second.force, -180);
    EXPECT_FALSE(second.check.tension);
    EXPECT_GT(second.utilisation, 300 / chord.check.resistance);

    // Rafter 1-4 is 3.606 m long, the same as 4-3: ULS 2's 200 kN governs both
    // ways round, and the larger rafter force is the girder's worst.
    EXPECT_EQ(outcome.members[2].governing, 1);
    EXPECT_EQ(outcome.members[3].governing, 0);
    EXPECT_NEAR(outcome.members[2].check.length, 1000 * std::hypot(3.0, 2.0), 1e-3);
    EXPECT_EQ(outcome.governingMember, 3);
    EXPECT_DOUBLE_EQ(outcome.largestUtilisation, outcome.members[2].utilisation);

    EXPECT_FALSE(outcome.members[4].checked);
    EXPECT_TRUE(outcome.members[4].refusal.empty());
    int over = 0;
    for (const MemberDesign &d : outcome.members)
        over += d.checked && d.utilisation > 1.0;
    EXPECT_EQ(outcome.membersOverOne, over);
}

TEST(MemberDesign, RefusalsNameTheMember)
{
    const TrussModel model = smallGirder();
    const std::vector<MemberAssignment> assign = {
        {},
        {"SHS 100x100x7", "S355", 1.0},
        {"SHS 100x100x5", "", 1.0},
        {"SHS 100x100x5", "S999", 1.0},
        {"SHS 100x100x5", "S355", 0.0},
        {"CHS 508x6.3", "S355", 1.0},
    };
    const std::vector<CombinationForces> combinations = {
        {"ULS 1", {0, -10, -10, -10, -10, -10}},
        {"short", {0, 1, 2}},
    };
    const DesignOutcome outcome =
        designMembers(model, shippedLibrary(), assign, combinations, DesignRules{});
    const std::vector<std::string> refusals = {
        "Member 1: there is no section \"SHS 100x100x7\" in the library",
        "Member 2 has a section but no material",
        "Member 3: there is no material \"S999\" in the library",
        "Member 4: the buckling length factor must be above 0",
        std::string("Member 5: section \"CHS 508x6.3\" is class 4 in compression ") +
            "(d/t = 80.6 > 59.6); class 4 sections are not checked",
    };
    for (std::size_t m = 0; m < refusals.size(); ++m) {
        EXPECT_FALSE(outcome.members[m].checked);
        EXPECT_EQ(outcome.members[m].refusal, refusals[m]);
    }
    EXPECT_EQ(outcome.governingMember, 0);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0],
              "Combination \"short\" has forces for 2 members, the model has 5");
}
