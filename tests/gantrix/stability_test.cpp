// Every truss Gantrix generates must be stable on its supports and analyse in
// Kelvane without a single message, with reactions that balance the loads.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "analysis/calcs.h"
#include "gantrix/generator.h"
#include "scriptedmessenger.h"

namespace kelvane::gantrix {
namespace {

struct Analysed {
    TrussModel model;
    AnalysisArrays arrays;
    bool ok = false;
};

Analysed analyse(const TrussParameters &p)
{
    Analysed a;
    EXPECT_TRUE(generateTruss(p, a.model).empty());
    testing::ScriptedMessenger messenger;
    AnalysisContext context{a.model, messenger, {}};
    a.model.analysisDone = true;
    a.ok = analyseTruss(context, a.arrays);
    EXPECT_TRUE(messenger.recorded.empty())
        << (messenger.recorded.empty() ? "" : messenger.recorded.front().text);
    return a;
}

float force(const Analysed &a, int i, int j)
{
    for (int m = 1; m <= a.model.memberCount; ++m)
        if (nodeIndex(a.model.members(m, MEMBER_NODE_I)) == i &&
            nodeIndex(a.model.members(m, MEMBER_NODE_J)) == j)
            return a.model.members(m, MEMBER_FORCE);
    ADD_FAILURE() << "no member " << i << "-" << j;
    return 0.0f;
}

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

class Stability : public ::testing::TestWithParam<Case> {};

TEST_P(Stability, AnalysesWithReactionsBalancingTheLoads)
{
    TrussParameters p;
    p.type = GetParam().type;
    p.panels = GetParam().panels;
    p.loadedChord = GetParam().chord;
    p.span = 18.0;
    p.depth = 2.5;
    p.jointLoad = 15.0;
    const Analysed a = analyse(p);
    ASSERT_TRUE(a.ok);

    double loadX = 0, loadY = 0, loadMoment = 0;  // kN, kN m about the origin
    double reactionX = 0, reactionY = 0, reactionMoment = 0;
    int loaded = 0;
    for (int n = 1; n <= a.model.nodeCount; ++n) {
        const double x = a.model.nodes(n, NODE_X), y = a.model.nodes(n, NODE_Y);
        const double fx = a.model.nodes(n, NODE_FX), fy = a.model.nodes(n, NODE_FY);
        const double rx = a.arrays.reactions[2 * n - 1], ry = a.arrays.reactions[2 * n];
        loaded += fy != 0.0;
        loadX += fx;
        loadY += fy;
        loadMoment += x * fy - y * fx;
        reactionX += rx;
        reactionY += ry;
        reactionMoment += x * ry - y * rx;
        if (a.model.nodes(n, NODE_SUPPORT) == 0.0f) {
            EXPECT_TRUE(rx == 0.0 && ry == 0.0) << "reaction at free node " << n;
        }
    }
    ASSERT_GT(loaded, 0);
    const double tolerance = 1e-3 * std::fabs(loadY);
    EXPECT_NEAR(reactionX + loadX, 0.0, tolerance);
    EXPECT_NEAR(reactionY + loadY, 0.0, tolerance);
    EXPECT_NEAR(reactionMoment + loadMoment, 0.0, tolerance * p.span);
    // A symmetric truss under symmetric loads: each support takes half.
    EXPECT_NEAR(a.arrays.reactions[2], -loadY / 2, tolerance);

    // Gravity loads sag the truss: the lowest joint at mid-span moves down.
    double sag = 0;
    for (int n = 1; n <= a.model.nodeCount; ++n)
        sag = std::min(sag, static_cast<double>(a.arrays.jointDisp[2 * n]));
    EXPECT_LT(sag, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Gantrix, Stability,
                         ::testing::Values(Case{TrussType::PrattGirder, 2, LoadedChord::Top},
                                           Case{TrussType::PrattGirder, 8, LoadedChord::Bottom},
                                           Case{TrussType::PrattGirder, 40, LoadedChord::Top},
                                           Case{TrussType::HoweGirder, 2, LoadedChord::Bottom},
                                           Case{TrussType::HoweGirder, 10, LoadedChord::Top},
                                           Case{TrussType::WarrenGirder, 1, LoadedChord::Top},
                                           Case{TrussType::WarrenGirder, 7, LoadedChord::Bottom},
                                           Case{TrussType::WarrenGirder, 30, LoadedChord::Top},
                                           Case{TrussType::FinkRoof, 4, LoadedChord::Top},
                                           Case{TrussType::FinkRoof, 4, LoadedChord::Bottom},
                                           Case{TrussType::FinkRoof, 12, LoadedChord::Top},
                                           Case{TrussType::HoweRoof, 2, LoadedChord::Bottom},
                                           Case{TrussType::HoweRoof, 8, LoadedChord::Top},
                                           Case{TrussType::HoweRoof, 20, LoadedChord::Bottom}),
                         caseName);

// The names promise how the webs work under gravity loads: Pratt diagonals in
// tension, Howe girder diagonals in compression; a Howe roof truss hangs its
// tie from verticals in tension.
TEST(WebForces, FollowTheTypeOfTruss)
{
    TrussParameters p;
    p.panels = 4;
    p.span = 8.0;
    p.type = TrussType::PrattGirder;
    const Analysed pratt = analyse(p);
    ASSERT_TRUE(pratt.ok);
    for (auto [i, j] : {std::pair{2, 3}, {4, 5}, {5, 8}, {7, 10}})
        EXPECT_GT(force(pratt, i, j), 0.0f) << i << "-" << j;
    EXPECT_LT(force(pratt, 4, 6), 0.0f);  // top chord in compression
    EXPECT_GT(force(pratt, 3, 5), 0.0f);  // bottom chord in tension

    p.type = TrussType::HoweGirder;
    const Analysed howe = analyse(p);
    ASSERT_TRUE(howe.ok);
    for (auto [i, j] : {std::pair{1, 4}, {3, 6}, {6, 7}, {8, 9}})
        EXPECT_LT(force(howe, i, j), 0.0f) << i << "-" << j;

    p.type = TrussType::HoweRoof;
    p.depth = 3.0;
    const Analysed roof = analyse(p);
    ASSERT_TRUE(roof.ok);
    EXPECT_GT(force(roof, 4, 5), 0.0f);  // king post
    EXPECT_LT(force(roof, 3, 4), 0.0f);  // diagonal from the rafter to the king post's foot
}

}  // namespace
}  // namespace kelvane::gantrix
