// SPDX-License-Identifier: GPL-3.0-or-later
#include "gantrix/generator.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "files/modelfile.h"

namespace kelvane::gantrix {
namespace {

TrussParameters parameters(TrussType type, int panels)
{
    TrussParameters p;
    p.type = type;
    p.panels = panels;
    return p;
}

TrussModel generated(const TrussParameters &p)
{
    TrussModel model;
    const auto errors = generateTruss(p, model);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().message);
    return model;
}

std::vector<std::pair<int, int>> memberNodes(const TrussModel &model)
{
    std::vector<std::pair<int, int>> result;
    for (int m = 1; m <= model.memberCount; ++m)
        result.emplace_back(nodeIndex(model.members(m, MEMBER_NODE_I)),
                            nodeIndex(model.members(m, MEMBER_NODE_J)));
    return result;
}

struct CountCase {
    const char *name;
    TrussType type;
    int panels;
    int nodes;
    int members;
};

class Counts : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counts, MatchTheTypeAndTheCountFormula)
{
    const CountCase &c = GetParam();
    const TrussModel model = generated(parameters(c.type, c.panels));
    EXPECT_EQ(model.nodeCount, c.nodes);
    EXPECT_EQ(model.memberCount, c.members);
    EXPECT_EQ(trussCounts(c.type, c.panels).nodes, c.nodes);
    EXPECT_EQ(trussCounts(c.type, c.panels).members, c.members);
    EXPECT_EQ(model.nodes.lastRow(), model.nodeCount);
    EXPECT_EQ(model.members.lastRow(), model.memberCount);
    // A plane truss on a pin and a roller is statically determinate: m + 3 = 2 j.
    EXPECT_EQ(model.memberCount + 3, 2 * model.nodeCount);
}

INSTANTIATE_TEST_SUITE_P(
    Gantrix, Counts,
    ::testing::Values(CountCase{"Pratt2", TrussType::PrattGirder, 2, 6, 9},
                      CountCase{"Pratt8", TrussType::PrattGirder, 8, 18, 33},
                      CountCase{"Howe6", TrussType::HoweGirder, 6, 14, 25},
                      CountCase{"Warren1", TrussType::WarrenGirder, 1, 3, 3},
                      CountCase{"Warren5", TrussType::WarrenGirder, 5, 11, 19},
                      CountCase{"Fink4", TrussType::FinkRoof, 4, 7, 11},
                      CountCase{"Fink8", TrussType::FinkRoof, 8, 15, 27},
                      CountCase{"HoweRoof2", TrussType::HoweRoof, 2, 4, 5},
                      CountCase{"HoweRoof6", TrussType::HoweRoof, 6, 12, 21},
                      CountCase{"PrattInclined4", TrussType::PrattGirderInclined, 4, 8, 13},
                      CountCase{"HoweInclined6", TrussType::HoweGirderInclined, 6, 12, 21},
                      CountCase{"WarrenVerticals4", TrussType::WarrenGirderVerticals, 4, 8, 13},
                      CountCase{"K4", TrussType::KTruss, 4, 14, 25},
                      CountCase{"Fink16", TrussType::FinkRoof, 16, 31, 59},
                      CountCase{"Fan6", TrussType::FanRoof, 6, 9, 15},
                      CountCase{"Fan10", TrussType::FanRoof, 10, 13, 23},
                      CountCase{"PrattRoof4", TrussType::PrattRoof, 4, 8, 13},
                      CountCase{"Scissors6", TrussType::ScissorsRoof, 6, 12, 21}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(Generator, PrattOfFourPanelsHasTheExpectedJointsMembersSupportsAndLoads)
{
    TrussParameters p = parameters(TrussType::PrattGirder, 4);
    p.span = 8.0;
    p.depth = 2.0;
    p.setAllSections(205.0, 1500.0);
    p.jointLoad = 12.5;
    const TrussModel model = generated(p);

    // Along the span, bottom before top at each panel point.
    const float expectedXY[][2] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}, {4, 0},
                                   {4, 2}, {6, 0}, {6, 2}, {8, 0}, {8, 2}};
    ASSERT_EQ(model.nodeCount, 10);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(model.nodes(n, NODE_X), expectedXY[n - 1][0]) << "node " << n;
        EXPECT_EQ(model.nodes(n, NODE_Y), expectedXY[n - 1][1]) << "node " << n;
        EXPECT_EQ(model.nodes(n, NODE_FX), 0.0f);
        const bool top = n % 2 == 0;
        EXPECT_EQ(model.nodes(n, NODE_FY), top ? -12.5f : 0.0f) << "node " << n;
    }
    EXPECT_EQ(model.nodes(1, NODE_SUPPORT), 3.0f);
    EXPECT_EQ(model.nodes(9, NODE_SUPPORT), 1.0f);
    for (int n : {2, 3, 4, 5, 6, 7, 8, 10})
        EXPECT_EQ(model.nodes(n, NODE_SUPPORT), 0.0f) << "node " << n;

    // Diagonals fall towards mid-span: 2-3 and 4-5 on the left, 5-8 and 7-10 on the right.
    const std::vector<std::pair<int, int>> expectedMembers = {
        {1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}, {3, 5},  {4, 5},  {4, 6}, {5, 6},
        {5, 7}, {5, 8}, {6, 8}, {7, 8}, {7, 9}, {7, 10}, {8, 10}, {9, 10}};
    EXPECT_EQ(memberNodes(model), expectedMembers);
    for (int m = 1; m <= model.memberCount; ++m) {
        EXPECT_EQ(model.members(m, MEMBER_E), 205.0f);
        EXPECT_EQ(model.members(m, MEMBER_A), 1500.0f);
        for (int c = MEMBER_PS; c <= MEMBER_FORCE; ++c)
            EXPECT_EQ(model.members(m, c), 0.0f);
    }
    EXPECT_EQ(model.maxNodesOrMembers, 20);
    EXPECT_FALSE(model.analysisDone);
}

TEST(Generator, HoweGirderDiagonalsRiseTowardsMidSpan)
{
    TrussParameters p = parameters(TrussType::HoweGirder, 4);
    p.span = 8.0;
    const auto members = memberNodes(generated(p));
    const std::set<std::pair<int, int>> set(members.begin(), members.end());
    for (auto diagonal : {std::pair{1, 4}, {3, 6}, {6, 7}, {8, 9}})
        EXPECT_TRUE(set.count(diagonal)) << diagonal.first << "-" << diagonal.second;
}

TEST(Generator, RoofTrussesRiseToTheApexAtMidSpan)
{
    TrussParameters p = parameters(TrussType::FinkRoof, 4);
    p.span = 12.0;
    p.depth = 3.0;
    const TrussModel fink = generated(p);
    // Eaves, quarter point, tie third point, apex, ... along the span.
    const float expectedXY[][2] = {{0, 0}, {3, 1.5f}, {4, 0}, {6, 3}, {8, 0}, {9, 1.5f}, {12, 0}};
    ASSERT_EQ(fink.nodeCount, 7);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_FLOAT_EQ(fink.nodes(n, NODE_X), expectedXY[n - 1][0]) << "node " << n;
        EXPECT_FLOAT_EQ(fink.nodes(n, NODE_Y), expectedXY[n - 1][1]) << "node " << n;
    }
    const std::vector<std::pair<int, int>> finkMembers = {
        {1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 6}, {5, 7}, {6, 7}};
    EXPECT_EQ(memberNodes(fink), finkMembers);
    // Top-chord loads on the rafter joints and the apex, not on the eaves.
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(fink.nodes(n, NODE_FY), (n == 2 || n == 4 || n == 6) ? -10.0f : 0.0f);

    p.type = TrussType::HoweRoof;
    const TrussModel howe = generated(p);
    ASSERT_EQ(howe.nodeCount, 8);
    EXPECT_FLOAT_EQ(howe.nodes(5, NODE_X), 6.0f);  // apex above the king post (node 4)
    EXPECT_FLOAT_EQ(howe.nodes(5, NODE_Y), 3.0f);
    EXPECT_FLOAT_EQ(howe.nodes(3, NODE_Y), 1.5f);
    EXPECT_EQ(howe.nodes(1, NODE_SUPPORT), 3.0f);
    EXPECT_EQ(howe.nodes(8, NODE_SUPPORT), 1.0f);
}

TEST(Generator, BottomChordLoadsSkipTheSupportsAndUpwardLoadsStayUpward)
{
    TrussParameters p = parameters(TrussType::WarrenGirder, 3);
    p.loadedChord = LoadedChord::Bottom;
    p.jointLoad = -4.0;  // an uplift
    const TrussModel model = generated(p);
    // Bottom joints are 1, 3, 5, 7; 1 and 7 are the supports.
    for (int n = 1; n <= model.nodeCount; ++n)
        EXPECT_EQ(model.nodes(n, NODE_FY), (n == 3 || n == 5) ? 4.0f : 0.0f) << "node " << n;

    p.jointLoad = 0.0;
    const TrussModel unloaded = generated(p);
    for (int n = 1; n <= unloaded.nodeCount; ++n)
        EXPECT_FALSE(std::signbit(unloaded.nodes(n, NODE_FY))) << "no -0 in the tables";
}

TEST(Generator, SupportsFollowTheChoice)
{
    TrussParameters p = parameters(TrussType::PrattGirder, 2);
    p.leftSupport = SupportKind::Roller;
    p.rightSupport = SupportKind::Pinned;
    TrussModel model = generated(p);
    EXPECT_EQ(model.nodes(1, NODE_SUPPORT), 1.0f);
    EXPECT_EQ(model.nodes(5, NODE_SUPPORT), 3.0f);  // the right end of the bottom chord
    EXPECT_EQ(model.nodes(6, NODE_SUPPORT), 0.0f);
}

TEST(Generator, NumberingKeepsMembersWithinAFewNodeNumbers)
{
    for (TrussType type : allTrussTypes) {
        for (int atLeast : {4, 10, 40}) {
            const int panels = steppedPanels(type, atLeast - 1, 1);
            const TrussModel model = generated(parameters(type, panels));
            // The webs of a K truss reach from a mid-height joint to the next
            // panel point's top; a fan's struts and a compound Fink's ties
            // span several panels by their nature.
            if (type != TrussType::FanRoof && type != TrussType::FinkRoof) {
                EXPECT_LE(nodeNumberSpread(model), type == TrussType::KTruss ? 4 : 3)
                    << trussTypeName(type) << " " << panels;
            }
            std::set<std::pair<int, int>> unique;
            for (auto [i, j] : memberNodes(model)) {
                EXPECT_LT(i, j);
                EXPECT_GE(i, 1);
                EXPECT_LE(j, model.nodeCount);
                unique.insert({i, j});
            }
            EXPECT_EQ(unique.size(), static_cast<std::size_t>(model.memberCount))
                << "no duplicates";
        }
    }
}

TEST(Generator, CapacityFitsTheModelUpToKelvanesLimit)
{
    EXPECT_EQ(capacityFor(7, 11), 20);
    EXPECT_EQ(capacityFor(30, 57), 57);
    EXPECT_EQ(capacityFor(2498, 4993), 4993);

    // The largest Warren girder Kelvane takes: 1250 panels make 4999 members.
    const TrussModel largest = generated(parameters(TrussType::WarrenGirder, 1250));
    EXPECT_EQ(largest.memberCount, 4999);
    EXPECT_EQ(largest.maxNodesOrMembers, 4999);
}

TEST(Generator, InvalidParametersLeaveTheModelAlone)
{
    TrussModel model = generated(parameters(TrussType::PrattGirder, 4));
    const TrussModel before = model;
    TrussParameters p = parameters(TrussType::PrattGirder, 5);
    p.span = -1.0;
    const auto errors = generateTruss(p, model);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].field, Field::Span);
    EXPECT_EQ(errors[1].field, Field::Panels);
    EXPECT_EQ(model, before);
}

TEST(Generator, WrittenFileReadsBackEqual)
{
    TrussParameters p = parameters(TrussType::FinkRoof, 8);
    p.span = 15.0;
    p.depth = 3.75;
    p.section(MemberGroup::Diagonal).area = 1234.5;
    const TrussModel model = generated(p);
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / "gantrix_generator_test.kvn").string();
    std::string error;
    ASSERT_TRUE(saveModelFile(path, model, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(path), modelFileSize(model.nodeCount, model.memberCount));
    TrussModel back;
    ASSERT_TRUE(loadModelFile(path, back, error)) << error;
    EXPECT_EQ(back, model);
    std::filesystem::remove(path);
}

TEST(Generator, ACompoundFinkSubdividesEachWWithSecondaryStrutsAndTies)
{
    TrussParameters p = parameters(TrussType::FinkRoof, 8);
    p.span = 12.0;
    p.depth = 3.0;
    GeneratedTruss truss;
    ASSERT_TRUE(generateTruss(p, truss).empty());
    const TrussModel &fink = truss.model;
    // Left half: eaves, rafter quarter, tie sixth, mid-rafter, tie third,
    // rafter three-quarter, middle of the main tie; then the apex.
    const float expectedXY[][2] = {{0, 0}, {1.5f, 0.75f}, {2, 0},    {3, 1.5f},
                                   {4, 0}, {4.5f, 2.25f}, {5, 1.5f}, {6, 3}};
    ASSERT_EQ(fink.nodeCount, 15);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FLOAT_EQ(fink.nodes(n, NODE_X), expectedXY[n - 1][0]) << "node " << n;
        EXPECT_FLOAT_EQ(fink.nodes(n, NODE_Y), expectedXY[n - 1][1]) << "node " << n;
        EXPECT_FLOAT_EQ(fink.nodes(16 - n, NODE_X), 12.0f - expectedXY[n - 1][0]) << "node " << n;
    }
    const auto members = memberNodes(fink);
    const std::set<std::pair<int, int>> set(members.begin(), members.end());
    // The main W (strut 4-5, tie 5-7-8) and, in each of its two triangles, a
    // secondary strut (2-3, 6-7) with its secondary tie (3-4, 4-7).
    for (auto web : {std::pair{4, 5}, {5, 7}, {7, 8}, {2, 3}, {3, 4}, {6, 7}, {4, 7}})
        EXPECT_TRUE(set.count(web)) << web.first << "-" << web.second;
    // The tie runs 1-3-5 and on to the right third point at x = 8.
    for (auto chord : {std::pair{1, 3}, {3, 5}, {5, 11}})
        EXPECT_TRUE(set.count(chord)) << chord.first << "-" << chord.second;
}

TEST(Generator, EveryMemberGroupGetsItsOwnSection)
{
    TrussParameters p = parameters(TrussType::PrattGirderInclined, 6);
    p.section(MemberGroup::TopChord) = {210.0, 4000.0};
    p.section(MemberGroup::BottomChord) = {205.0, 3000.0};
    p.section(MemberGroup::Vertical) = {200.0, 1500.0};
    p.section(MemberGroup::Diagonal) = {195.0, 1200.0};
    GeneratedTruss truss;
    ASSERT_TRUE(generateTruss(p, truss).empty());
    const TrussModel &model = truss.model;
    int inclined = 0;
    for (int m = 1; m <= model.memberCount; ++m) {
        const int i = nodeIndex(model.members(m, MEMBER_NODE_I));
        const int j = nodeIndex(model.members(m, MEMBER_NODE_J));
        const float yi = model.nodes(i, NODE_Y), yj = model.nodes(j, NODE_Y);
        const bool level = yi == yj, upright = model.nodes(i, NODE_X) == model.nodes(j, NODE_X);
        const bool endPost =
            model.nodes(i, NODE_SUPPORT) != 0.0f || model.nodes(j, NODE_SUPPORT) != 0.0f;
        MemberGroup group = MemberGroup::Diagonal;
        if (level)
            group = yi == 0.0f ? MemberGroup::BottomChord : MemberGroup::TopChord;
        else if (upright)
            group = MemberGroup::Vertical;
        else if (endPost)
            group = MemberGroup::TopChord;  // the inclined end posts
        inclined += !level && !upright && endPost;
        EXPECT_EQ(truss.memberGroups[static_cast<std::size_t>(m - 1)], group) << "member " << m;
        EXPECT_EQ(model.members(m, MEMBER_E), static_cast<float>(p.section(group).elasticModulus));
        EXPECT_EQ(model.members(m, MEMBER_A), static_cast<float>(p.section(group).area));
    }
    EXPECT_EQ(inclined, 2);
}

double totalDownwardLoad(const TrussModel &model)
{
    double sum = 0;
    for (int n = 1; n <= model.nodeCount; ++n)
        sum -= model.nodes(n, NODE_FY);
    return sum;
}

TEST(Generator, AUniformLoadGoesToTheChordJointsByTributaryLength)
{
    for (TrussType type : allTrussTypes) {
        for (LoadedChord chord : {LoadedChord::Top, LoadedChord::Bottom}) {
            TrussParameters p = parameters(type, steppedPanels(type, minimumPanels(type), 2));
            p.loadKind = LoadKind::PerMetre;
            p.uniformLoad = 2.5;  // kN/m
            p.loadedChord = chord;
            p.span = 14.0;
            GeneratedTruss truss;
            ASSERT_TRUE(generateTruss(p, truss).empty());
            const TrussModel &model = truss.model;
            const std::string name =
                trussTypeName(type) + (chord == LoadedChord::Top ? " top" : " bottom");
            EXPECT_NEAR(totalDownwardLoad(model), 2.5 * 14.0, 1e-4) << name;
            // Only the loaded chord is loaded, each joint by half its two
            // panels; the first joint from the start of the span.
            std::vector<int> joints;
            for (int n = 1; n <= model.nodeCount; ++n) {
                const bool on = (chord == LoadedChord::Top
                                     ? truss.onTopChord
                                     : truss.onBottomChord)[static_cast<std::size_t>(n - 1)];
                if (on)
                    joints.push_back(n);
                else
                    EXPECT_EQ(model.nodes(n, NODE_FY), 0.0f) << name << " node " << n;
            }
            ASSERT_GE(joints.size(), 2u) << name;
            const auto x = [&model](int n) { return static_cast<double>(model.nodes(n, NODE_X)); };
            EXPECT_NEAR(-model.nodes(joints[0], NODE_FY), 2.5 * (x(joints[0]) + x(joints[1])) / 2,
                        1e-4)
                << name;
            for (std::size_t k = 1; k + 1 < joints.size(); ++k)
                EXPECT_NEAR(-model.nodes(joints[k], NODE_FY),
                            2.5 * (x(joints[k + 1]) - x(joints[k - 1])) / 2, 1e-4)
                    << name;
        }
    }
    // Where the chord ends on the supports, they carry the half panels at the ends.
    TrussParameters p = parameters(TrussType::PrattGirder, 4);
    p.span = 8.0;
    p.loadKind = LoadKind::PerMetre;
    p.uniformLoad = 3.0;
    p.loadedChord = LoadedChord::Bottom;
    const TrussModel model = generated(p);
    EXPECT_FLOAT_EQ(model.nodes(1, NODE_FY), -3.0f);  // 3 kN/m x 1 m, on the pin
    EXPECT_FLOAT_EQ(model.nodes(3, NODE_FY), -6.0f);
    EXPECT_FLOAT_EQ(model.nodes(9, NODE_FY), -3.0f);
}

// The bending moment (kNm) the joint loads make at mid-span of a simply
// supported girder: what its chords must carry there.
double midSpanMoment(const TrussModel &model, double span)
{
    double leftReaction = 0.0, loadsLeft = 0.0;
    for (int n = 1; n <= model.nodeCount; ++n) {
        const double x = model.nodes(n, NODE_X), down = -model.nodes(n, NODE_FY);
        leftReaction += down * (span - x) / span;
        if (x < span / 2)
            loadsLeft += down * (span / 2 - x);
    }
    return leftReaction * span / 2 - loadsLeft;
}

// A uniform load along the top gives every girder the moment of a beam,
// w x span^2 / 8, at a loaded joint at mid-span, whichever way its top
// chord reaches the supports. (A plain Warren girder of an even number of
// panels has no top joint there.)
TEST(Generator, AUniformTopLoadGivesEveryGirderTheBeamMoment)
{
    struct Row {
        TrussType type;
        int panels;
        double span;  // m
    };
    for (const Row &row :
         {Row{TrussType::PrattGirder, 8, 16.0}, Row{TrussType::HoweGirder, 8, 16.0},
          Row{TrussType::PrattGirderInclined, 8, 16.0}, Row{TrussType::HoweGirderInclined, 8, 16.0},
          Row{TrussType::WarrenGirder, 3, 12.0}, Row{TrussType::WarrenGirderVerticals, 8, 16.0},
          Row{TrussType::KTruss, 8, 16.0}, Row{TrussType::WarrenGirder, 1, 12.0},
          Row{TrussType::WarrenGirderVerticals, 2, 12.0}}) {
        TrussParameters p = parameters(row.type, row.panels);
        p.span = row.span;
        p.loadKind = LoadKind::PerMetre;
        p.uniformLoad = 5.0;  // kN/m
        const TrussModel model = generated(p);
        const std::string name = trussTypeName(row.type) + " " + std::to_string(row.panels);
        EXPECT_NEAR(totalDownwardLoad(model), 5.0 * row.span, 1e-4) << name;
        EXPECT_NEAR(midSpanMoment(model, row.span), 5.0 * row.span * row.span / 8, 1e-3) << name;
    }

    // The Warren girder with verticals: 10 kN on each inner top joint and
    // 5 kN on each support, as on the inclined-end girders.
    TrussParameters p = parameters(TrussType::WarrenGirderVerticals, 8);
    p.span = 16.0;
    p.loadKind = LoadKind::PerMetre;
    p.uniformLoad = 5.0;
    const TrussModel model = generated(p);
    for (int n = 1; n <= model.nodeCount; ++n) {
        const bool support = model.nodes(n, NODE_SUPPORT) != 0.0f;
        const bool top = model.nodes(n, NODE_Y) > 0.0f;
        EXPECT_EQ(model.nodes(n, NODE_FY), support ? -5.0f : top ? -10.0f : 0.0f) << "node " << n;
    }
}

TEST(Generator, SelfWeightGivesHalfOfEachMembersWeightToEachEnd)
{
    // One Warren panel: a 4 m tie and two 2.828 m rafters.
    TrussParameters p = parameters(TrussType::WarrenGirder, 1);
    p.span = 4.0;
    p.depth = 2.0;
    p.jointLoad = 0.0;
    p.selfWeight = true;
    p.density = 77.0;                                   // kN/m3
    p.section(MemberGroup::BottomChord).area = 2000.0;  // mm2: 0.154 kN/m
    p.section(MemberGroup::Diagonal).area = 1000.0;     // 0.077 kN/m
    const TrussModel model = generated(p);
    const double tie = 77.0 * 2000e-6 * 4.0, rafter = 77.0 * 1000e-6 * std::sqrt(8.0);  // kN
    EXPECT_NEAR(-model.nodes(1, NODE_FY), tie / 2 + rafter / 2, 1e-5);
    EXPECT_NEAR(-model.nodes(2, NODE_FY), rafter, 1e-5);
    EXPECT_NEAR(-model.nodes(3, NODE_FY), tie / 2 + rafter / 2, 1e-5);

    // For every type: density x the volume of all members.
    for (TrussType type : allTrussTypes) {
        TrussParameters q = parameters(type, steppedPanels(type, minimumPanels(type), 3));
        q.jointLoad = 0.0;
        q.selfWeight = true;
        q.section(MemberGroup::TopChord).area = 3000.0;
        q.section(MemberGroup::Vertical).area = 800.0;
        const TrussModel truss = generated(q);
        double volume = 0;  // m3
        for (int m = 1; m <= truss.memberCount; ++m) {
            const int i = nodeIndex(truss.members(m, MEMBER_NODE_I));
            const int j = nodeIndex(truss.members(m, MEMBER_NODE_J));
            volume += truss.members(m, MEMBER_A) * 1e-6 *
                      std::hypot(truss.nodes(j, NODE_X) - truss.nodes(i, NODE_X),
                                 truss.nodes(j, NODE_Y) - truss.nodes(i, NODE_Y));
        }
        EXPECT_NEAR(totalDownwardLoad(truss), q.density * volume, 1e-4) << trussTypeName(type);
    }
}

}  // namespace
}  // namespace kelvane::gantrix
