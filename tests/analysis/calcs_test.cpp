// SPDX-License-Identifier: GPL-3.0-or-later
// Member geometry and stiffness, global assembly, load vector and restraints.

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/calcs.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

struct StiffnessCase {
    const char *name;
    NodeRow i, j;
    float lengthMm, c, s;
    float k11, k12, k22;  // kN/mm; the rest of the matrix follows from these
};

void PrintTo(const StiffnessCase &c, std::ostream *os)
{
    *os << c.name;
}

class MemberStiffnessTest : public ::testing::TestWithParam<StiffnessCase> {};

TEST_P(MemberStiffnessTest, GeometryAndMatrix)
{
    const StiffnessCase &t = GetParam();
    TrussFixture f(makeTruss({t.i, t.j}, {{1, 2, 200, 1000}}));
    MemberMatrix k{};
    memberStiffness(f.context, k, 1);

    EXPECT_TRUE(f.told.recorded.empty());
    EXPECT_FLOAT_EQ(f.model.members(1, MEMBER_LENGTH), t.lengthMm);
    EXPECT_FLOAT_EQ(f.model.members(1, MEMBER_COS), t.c);
    EXPECT_FLOAT_EQ(f.model.members(1, MEMBER_SIN), t.s);
    const float expected[5][5] = {{0, 0, 0, 0, 0},
                                  {0, t.k11, t.k12, -t.k11, -t.k12},
                                  {0, t.k12, t.k22, -t.k12, -t.k22},
                                  {0, -t.k11, -t.k12, t.k11, t.k12},
                                  {0, -t.k12, -t.k22, t.k12, t.k22}};
    for (int r = 0; r <= 4; ++r)
        for (int c = 0; c <= 4; ++c)
            EXPECT_NEAR(k[r][c], expected[r][c], 1e-5) << "k(" << r << "," << c << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Members, MemberStiffnessTest,
    ::testing::Values(
        StiffnessCase{"Horizontal", {0, 0}, {4, 0}, 4000, 1, 0, 50, 0, 0},
        StiffnessCase{"Vertical", {0, 0}, {0, 3}, 3000, 0, 1, 0, 0, 66.666664f},
        StiffnessCase{"RightToLeft", {4, 0}, {0, 0}, 4000, -1, 0, 50, 0, 0},
        StiffnessCase{"Downwards", {0, 3}, {0, 0}, 3000, 0, -1, 0, 0, 66.666664f},
        StiffnessCase{"Inclined345", {1, 1}, {4, 5}, 5000, 0.6f, 0.8f, 14.4f, 19.2f, 25.6f},
        StiffnessCase{"InclinedDown", {0, 4}, {3, 0}, 5000, 0.6f, -0.8f, 14.4f, -19.2f, 25.6f}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(MemberStiffness, InvalidMemberRaisesEveryMessageAndKeepsGeometry)
{
    TrussFixture f(makeTruss({{2, 2}, {2, 2}}, {{1, 2, -1, -5}}));
    f.model.members(1, MEMBER_LENGTH) = 7;
    f.model.members(1, MEMBER_COS) = 8;
    f.model.members(1, MEMBER_SIN) = 9;
    MemberMatrix k{};
    k[1][1] = 3;
    memberStiffness(f.context, k, 1);

    EXPECT_EQ(f.told.texts(),
              (std::vector<std::string>{"Error: member index 1 E-value\nMember ignored",
                                        "Error: member index 1 A-value\nMember ignored",
                                        "Error: member index 1 has no length\nMember ignored"}));
    for (const auto &m : f.told.recorded) {
        EXPECT_EQ(m.icon, MessageIcon::Critical);
        EXPECT_EQ(m.member, 1);
    }
    EXPECT_EQ(k, MemberMatrix{});
    EXPECT_EQ(f.model.members(1, MEMBER_LENGTH), 7);
    EXPECT_EQ(f.model.members(1, MEMBER_COS), 8);
    EXPECT_EQ(f.model.members(1, MEMBER_SIN), 9);
}

TEST(MemberStiffness, ZeroModulusPassesWithZeroMatrix)
{
    TrussFixture f(makeTruss({{0, 0}, {4, 0}}, {{1, 2, 0, 1000}}));
    MemberMatrix k{};
    memberStiffness(f.context, k, 1);
    EXPECT_TRUE(f.told.recorded.empty());
    EXPECT_EQ(k, MemberMatrix{});
    EXPECT_EQ(f.model.members(1, MEMBER_LENGTH), 4000);
}

TEST(MemberGeometry, EmptyNodeCellsReferToRowZero)
{
    // Both ends at row 0: no length. One end at row 0: measured from (0, 0).
    TrussFixture f(makeTruss({{3, 4}}, {{0, 0}, {0, 1}}));
    EXPECT_EQ(memberLength(f.model, 1), 0.0f);
    EXPECT_EQ(memberLength(f.model, 2), 5.0f);
    MemberMatrix k{};
    memberStiffness(f.context, k, 1);
    EXPECT_EQ(f.told.texts(),
              std::vector<std::string>{"Error: member index 1 has no length\nMember ignored"});
}

TEST(MemberGeometry, NodeNumbersAreRoundedHalfToEven)
{
    // 1.5 and 2.5 are both node 2, 3.5 is node 4.
    TrussFixture f(
        makeTruss({{0, 0}, {4, 0}, {9, 0}, {4, 3}}, {{0.6f, 2.5f}, {1.5f, 2.5f}, {2.5f, 3.5f}}));
    EXPECT_EQ(memberLength(f.model, 1), 4.0f);
    EXPECT_EQ(memberLength(f.model, 2), 0.0f);
    EXPECT_EQ(memberLength(f.model, 3), 3.0f);
}

TEST(MemberGeometry, ZeroLengthMemberHasZeroDirection)
{
    TrussFixture f(makeTruss({{1, 1}, {1, 1}}, {{1, 2}}));
    EXPECT_EQ(memberCos(f.context, 1), 0.0f);
    EXPECT_EQ(memberSin(f.context, 1), 0.0f);
    EXPECT_TRUE(f.told.recorded.empty());
}

TEST(MemberGeometry, MissingNodesHaveNoLengthAndAreNeverRead)
{
    // Nodes 5 and -1 do not exist in a model of two nodes.
    TrussFixture f(makeTruss({{0, 0}, {4, 0}}, {{1, 5}, {-1, 2}}));
    for (int m = 1; m <= 2; ++m) {
        EXPECT_EQ(memberLength(f.model, m), 0.0f);
        EXPECT_EQ(memberCos(f.context, m), 0.0f);
        EXPECT_EQ(memberSin(f.context, m), 0.0f);
        MemberMatrix k{};
        memberStiffness(f.context, k, m);
        EXPECT_EQ(k, MemberMatrix{});
    }
    EXPECT_TRUE(f.told.recorded.empty());  // the node-number message comes from assembly
}

TEST(MemberGeometry, DirectionOfAMemberThatDoesNotExist)
{
    TrussFixture f(makeTruss({{0, 0}, {4, 0}}, {{1, 2}}));
    EXPECT_EQ(memberCos(f.context, 0), 1.0f);
    EXPECT_EQ(memberSin(f.context, -3), 1.0f);
    EXPECT_EQ(memberCos(f.context, 2), 1.0f);
    EXPECT_EQ(f.told.texts(), (std::vector<std::string>{"Error: member index of 0 called",
                                                        "Error: member index of -3 called",
                                                        "Error: member index of 2 called"}));
    EXPECT_EQ(f.told.recorded[0].icon, MessageIcon::Critical);
}

TEST(Assembly, MembersSharingANodeAddTheirBlocks)
{
    TrussFixture f(makeTruss({{0, 0}, {4, 0}, {8, 0}}, {{1, 2}, {2, 3}}));
    EquationsMatrix k;
    EXPECT_EQ(assembleGlobalK(f.context, k), 6);
    ASSERT_EQ(k.dofCount(), 6);
    EXPECT_EQ(k.value(1, 1), 50);
    EXPECT_EQ(k.value(3, 3), 100);
    EXPECT_EQ(k.value(1, 3), -50);
    EXPECT_EQ(k.value(3, 5), -50);
    EXPECT_EQ(k.value(5, 5), 50);
    double sumOfRest = 0;
    for (int r = 0; r <= 6; ++r)
        for (int c = 0; c <= 6; ++c)
            if (r % 2 == 0 || c % 2 == 0)
                sumOfRest += std::fabs(k.value(r, c));
    EXPECT_EQ(sumOfRest, 0);  // y rows and columns, and row and column 0
}

TEST(Assembly, MembersWithoutNodeRowsAreLeftOutWithTheirMessages)
{
    // Member 1 has node 0 (row 0 exists, so it has a length); member 2 has a
    // node above nodeCount; member 3 has a negative E and node -2; member 4 is fine.
    TrussFixture f(makeTruss({{0, 3}, {4, 0}, {8, 0}}, {{0, 2}, {2, 4}, {-2, 1, -1}, {2, 3}}));
    EquationsMatrix k;
    assembleGlobalK(f.context, k);
    EXPECT_EQ(f.told.texts(),
              (std::vector<std::string>{"Error: member index 1 node numbers\nMember ignored",
                                        "Error: member index 2 node numbers\nMember ignored",
                                        "Error: member index 3 E-value\nMember ignored",
                                        "Error: member index 3 node numbers\nMember ignored"}));
    EquationsMatrix alone;
    TrussFixture g(makeTruss({{0, 3}, {4, 0}, {8, 0}}, {{2, 3}}));
    assembleGlobalK(g.context, alone);
    for (int r = 0; r <= 6; ++r)
        for (int c = 0; c <= 7; ++c)
            EXPECT_EQ(k.value(r, c), alone.value(r, c));
}

TEST(LoadVector, NodeLoadsAndInitialForces)
{
    TrussFixture f(makeTruss({{0, 0, 10, -5}, {4, 0}, {4, 3}, {4, 3, 0, 2}},
                             {{1, 2, 200, 1000, 10},    // horizontal, 10 kN tension
                              {1, 3, 200, 1000, -5},    // 3-4-5 diagonal, 5 kN compression
                              {3, 4, 200, 1000, 7},     // no length: no direction
                              {2, 9, 200, 1000, 7},     // node 9 does not exist
                              {0, 2, 200, 1000, 7}}));  // node 0 has no degrees of freedom
    std::vector<float> load(9, 0.0f);
    buildLoadVector(f.context, load);
    EXPECT_TRUE(f.told.recorded.empty());
    const std::vector<float> expected = {0, 10 + 10 - 4, -5 - 3, -10, 0, 4, 3, 0, 2};
    for (int d = 0; d <= 8; ++d)
        EXPECT_FLOAT_EQ(load[d], expected[d]) << "dof " << d;
}

struct RestraintCase {
    float code;
    std::vector<int> restrainedDofs;  // of node 2
};

void PrintTo(const RestraintCase &c, std::ostream *os)
{
    *os << "code " << c.code;
}

class RestraintTest : public ::testing::TestWithParam<RestraintCase> {};

TEST_P(RestraintTest, SupportCodeHoldsItsDirections)
{
    TrussFixture f(makeTruss({{0, 0}, {4, 0, 7, -3, GetParam().code}}, {{1, 2}}));
    EquationsMatrix k;
    assembleGlobalK(f.context, k);
    std::vector<float> load(5, 0.0f), reactions(5, 0.0f);
    std::vector<std::int16_t> restrained(5, 0);
    buildLoadVector(f.context, load);
    applyRestraints(f.model, k, load, reactions, restrained);

    const std::vector<float> applied = {0, 0, 0, 7, -3};
    for (int d = 1; d <= 4; ++d) {
        const bool held =
            std::find(GetParam().restrainedDofs.begin(), GetParam().restrainedDofs.end(), d) !=
            GetParam().restrainedDofs.end();
        EXPECT_EQ(restrained[d], held ? 1 : 0) << d;
        EXPECT_EQ(load[d], held ? 0 : applied[d]) << d;
        EXPECT_EQ(reactions[d], held ? -applied[d] : 0) << d;
        for (int c = 1; c <= 4; ++c) {
            if (held || restrained[c]) {
                EXPECT_EQ(k.value(d, c), d == c && held ? 1 : 0) << d << "," << c;
            }
        }
    }
    if (!restrained[3]) {
        EXPECT_EQ(k.value(1, 3), -50);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, RestraintTest,
                         ::testing::Values(RestraintCase{0, {}}, RestraintCase{1, {4}},
                                           RestraintCase{2, {3}}, RestraintCase{3, {3, 4}},
                                           RestraintCase{4, {3, 4}}, RestraintCase{-1, {3, 4}},
                                           RestraintCase{1.5f, {3, 4}}));

}  // namespace
}  // namespace kelvane::testing
