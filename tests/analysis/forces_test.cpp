// SPDX-License-Identifier: GPL-3.0-or-later
// Member forces, marks, stresses, stretches and joint displacements.

#include <gtest/gtest.h>

#include "analysis/calcs.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

// A horizontal member of 4000 mm, E 200 kN/mm2, A 1000 mm2 (50 kN/mm), with
// its geometry columns written as the analysis writes them.
TrussFixture horizontalMember(float e = 200, float a = 1000, float ps = 0)
{
    TrussFixture f(makeTruss({{0, 0}, {4, 0}}, {{1, 2, e, a, ps}}));
    f.model.members(1, MEMBER_LENGTH) = 4000;
    f.model.members(1, MEMBER_COS) = 1;
    return f;
}

// The results come from the analysis. Member 1 from 4 m of 50 kN/mm, node 1
// held, node 2 on a roller that moves in x.
TrussModel pulledMember(float fx, float ps = 0)
{
    return makeTruss({{0, 0, 0, 0, 3}, {4, 0, fx, 0, 1}}, {{1, 2, 200, 1000, ps}});
}

TEST(MemberForce, ElongationAndInitialForce)
{
    {
        TrussFixture f(pulledMember(10));  // 0.2 mm further in x
        AnalysisArrays arrays;
        ASSERT_TRUE(analyseTruss(f.context, arrays));
        EXPECT_FLOAT_EQ(getMemberForce(f.model, 1), 10);
        EXPECT_EQ(tensionOrCompression(f.model, 1), "T");
        EXPECT_FLOAT_EQ(memberStress(f.model, 1), 10);
        EXPECT_FLOAT_EQ(memberStretch(f.context, 1), 0.2f);
        EXPECT_FLOAT_EQ(nodeDisplacement(arrays.jointDisp, 2, "x"), 0.2f);
    }
    {
        // Both nodes held: the member keeps its initial force.
        TrussFixture f(makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 3}}, {{1, 2, 200, 1000, 5}}));
        AnalysisArrays arrays;
        ASSERT_TRUE(analyseTruss(f.context, arrays));
        EXPECT_FLOAT_EQ(getMemberForce(f.model, 1), 5);
        EXPECT_EQ(tensionOrCompression(f.model, 1), "T");
        EXPECT_FLOAT_EQ(memberStretch(f.context, 1), 0.1f);
        EXPECT_TRUE(f.told.recorded.empty());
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
    // Both nodes held, so that the member alone is what is not valid.
    const InvalidCase &t = GetParam();
    TrussFixture f(makeTruss({{0, 0, 0, 0, 3}, {4, 0, 7, 0, 3}}, {{1, 2, t.e, t.a, 5}}));
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    f.context.messages.clear();  // the analysis's own, for a negative E or A
    EXPECT_EQ(getMemberForce(f.model, 1), 0);
    EXPECT_EQ(tensionOrCompression(f.model, 1), "Zero Bar");
    EXPECT_EQ(memberStress(f.model, 1), 0);
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(memberStretch(f.context, 1), 0);
    ASSERT_EQ(f.told.recorded.size(), 2u);  // every time it is asked for
    EXPECT_EQ(f.told.recorded[0].text, t.stretchMessage);
    EXPECT_EQ(f.told.recorded[0].icon, MessageIcon::Information);
    EXPECT_EQ(f.told.recorded[0].member, 1);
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
    // as it does in the stiffness. Two members of 50 kN/mm share the load.
    TrussFixture f(makeTruss({{0, 0, 0, 0, 3}, {4, 0, 10, 0, 1}}, {{1, 2}, {1.4f, 2}}));
    for (int m = 1; m <= 2; ++m) {
        f.model.members(m, MEMBER_E) = 200;
        f.model.members(m, MEMBER_A) = 1000;
    }
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(f.context, arrays));
    EXPECT_FLOAT_EQ(getMemberForce(f.model, 2), 5);
    EXPECT_FLOAT_EQ(arrays.reactions[1], -10);
    EXPECT_TRUE(f.told.recorded.empty());
}

// A member whose ends are the same joint has no length: it is left out with
// its message and pulls on nothing, whatever its initial force, so the
// reactions at that supported joint are those of the truss without it.
TEST(Reactions, MemberWithBothEndsAtOneJointAddsNothing)
{
    const TrussModel without = pulledMember(10);
    TrussModel with =
        makeTruss({{0, 0, 0, 0, 3}, {4, 0, 10, 0, 1}}, {{1, 2, 200, 1000}, {2, 2, 200, 1000, 7}});
    // Stale geometry a file could hold: the analysis works its own out.
    with.members(2, MEMBER_COS) = 1;
    with.members(2, MEMBER_LENGTH) = 4000;

    TrussFixture plain(without), f(with);
    AnalysisArrays expected, arrays;
    ASSERT_TRUE(analyseTruss(plain.context, expected));
    const AnalysisReport report = analyseModel(f.context, arrays);
    ASSERT_TRUE(report.solved());
    EXPECT_EQ(arrays.reactions, expected.reactions);
    EXPECT_EQ(arrays.jointDisp, expected.jointDisp);
    EXPECT_EQ(getMemberForce(f.model, 2), 0);
    ASSERT_EQ(report.invalidMembers.size(), 1u);
    EXPECT_EQ(report.invalidMembers[0].member, 2);
    EXPECT_EQ(report.invalidMembers[0].text, "Error: member index 2 has no length\nMember ignored");
}

}  // namespace
}  // namespace kelvane::testing
