// SPDX-License-Identifier: GPL-3.0-or-later
// Sections by member group: each group's members take its section, material
// and buckling length factor, and their A and E follow; a bad entry is
// refused naming the group.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gantrix/groupdesign.h"

using namespace kelvane;
using namespace kelvane::gantrix;

namespace {

const design::DesignLibrary &library()
{
    static const design::DesignLibrary shipped = design::DesignLibrary::load(
        std::string(std::getenv("KELVANE_SOURCE_DIR")) + "/share/kelvane/design");
    return shipped;
}

GeneratedTruss pratt()
{
    TrussParameters p;
    p.panels = 4;
    GeneratedTruss truss;
    EXPECT_TRUE(generateTruss(p, truss).empty());
    return truss;
}

}  // namespace

TEST(GroupDesign, EachGroupTakesItsSectionAndItsMembersTheirAAndE)
{
    const GeneratedTruss truss = pratt();
    GroupSections sections;
    sections[static_cast<std::size_t>(MemberGroup::TopChord)] = "SHS 100x100x5 S355 k=0.9";
    sections[static_cast<std::size_t>(MemberGroup::Diagonal)] = "L 80x80x8 S275";
    Project project;
    ASSERT_EQ(projectWithGroupSections(truss, sections, library(), project), "");
    const float shs = static_cast<float>(library().section("SHS 100x100x5")->A);
    int top = 0, diagonals = 0;
    for (std::size_t m = 0; m < truss.memberGroups.size(); ++m) {
        const int member = static_cast<int>(m + 1);
        const MemberGroup group = truss.memberGroups[m];
        const auto found =
            std::find_if(project.design.members.begin(), project.design.members.end(),
                         [&](const SectionAssignment &a) { return a.member == member; });
        if (group == MemberGroup::TopChord) {
            ++top;
            ASSERT_NE(found, project.design.members.end());
            EXPECT_EQ(found->section, "SHS 100x100x5");
            EXPECT_EQ(found->bucklingFactor, 0.9);
            EXPECT_FLOAT_EQ(project.model.members(member, MEMBER_A), shs);
            EXPECT_FLOAT_EQ(project.model.members(member, MEMBER_E), 210.0f);
        } else if (group == MemberGroup::Diagonal) {
            ++diagonals;
            ASSERT_NE(found, project.design.members.end());
            EXPECT_EQ(found->material, "S275");
        } else {
            // No section: the group keeps the E and A it was generated with.
            EXPECT_EQ(found, project.design.members.end());
            EXPECT_FLOAT_EQ(project.model.members(member, MEMBER_A),
                            truss.model.members(member, MEMBER_A));
        }
    }
    EXPECT_GT(top, 0);
    EXPECT_GT(diagonals, 0);
}

TEST(GroupDesign, ABadEntryIsRefusedNamingItsGroup)
{
    GroupSections sections;
    sections[static_cast<std::size_t>(MemberGroup::BottomChord)] = "SHS 1x1x1 S355";
    Project project;
    project.details.title = "untouched";
    EXPECT_EQ(projectWithGroupSections(pratt(), sections, library(), project),
              "Bottom chord: There is no section \"SHS 1x1x1\" in the library");
    EXPECT_EQ(project.details.title, "untouched");
}
