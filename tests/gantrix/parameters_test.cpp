// SPDX-License-Identifier: GPL-3.0-or-later
#include "gantrix/parameters.h"

#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace kelvane::gantrix {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Case {
    const char *name;
    std::function<void(TrussParameters &)> change;
    Field field;
    const char *message;
};

class Validation : public ::testing::TestWithParam<Case> {};

TEST_P(Validation, NamesTheFieldWithAClearMessage)
{
    TrussParameters p;
    GetParam().change(p);
    const auto errors = validateParameters(p);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, GetParam().field);
    EXPECT_EQ(errors[0].message, GetParam().message);
}

// The bound a message names is itself accepted.
TEST(Validation, TheSmallestNamedSectionIsAccepted)
{
    TrussParameters p;
    p.section(MemberGroup::TopChord) = {1e-37, 1e-37};
    for (const FieldError &error : validateParameters(p))
        ADD_FAILURE() << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Gantrix, Validation,
    ::testing::Values(
        Case{"ZeroSpan", [](auto &p) { p.span = 0; }, Field::Span,
             "Span must be greater than 0 m."},
        Case{"NegativeSpan", [](auto &p) { p.span = -3; }, Field::Span,
             "Span must be greater than 0 m."},
        Case{"NanSpan", [](auto &p) { p.span = nan; }, Field::Span,
             "Span must be a number of metres."},
        Case{"InfiniteSpan", [](auto &p) { p.span = inf; }, Field::Span,
             "Span must be a number of metres."},
        Case{"HugeSpan", [](auto &p) { p.span = 20000; }, Field::Span,
             "Span must be at most 10000 m."},
        Case{"ZeroDepth", [](auto &p) { p.depth = 0; }, Field::Depth,
             "Depth must be greater than 0 m."},
        Case{"TinyRise",
             [](auto &p) {
                 p.type = TrussType::FinkRoof;
                 p.panels = 8;
                 p.depth = 0.0001;
             },
             Field::Depth, "Rise must be at least 0.001 m."},
        Case{"NoPanels", [](auto &p) { p.panels = 0; }, Field::Panels,
             "A Pratt girder needs at least 2 panels."},
        Case{"NegativePanels",
             [](auto &p) {
                 p.type = TrussType::WarrenGirder;
                 p.panels = -4;
             },
             Field::Panels, "A Warren girder needs at least 1 panel."},
        Case{"ThreePanelFink",
             [](auto &p) {
                 p.type = TrussType::FinkRoof;
                 p.panels = 3;
             },
             Field::Panels, "A Fink roof truss needs at least 4 panels."},
        Case{"OddHowe", [](auto &p) { p.type = TrussType::HoweGirder, p.panels = 7; },
             Field::Panels, "A Howe girder needs an even number of panels."},
        Case{"OddHoweRoof", [](auto &p) { p.type = TrussType::HoweRoof, p.panels = 5; },
             Field::Panels, "A Howe roof truss needs an even number of panels."},
        Case{"TooManyMembers", [](auto &p) { p.panels = 1250; }, Field::Panels,
             "1250 panels make 2502 joints and 5001 members; Kelvane takes at most 4999 of each."},
        Case{"ShortPanels",
             [](auto &p) {
                 p.span = 0.5;
                 p.panels = 1000;
             },
             Field::Panels, "Panels of 0.0005 m are too short: each must be at least 0.001 m."},
        Case{"ZeroE", [](auto &p) { p.section(MemberGroup::TopChord).elasticModulus = 0; },
             Field::TopChordE, "E of the top chord must be greater than 0 kN/mm2."},
        Case{"NanE", [](auto &p) { p.section(MemberGroup::Diagonal).elasticModulus = nan; },
             Field::DiagonalE, "E of the diagonals must be greater than 0 kN/mm2."},
        Case{"HugeE", [](auto &p) { p.section(MemberGroup::BottomChord).elasticModulus = 1e6; },
             Field::BottomChordE, "E of the bottom chord must be at most 100000 kN/mm2."},
        Case{"SubnormalE",
             [](auto &p) { p.section(MemberGroup::TopChord).elasticModulus = 5e-324; },
             Field::TopChordE, "E of the top chord must be at least 1e-37 kN/mm2."},
        Case{"TinyA", [](auto &p) { p.section(MemberGroup::Diagonal).area = 1e-39; },
             Field::DiagonalA, "A of the diagonals must be at least 1e-37 mm2."},
        Case{"NegativeA", [](auto &p) { p.section(MemberGroup::Vertical).area = -1; },
             Field::VerticalA, "A of the verticals must be greater than 0 mm2."},
        Case{"HugeA", [](auto &p) { p.section(MemberGroup::TopChord).area = 1e9; },
             Field::TopChordA, "A of the top chord must be at most 100000000 mm2."},
        Case{"SixPanelFink",
             [](auto &p) {
                 p.type = TrussType::FinkRoof;
                 p.panels = 6;
             },
             Field::Panels, "A Fink roof truss needs 4 panels or a doubling of them: 8, 16, 32, ..."},
        Case{"FourPanelFan",
             [](auto &p) {
                 p.type = TrussType::FanRoof;
                 p.panels = 4;
             },
             Field::Panels, "A Fan roof truss needs at least 6 panels."},
        Case{"CrowdedFan",
             [](auto &p) {
                 p.type = TrussType::FanRoof;
                 p.panels = 18;
             },
             Field::Panels, "A Fan roof truss has at most 16 panels: more struts would crowd its tie joints."},
        Case{"NanUniformLoad",
             [](auto &p) {
                 p.loadKind = LoadKind::PerMetre;
                 p.uniformLoad = nan;
             },
             Field::UniformLoad, "The uniform load must be a number of kN/m."},
        Case{"HugeUniformLoad",
             [](auto &p) {
                 p.loadKind = LoadKind::PerMetre;
                 p.uniformLoad = 2e9;
             },
             Field::UniformLoad, "The uniform load must lie between -1000000000 and 1000000000 kN/m."},
        Case{"ZeroDensity",
             [](auto &p) {
                 p.selfWeight = true;
                 p.density = 0;
             },
             Field::Density, "The density must be greater than 0 kN/m3."},
        Case{"HugeDensity",
             [](auto &p) {
                 p.selfWeight = true;
                 p.density = 5000;
             },
             Field::Density, "The density must be at most 1000 kN/m3."},
        Case{"NanLoad", [](auto &p) { p.jointLoad = nan; }, Field::JointLoad,
             "The joint load must be a number of kN."},
        Case{"HugeLoad", [](auto &p) { p.jointLoad = -1e12; }, Field::JointLoad,
             "The joint load must lie between -1000000000 and 1000000000 kN."},
        Case{"TwoRollers", [](auto &p) { p.leftSupport = SupportKind::Roller; }, Field::Supports,
             "At least one support must be pinned, or the truss slides sideways."}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(Validation, AcceptsTheDefaultsAndEveryUsableChoice)
{
    EXPECT_TRUE(validateParameters(TrussParameters{}).empty());
    for (TrussType type : allTrussTypes) {
        TrussParameters p;
        p.type = type;
        p.panels = minimumPanels(type);
        p.jointLoad = -5.0;  // uplift is a load like any other
        p.leftSupport = SupportKind::Roller;
        p.rightSupport = SupportKind::Pinned;
        EXPECT_TRUE(validateParameters(p).empty()) << trussTypeName(type);
        p.jointLoad = 0.0;
        p.panels = steppedPanels(type, minimumPanels(type), 2);
        EXPECT_TRUE(validateParameters(p).empty()) << trussTypeName(type);
    }
}

TEST(Validation, ReportsEveryBadFieldOnceInFieldOrder)
{
    TrussParameters p;
    p.span = -1;
    p.depth = nan;
    p.panels = 3;
    p.section(MemberGroup::BottomChord).area = 0;
    p.leftSupport = p.rightSupport = SupportKind::Roller;
    const auto errors = validateParameters(p);
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0].field, Field::Span);
    EXPECT_EQ(errors[1].field, Field::Depth);
    EXPECT_EQ(errors[2].field, Field::Panels);
    EXPECT_EQ(errors[2].message, "A Pratt girder needs an even number of panels.");
    EXPECT_EQ(errors[3].field, Field::BottomChordA);
    EXPECT_EQ(errors[4].field, Field::Supports);
}

TEST(Validation, LargestCountsStayBelowKelvanesLimitForEveryPanelCount)
{
    // The count formulas must not overflow, so a huge typed value is refused, not wrapped.
    for (TrussType type : allTrussTypes) {
        TrussParameters p;
        p.type = type;
        p.panels = std::numeric_limits<int>::max() - 1;
        ASSERT_EQ(validateParameters(p).size(), 1u);
        EXPECT_EQ(validateParameters(p)[0].field, Field::Panels);
    }
}

TEST(Validation, OnlyTheFieldsTheTrussUsesAreChecked)
{
    TrussParameters p;
    p.type = TrussType::WarrenGirder;
    p.section(MemberGroup::Vertical) = {0.0, 0.0};  // a Warren girder has no verticals
    p.uniformLoad = nan;                            // loads are per joint
    p.density = -1.0;                               // no self-weight
    EXPECT_TRUE(validateParameters(p).empty());
    p.type = TrussType::HoweRoof;
    ASSERT_EQ(validateParameters(p).size(), 2u);
    EXPECT_EQ(validateParameters(p)[0].field, Field::VerticalE);
}

TEST(Panels, TheArrowsStepToCountsTheTypeTakes)
{
    struct Row {
        TrussType type;
        int from, steps, to;
    };
    for (const Row &r :
         {Row{TrussType::PrattGirder, 6, 1, 8}, Row{TrussType::PrattGirder, 6, -1, 4},
          Row{TrussType::PrattGirder, 5, 1, 6}, Row{TrussType::PrattGirder, 2, -1, 2},
          Row{TrussType::WarrenGirder, 3, 1, 4}, Row{TrussType::FinkRoof, 4, 1, 8},
          Row{TrussType::FinkRoof, 8, 2, 32}, Row{TrussType::FinkRoof, 32, -1, 16},
          Row{TrussType::FinkRoof, 12, -1, 8}, Row{TrussType::FanRoof, 6, -1, 6},
          Row{TrussType::KTruss, 0, 1, 2}}) {
        EXPECT_EQ(steppedPanels(r.type, r.from, r.steps), r.to)
            << trussTypeName(r.type) << " " << r.from << " by " << r.steps;
        EXPECT_TRUE(takesPanels(r.type, r.to));
    }
    EXPECT_EQ(panelRule(TrussType::FinkRoof), "4, 8, 16, 32, ...");
    EXPECT_EQ(panelRule(TrussType::FanRoof), "even, 6 to 16");
    EXPECT_EQ(steppedPanels(TrussType::FanRoof, 16, 1), 16);
    EXPECT_EQ(panelRule(TrussType::WarrenGirder), "at least 1");
}

}  // namespace
}  // namespace kelvane::gantrix
