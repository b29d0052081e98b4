// SPDX-License-Identifier: GPL-3.0-or-later
// Load case and combination edits, the case shown in the tables, and the
// generated standard combinations.

#include "model/loadcases.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

ProjectData casesOf(std::initializer_list<std::pair<const char *, LoadCaseKind>> cases)
{
    ProjectData project;
    project.loadCases.clear();
    for (const auto &[name, kind] : cases)
        addLoadCase(project, name, kind);
    return project;
}

// Two joints, one member; case 1 loads joint 2 and sets an initial force.
TrussModel twoJoints()
{
    TrussModel model;
    model.nodeCount = 2;
    model.memberCount = 1;
    model.resetTables();
    model.nodes(2, NODE_X) = 3.0f;
    model.nodes(2, NODE_FY) = -10.0f;
    model.members(1, MEMBER_NODE_I) = 1.0f;
    model.members(1, MEMBER_NODE_J) = 2.0f;
    model.members(1, MEMBER_PS) = 4.0f;
    return model;
}

TEST(LoadCasesTest, DeletingACaseRenumbersTheCombinations)
{
    ProjectData project = casesOf(
        {{"G", LoadCaseKind::Permanent}, {"Q", LoadCaseKind::Imposed}, {"W", LoadCaseKind::Wind}});
    project.caseActions.resize(3);
    project.caseActions[2].temperatures.push_back({1, 20.0, {}});
    Combination c;
    c.name = "ULS";
    setCombinationFactor(c, 3, 0.9);
    setCombinationFactor(c, 1, 1.35);
    setCombinationFactor(c, 2, 1.5);
    project.combinations.push_back(c);

    EXPECT_FALSE(deleteLoadCase(project, 1));  // the model's own
    EXPECT_FALSE(deleteLoadCase(project, 4));
    ASSERT_TRUE(deleteLoadCase(project, 2));
    ASSERT_EQ(project.loadCases.size(), 2u);
    EXPECT_EQ(project.loadCases[1].name, "W");
    ASSERT_EQ(project.caseActions.size(), 2u);
    EXPECT_EQ(project.caseActions[1].temperatures.size(), 1u);
    const auto &f = project.combinations[0].factors;
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].loadCase, 1);
    EXPECT_EQ(f[1].loadCase, 2);
    EXPECT_EQ(f[1].factor, 0.9);
}

TEST(LoadCasesTest, NamesAndFactors)
{
    ProjectData project;  // "Case 1"
    EXPECT_EQ(freeLoadCaseName(project), "Case 2");
    EXPECT_FALSE(loadCaseNameFree(project, "Case 1"));
    EXPECT_TRUE(loadCaseNameFree(project, "Case 1", 1));  // its own name
    EXPECT_FALSE(loadCaseNameFree(project, ""));
    addLoadCase(project, "Case 3", LoadCaseKind::Snow);
    EXPECT_EQ(freeLoadCaseName(project), "Case 4");

    Combination c;
    setCombinationFactor(c, 2, 1.5);
    setCombinationFactor(c, 1, 1.35);
    setCombinationFactor(c, 2, 1.05);
    EXPECT_EQ(combinationFactor(c, 2), 1.05);
    EXPECT_EQ(c.factors.front().loadCase, 1);
    setCombinationFactor(c, 1, 0.0);
    EXPECT_EQ(c.factors.size(), 1u);
    EXPECT_EQ(combinationFactor(c, 1), 0.0);
}

// Showing case 2 puts its loads into the tables and parks case 1's; the
// project as files read it has case 1 back in the tables, whichever case
// is shown.
TEST(LoadCasesTest, ShownCaseSwapsThroughTheTables)
{
    TrussModel model = twoJoints();
    ProjectData project;
    addLoadCase(project, "Wind", LoadCaseKind::Wind);
    project.loadCases[1].loads.push_back({1, 2.5, 0.0, {}});
    const Project before = withFirstCaseInTables(model, project, {}, 1);

    LoadCase parked;
    showLoadCase(model, project, parked, 1, 2);
    EXPECT_EQ(model.nodes(1, NODE_FX), 2.5f);
    EXPECT_EQ(model.nodes(2, NODE_FY), 0.0f);
    EXPECT_EQ(model.members(1, MEMBER_PS), 0.0f);
    EXPECT_EQ(withFirstCaseInTables(model, project, parked, 2), before);

    // An edit of the shown case stays with it.
    model.nodes(2, NODE_FX) = 1.0f;
    showLoadCase(model, project, parked, 2, 1);
    EXPECT_EQ(model.nodes(2, NODE_FY), -10.0f);
    EXPECT_EQ(model.members(1, MEMBER_PS), 4.0f);
    ASSERT_EQ(project.loadCases[1].loads.size(), 2u);
    EXPECT_EQ(project.loadCases[1].loads[1].joint, 2);
    EXPECT_EQ(project.loadCases[1].loads[1].fx, 1.0);

    // Duplicates take the values from wherever they are.
    EXPECT_EQ(duplicateLoadCase(project, model, parked, 1, 1), 3);
    EXPECT_EQ(project.loadCases[2].name, "Case 1 (copy)");
    ASSERT_EQ(project.loadCases[2].loads.size(), 1u);
    EXPECT_EQ(project.loadCases[2].loads[0].fy, -10.0);
    EXPECT_EQ(project.loadCases[2].initialForces.at(0).force, 4.0);
    EXPECT_EQ(duplicateLoadCase(project, model, parked, 1, 1), 4);
    EXPECT_EQ(project.loadCases[3].name, "Case 1 (copy 2)");
}

struct Expected {
    const char *name;
    std::vector<double> factors;  // by case, 0 where it takes no part
};

std::vector<Expected> listOf(const std::vector<Combination> &made, std::size_t cases)
{
    std::vector<Expected> list;
    for (const Combination &c : made) {
        Expected e{nullptr, {}};
        for (std::size_t n = 1; n <= cases; ++n)
            e.factors.push_back(combinationFactor(c, static_cast<int>(n)));
        list.push_back(e);
    }
    return list;
}

TEST(LoadCasesTest, GeneratedCombinations)
{
    const ProjectData project = casesOf({{"G", LoadCaseKind::Permanent},
                                         {"Q", LoadCaseKind::Imposed},
                                         {"S", LoadCaseKind::Snow},
                                         {"W", LoadCaseKind::Wind},
                                         {"A", LoadCaseKind::Accidental}});
    const struct {
        const char *rule;
        CombinationRule id;
        CombinationKind kind;
        std::vector<Expected> expected;
    } rows[] = {
        {"6.10",
         CombinationRule::En1990Eq610,
         CombinationKind::Ultimate,
         {{"EN 1990 6.10, Q leading", {1.35, 1.5, 0.75, 0.9, 0}},
          {"EN 1990 6.10, S leading", {1.35, 1.05, 1.5, 0.9, 0}},
          {"EN 1990 6.10, W leading", {1.35, 1.05, 0.75, 1.5, 0}},
          {"EN 1990 6.10, W leading, permanent favourable", {1.0, 0, 0, 1.5, 0}}}},
        {"6.10a/b",
         CombinationRule::En1990Eq610ab,
         CombinationKind::Ultimate,
         {{"EN 1990 6.10a", {1.35, 1.05, 0.75, 0.9, 0}},
          {"EN 1990 6.10b, Q leading", {1.15, 1.5, 0.75, 0.9, 0}},
          {"EN 1990 6.10b, S leading", {1.15, 1.05, 1.5, 0.9, 0}},
          {"EN 1990 6.10b, W leading", {1.15, 1.05, 0.75, 1.5, 0}},
          {"EN 1990 6.10b, W leading, permanent favourable", {1.0, 0, 0, 1.5, 0}}}},
        {"characteristic",
         CombinationRule::En1990Character,
         CombinationKind::Serviceability,
         {{"EN 1990 characteristic, Q leading", {1, 1, 0.5, 0.6, 0}},
          {"EN 1990 characteristic, S leading", {1, 0.7, 1, 0.6, 0}},
          {"EN 1990 characteristic, W leading", {1, 0.7, 0.5, 1, 0}}}},
        {"ASCE 7",
         CombinationRule::Asce7Lrfd,
         CombinationKind::Ultimate,
         {{"ASCE 7 LRFD 1: 1.4D", {1.4, 0, 0, 0, 0}},
          {"ASCE 7 LRFD 2: 1.2D + 1.6L + 0.5S", {1.2, 1.6, 0.5, 0, 0}},
          {"ASCE 7 LRFD 3: 1.2D + 1.6S + L", {1.2, 1, 1.6, 0, 0}},
          {"ASCE 7 LRFD 3: 1.2D + 1.6S + 0.5W", {1.2, 0, 1.6, 0.5, 0}},
          {"ASCE 7 LRFD 4: 1.2D + 1.0W + L + 0.5S", {1.2, 1, 0.5, 1, 0}},
          {"ASCE 7 LRFD 6: 0.9D + 1.0W", {0.9, 0, 0, 1, 0}}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.rule);
        const std::vector<Combination> made = generatedCombinations(project, row.id);
        ASSERT_EQ(made.size(), row.expected.size());
        const std::vector<Expected> got = listOf(made, project.loadCases.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].name, row.expected[i].name);
            EXPECT_EQ(made[i].kind, row.kind);
            for (std::size_t c = 0; c < got[i].factors.size(); ++c)
                EXPECT_NEAR(got[i].factors[c], row.expected[i].factors[c], 1e-12)
                    << made[i].name << ", case " << c + 1;
        }
    }
}

// Names already taken get a number; a model of permanent cases alone still
// gets its combination; duplicates of one another are made once.
TEST(LoadCasesTest, GeneratedCombinationsOfFewCases)
{
    ProjectData project =
        casesOf({{"G1", LoadCaseKind::Permanent}, {"G2", LoadCaseKind::Permanent}});
    Combination taken;
    taken.name = "EN 1990 6.10";
    project.combinations.push_back(taken);
    const auto made = generatedCombinations(project, CombinationRule::En1990Eq610);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].name, "EN 1990 6.10 2");
    EXPECT_EQ(combinationFactor(made[0], 2), 1.35);
    const auto lrfd = generatedCombinations(project, CombinationRule::Asce7Lrfd);
    ASSERT_EQ(lrfd.size(), 2u);  // 1.4D; 1.2D
    EXPECT_TRUE(generatedCombinations(casesOf({}), CombinationRule::Asce7Lrfd).empty());
}

}  // namespace
}  // namespace kelvane
