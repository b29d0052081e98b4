// Member forces, marks, stresses, stretches and joint displacements.

#include <gtest/gtest.h>

#include "analysis/calcs.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

// A horizontal member of 4000 mm, E 200 kN/mm2, A 1000 mm2 (50 kN/mm), with
// its geometry columns written as the assembly writes them.
TrussFixture horizontalMember(float e = 200, float a = 1000, float ps = 0)
{
    TrussFixture f(makeTruss({{0, 0}, {4, 0}}, {{1, 2, e, a, ps}}));
    f.model.members(1, MEMBER_LENGTH) = 4000;
    f.model.members(1, MEMBER_COS) = 1;
    return f;
}

TEST(MemberForce, ElongationAndInitialForce)
{
    {
        TrussFixture f = horizontalMember();
        memberForce(f.model, {0, 0.1f, 0, 0.3f, 5}, 1);  // node j 0.2 mm further in x
        EXPECT_FLOAT_EQ(getMemberForce(f.model, 1), 10);
        EXPECT_EQ(tensionOrCompression(f.model, 1), "T");
        EXPECT_FLOAT_EQ(memberStress(f.model, 1), 10);
        EXPECT_FLOAT_EQ(memberStretch(f.context, 1), 0.2f);
    }
    {
        TrussFixture f = horizontalMember(200, 1000, 5);
        memberForce(f.model, {0, 0, 0, 0, 0}, 1);
        EXPECT_FLOAT_EQ(getMemberForce(f.model, 1), 5);
        EXPECT_EQ(tensionOrCompression(f.model, 1), "T");
        EXPECT_FLOAT_EQ(memberStretch(f.context, 1), 0.1f);
        EXPECT_TRUE(f.messenger.recorded.empty());
    }
}

TEST(MemberForce, MembersOutsideTheNodesDoNotMove)
{
    // Node 0 and node 3 have no displacements in a model of two nodes: only
    // the initial force remains.
    for (const float other : {0.0f, 3.0f}) {
        TrussFixture f(makeTruss({{0, 0}, {4, 0}}, {{other, 2, 200, 1000, 6}}));
        f.model.members(1, MEMBER_LENGTH) = 4000;
        f.model.members(1, MEMBER_COS) = 1;
        memberForce(f.model, {0, 0, 0, 9, 9}, 1);
        EXPECT_EQ(getMemberForce(f.model, 1), 6) << other;
    }
}

struct InvalidCase {
    const char *name;
    float e, a;
    const char *stretchMessage;
};

void PrintTo(const InvalidCase &c, std::ostream *os)
{
    *os << c.name;
}

class InvalidPropertiesTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidPropertiesTest, ZeroResultsAndStretchMessage)
{
    const InvalidCase &t = GetParam();
    TrussFixture f = horizontalMember(t.e, t.a, 5);
    memberForce(f.model, {0, 0, 0, 0.2f, 0}, 1);
    EXPECT_EQ(getMemberForce(f.model, 1), 0);
    EXPECT_EQ(tensionOrCompression(f.model, 1), "Zero Bar");
    EXPECT_EQ(memberStress(f.model, 1), 0);
    EXPECT_TRUE(f.messenger.recorded.empty());
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(memberStretch(f.context, 1), 0);
    ASSERT_EQ(f.messenger.recorded.size(), 2u);  // every time it is asked for
    EXPECT_EQ(f.messenger.recorded[0].text, t.stretchMessage);
    EXPECT_EQ(f.messenger.recorded[0].icon, MessageIcon::Information);
    EXPECT_EQ(f.messenger.recorded[0].title, "Kelvane");
}

INSTANTIATE_TEST_SUITE_P(
    Members, InvalidPropertiesTest,
    ::testing::Values(InvalidCase{"ZeroE", 0, 1000, "Ignoring member 1 as E is not valid"},
                      InvalidCase{"NegativeE", -3, 1000, "Ignoring member 1 as E is not valid"},
                      InvalidCase{"ZeroA", 200, 0, "Ignoring member 1 as area is not valid"},
                      InvalidCase{"Both", 0, -1, "Ignoring member 1 as E and A are not valid"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(MemberMark, Tolerance)
{
    // Exactly +-0.0001 kN is a zero bar, as the drawing shows it.
    const struct {
        float force;
        const char *mark;
    } cases[] = {{0.00005f, "Zero Bar"}, {-0.00005f, "Zero Bar"}, {0.0002f, "T"},
                 {-0.0002f, "C"},        {0.0001f, "Zero Bar"},   {-0.0001f, "Zero Bar"},
                 {0.0f, "Zero Bar"},     {-0.0f, "Zero Bar"},     {250.0f, "T"},
                 {-250.0f, "C"}};
    TrussFixture f = horizontalMember();
    for (const auto &c : cases) {
        f.model.members(1, MEMBER_FORCE) = c.force;
        EXPECT_EQ(tensionOrCompression(f.model, 1), c.mark) << c.force;
    }
}

TEST(MemberResults, StressIsNewtonsPerSquareMillimetre)
{
    TrussFixture f = horizontalMember(200, 1250);
    f.model.members(1, MEMBER_FORCE) = -25;  // kN
    EXPECT_FLOAT_EQ(memberStress(f.model, 1), -20);
    EXPECT_FLOAT_EQ(memberStretch(f.context, 1), -0.4f);
}

TEST(NodeDisplacement, AxisTextSelectsTheDegreeOfFreedom)
{
    const std::vector<float> disp = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(nodeDisplacement(disp, 3, "x"), 5);
    EXPECT_EQ(nodeDisplacement(disp, 3, "X"), 6);
    EXPECT_EQ(nodeDisplacement(disp, 3, "y"), 6);
    EXPECT_EQ(nodeDisplacement(disp, 1, ""), 2);
    EXPECT_EQ(nodeDisplacement(disp, 4, "x"), 0);  // no such node
    EXPECT_EQ(nodeDisplacement(disp, -1, "x"), 0);
}

TEST(Reactions, MembersTouchTheNodeByTheirRoundedNodeNumber)
{
    // Member 2 is stored as node 1.4: it counts for node 1 in the reactions,
    // as it does in the stiffness.
    TrussFixture f(makeTruss({{0, 0, 0, 0, 3}, {4, 0}}, {{1, 2}, {1.4f, 2}}));
    for (int m = 1; m <= 2; ++m) {
        f.model.members(m, MEMBER_COS) = 1;
        f.model.members(m, MEMBER_FORCE) = 8;
    }
    f.model.members(1, MEMBER_PS) = 3;
    std::vector<float> reactions = {0, -1, 0, 0, 0};
    computeReactions(f.model, reactions);
    EXPECT_EQ(reactions, (std::vector<float>{0, -1 - 5 - 8, 0, 0, 0}));
}

}  // namespace
}  // namespace kelvane::testing
