// SPDX-License-Identifier: GPL-3.0-or-later
// Every truss Gantrix generates must be determinate and stable on its
// supports, analyse in Kelvane without a single message, have reactions that
// balance the loads, and carry its gravity loads the way an engineer expects:
// top chord in compression, bottom chord in tension, and the webs as the type
// promises. Each row is a type, a panel count and the loaded chord.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gantrix/generator.h"
#include "gantrix/trusscheck.h"

namespace kelvane::gantrix {
namespace {

struct Case {
    TrussType type;
    int panels;
    LoadedChord chord;
};

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name = trussTypeName(info.param.type) + " " + std::to_string(info.param.panels) +
                       (info.param.chord == LoadedChord::Top ? " top" : " bottom");
    for (char &c : name)
        if (c == ' ')
            c = '_';
    return name;
}

// The smallest, the next and two larger allowed counts of every type, loaded
// on either chord (a one-panel Warren girder has no bottom joint to load).
std::vector<Case> everyType()
{
    std::vector<Case> cases;
    for (TrussType type : allTrussTypes) {
        const int least = minimumPanels(type);
        std::vector<int> counts = {least, steppedPanels(type, least, 1),
                                   steppedPanels(type, least, 3), steppedPanels(type, 19, 1)};
        counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
        for (int panels : counts) {
            for (LoadedChord chord : {LoadedChord::Top, LoadedChord::Bottom}) {
                if (panels > 1 || chord == LoadedChord::Top)
                    cases.push_back({type, panels, chord});
            }
        }
    }
    return cases;
}

enum Sign { Compression = -1, Zero = 0, Tension = 1, Unchecked = 2 };

// What one member of the generated truss is, in the terms the rules use.
struct Member {
    MemberGroup group;
    double xi, yi, xj, yj;  // m, from the lower-numbered node
    int panelPoint(double x, double panelLength) const
    {
        return static_cast<int>(std::lround(x / panelLength));
    }
};

bool isGirder(TrussType type)
{
    return !isRoofTruss(type);
}

class Forces : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        p.type = GetParam().type;
        p.panels = GetParam().panels;
        p.loadedChord = GetParam().chord;
        p.span = 18.0;
        p.depth = 2.5;
        p.jointLoad = 15.0;
        ASSERT_TRUE(generateTruss(p, truss).empty());
        check = checkTruss(truss.model);
    }

    const TrussModel &model() const { return truss.model; }

    // Shear (kN, upward on the left part) just right of x.
    double shear(double x) const
    {
        double v = 0.0;
        for (int n = 1; n <= model().nodeCount; ++n)
            if (model().nodes(n, NODE_X) < x)
                v += model().nodes(n, NODE_FY) + check.reactions[2 * (n - 1) + 1];
        return v;
    }

    Sign expected(const Member &m) const;

    TrussParameters p;
    GeneratedTruss truss;
    TrussCheck check;
};

// The sign an engineer expects of a member under downward loads.
Sign Forces::expected(const Member &m) const
{
    const bool top = p.loadedChord == LoadedChord::Top;
    const double panel = p.span / p.panels;
    const double midX = (m.xi + m.xj) / 2;
    const bool atEnd = std::min(m.xi, m.xj) < 1e-9 || std::max(m.xi, m.xj) > p.span - 1e-9;
    const int i = m.panelPoint(m.xi, panel);
    const bool middle = 2 * i == p.panels;
    const bool endPanel = i == 0 || i == p.panels;
    const bool nextToEnd = i == 1 || i == p.panels - 1;
    switch (m.group) {
    case MemberGroup::TopChord:
        // With vertical end posts and no end diagonal to the top, the end
        // panels of the top chord of a Howe girder and a K truss carry nothing.
        if (atEnd && (p.type == TrussType::HoweGirder || p.type == TrussType::KTruss))
            return Zero;
        return Compression;
    case MemberGroup::BottomChord:
        if (atEnd && (p.type == TrussType::PrattGirder || p.type == TrussType::KTruss))
            return Zero;
        return Tension;
    case MemberGroup::Diagonal: {
        if (isGirder(p.type)) {
            // A diagonal carries the shear of its panel: falling towards the
            // right it is pulled, rising it is pushed.
            const double v = shear(midX);
            if (std::fabs(v) < 1e-3 * p.jointLoad)
                return Zero;
            const bool fallsRight = (m.xj > m.xi) == (m.yj < m.yi);
            return (v > 0) == fallsRight ? Tension : Compression;
        }
        if (p.type == TrussType::HoweRoof)
            return Compression;
        if (p.type == TrussType::PrattRoof || p.type == TrussType::ScissorsRoof)
            return Tension;
        // Fink and fan: a strut runs from a rafter joint (not the apex) down
        // to its foot, for a Fink towards mid-span or straight down; every
        // other web member is a tie. Under loads on the tie their signs
        // depend on the joint; not checked.
        if (!top)
            return Unchecked;
        const bool iHigher = m.yi > m.yj;
        const double hx = iHigher ? m.xi : m.xj, hy = std::max(m.yi, m.yj);
        const double lx = iHigher ? m.xj : m.xi, ly = std::min(m.yi, m.yj);
        const bool highOnRafter =
            std::fabs(hy - p.depth * std::min(hx, p.span - hx) / (p.span / 2)) < 1e-6 &&
            std::fabs(hx - p.span / 2) > 1e-9;
        const bool towardsMiddle = p.type == TrussType::FanRoof ||
                                   std::fabs(lx - p.span / 2) <= std::fabs(hx - p.span / 2);
        return highOnRafter && ly < hy - 1e-9 && towardsMiddle ? Compression : Tension;
    }
    case MemberGroup::Vertical:
        switch (p.type) {
        case TrussType::PrattGirder:
            return middle && !top ? Zero : Compression;
        case TrussType::HoweGirder:
            if (endPanel)
                return top ? Compression : Zero;
            if (middle)
                return top ? Zero : Tension;
            return Tension;
        case TrussType::PrattGirderInclined:
            if (nextToEnd)
                return top ? Zero : Tension;  // hangers
            return middle && !top ? Zero : Compression;
        case TrussType::HoweGirderInclined:
            return middle && top ? Zero : Tension;
        case TrussType::WarrenGirderVerticals:
            // Odd panel points hang a bottom joint from the apex of two
            // diagonals; even ones carry a top joint down to their foot.
            if (i % 2 == 1)
                return top ? Zero : Tension;
            return top ? Compression : Zero;
        case TrussType::KTruss:
            // The half-verticals share a panel point's shear in proportions
            // that change with the panel count; the end posts carry the
            // reactions and the middle vertical takes the two Ks' pull.
            if (middle)
                return top ? Compression : Tension;
            if (endPanel && std::min(m.yi, m.yj) < 1e-9)
                return Compression;
            return Unchecked;
        case TrussType::HoweRoof:
            return top && nextToEnd ? Zero : Tension;  // the king post too, for 2 panels
        case TrussType::PrattRoof:
        case TrussType::ScissorsRoof:
            if (middle)
                return top && p.type == TrussType::PrattRoof ? Zero : Tension;
            if (nextToEnd && !top)
                return Zero;
            return Compression;
        default:
            return Unchecked;
        }
    }
    return Unchecked;
}

TEST_P(Forces, DeterminateStableBalancedAndSignedAsTheTypePromises)
{
    // A pin and a roller give three reactions: determinate when m + 3 = 2 j.
    EXPECT_EQ(model().memberCount + 3, 2 * model().nodeCount);
    ASSERT_TRUE(check.solved) << check.problem;
    ASSERT_TRUE(balances(check)) << check.equilibriumError << " kN of " << check.totalLoad;

    double loadY = 0, loadMoment = 0, reactionX = 0, reactionY = 0, reactionMoment = 0;
    for (int n = 1; n <= model().nodeCount; ++n) {
        const double x = model().nodes(n, NODE_X), y = model().nodes(n, NODE_Y);
        const double rx = check.reactions[2 * (n - 1)], ry = check.reactions[2 * (n - 1) + 1];
        EXPECT_EQ(model().nodes(n, NODE_FX), 0.0f);
        loadY += model().nodes(n, NODE_FY);
        loadMoment += x * model().nodes(n, NODE_FY);
        reactionX += rx;
        reactionY += ry;
        reactionMoment += x * ry - y * rx;
        if (model().nodes(n, NODE_SUPPORT) == 0.0f) {
            EXPECT_TRUE(rx == 0.0 && ry == 0.0) << "reaction at free node " << n;
        }
    }
    ASSERT_LT(loadY, 0.0);
    const double tolerance = 1e-3 * std::fabs(loadY);
    EXPECT_NEAR(reactionX, 0.0, tolerance);
    EXPECT_NEAR(reactionY + loadY, 0.0, tolerance);
    EXPECT_NEAR(reactionMoment + loadMoment, 0.0, tolerance * p.span);
    // A symmetric truss under symmetric loads: each support takes half.
    EXPECT_NEAR(check.reactions[1], -loadY / 2, tolerance);

    double largest = 0;
    for (double f : check.memberForces)
        largest = std::max(largest, std::fabs(f));
    const double zero = 1e-4 * largest + 1e-4;  // kN
    for (int k = 1; k <= model().memberCount; ++k) {
        const int i = nodeIndex(model().members(k, MEMBER_NODE_I));
        const int j = nodeIndex(model().members(k, MEMBER_NODE_J));
        const Member m{truss.memberGroups[static_cast<std::size_t>(k - 1)],
                       model().nodes(i, NODE_X), model().nodes(i, NODE_Y), model().nodes(j, NODE_X),
                       model().nodes(j, NODE_Y)};
        const Sign want = expected(m);
        if (want == Unchecked)
            continue;
        const double f = check.memberForces[static_cast<std::size_t>(k - 1)];
        const Sign got = f > zero ? Tension : f < -zero ? Compression : Zero;
        EXPECT_EQ(got, want) << memberGroupName(m.group) << " " << i << "-" << j << " (" << m.xi
                             << ", " << m.yi << ")-(" << m.xj << ", " << m.yj << "): " << f
                             << " kN";
    }
}

INSTANTIATE_TEST_SUITE_P(Gantrix, Forces, ::testing::ValuesIn(everyType()), caseName);

TEST(Forces, AUniformLoadAndSelfWeightAnalyseAsWell)
{
    for (TrussType type : allTrussTypes) {
        TrussParameters p;
        p.type = type;
        p.panels = steppedPanels(type, minimumPanels(type), 2);
        p.loadKind = LoadKind::PerMetre;
        p.uniformLoad = 4.0;
        p.selfWeight = true;
        TrussModel model;
        ASSERT_TRUE(generateTruss(p, model).empty());
        const TrussCheck check = checkTruss(model);
        ASSERT_TRUE(check.solved) << trussTypeName(type) << ": " << check.problem;
        EXPECT_TRUE(balances(check)) << trussTypeName(type);
        EXPECT_GT(check.totalLoad, 4.0 * p.span) << trussTypeName(type);
    }
}

}  // namespace
}  // namespace kelvane::gantrix
