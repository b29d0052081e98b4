// SPDX-License-Identifier: GPL-3.0-or-later
// Support details and extra actions in the project file: they round trip
// bit for bit with their unknown fields, raise the version only when present,
// and bad entries are refused with their place.

#include <gtest/gtest.h>

#include "files/projectfile.h"

namespace kelvane {
namespace {

Project triangle()
{
    TrussModel m;
    m.nodeCount = 3;
    m.memberCount = 3;
    m.resetTables();
    const float xy[4][2] = {{0, 0}, {0, 0}, {8, 0}, {4, 3}};
    for (int r = 1; r <= 3; ++r) {
        m.nodes(r, NODE_X) = xy[r][0];
        m.nodes(r, NODE_Y) = xy[r][1];
        m.members(r, MEMBER_NODE_I) = static_cast<float>(r == 3 ? 2 : 1);
        m.members(r, MEMBER_NODE_J) = static_cast<float>(r == 1 ? 2 : 3);
        m.members(r, MEMBER_E) = 200;
        m.members(r, MEMBER_A) = 1000;
    }
    m.nodes(1, NODE_SUPPORT) = 3;
    m.nodes(2, NODE_SUPPORT) = 1;
    Project p = projectFromModel(m);
    p.loadCases.push_back({"Heat", LoadCaseKind::Other, {}, {}, {}});
    return p;
}

Project withEverything()
{
    Project p = triangle();
    p.supports.joints = {{2, 1.0 / 3.0, {}, 0.1, {{"pad", "\"neoprene\""}}}, {3, {}, 2.5, {}, {}}};
    p.supports.expansion = {{1, 1.2e-5, {}}, {3, 2.3e-5, {{"grade", "\"S355\""}}}};
    p.caseActions.resize(2);
    p.caseActions[0].settlements = {{2, {}, -0.1, {{"note", "1"}}}};
    p.caseActions[1].temperatures = {{1, 30.5, {}}, {3, -7, {}}};
    p.caseActions[1].memberLoads = {
        {2, MemberLoadKind::Uniform, MemberLoadDirection::ProjectedY, -1.7, 0.0, {}},
        {3, MemberLoadKind::Point, MemberLoadDirection::Normal, 4.0, 0.3, {}}};
    return p;
}

TEST(ProjectActions, RoundTripKeepsEveryBitAndRaisesTheMinorVersion)
{
    const Project p = withEverything();
    std::string text, error;
    ASSERT_TRUE(projectFileText(p, text, error)) << error;
    EXPECT_NE(text.find("\"version\": \"1.1\""), std::string::npos);
    Project back;
    ASSERT_TRUE(projectFromText(text, back, error)) << error;
    EXPECT_EQ(back, p);
    std::string again;
    ASSERT_TRUE(projectFileText(back, again, error));
    EXPECT_EQ(again, text);
}

TEST(ProjectActions, ProjectWithoutThemIsVersionOneZeroAsBefore)
{
    Project p = triangle();
    p.caseActions.resize(2);  // present but empty: nothing to write
    std::string text, error;
    ASSERT_TRUE(projectFileText(p, text, error));
    EXPECT_NE(text.find("\"version\": \"1.0\""), std::string::npos);
    for (const char *field :
         {"supports", "expansion", "settlements", "temperatures", "memberLoads"})
        EXPECT_EQ(text.find(field), std::string::npos) << field;
}

TEST(ProjectActions, BadEntriesAreRefusedWithTheirPlace)
{
    std::string good, error;
    ASSERT_TRUE(projectFileText(withEverything(), good, error));
    const struct {
        const char *from, *to, *message;
    } cases[] = {
        {"{\"joint\": 3, \"kx\"", "{\"joint\": 4, \"kx\"",
         "supports[1].joint: joint 4 does not exist"},
        {"{\"joint\": 3, \"kx\"", "{\"joint\": 2, \"kx\"", "supports[1].joint: joint 2 has its"},
        {"\"kind\": \"point\"", "\"kind\": \"spot\"", "loadCases[1].memberLoads[1].kind"},
        {"\"direction\": \"normal\"", "\"direction\": \"up\"",
         "loadCases[1].memberLoads[1].direction"},
        {", \"distance\": 0.3", "", "loadCases[1].memberLoads[1].distance: missing"},
        {"{\"member\": 1, \"change\": 30.5}", "{\"change\": 30.5}",
         "loadCases[1].temperatures[0].member: missing"},
        {"\"dy\": -0.1", "\"dy\": \"down\"", "loadCases[0].settlements[0].dy: not a number"},
        {"{\"member\": 1, \"alpha\": 1.2e-05}", "{\"member\": 1}", "expansion[0].alpha: missing"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        std::string text = good;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        Project read;
        EXPECT_FALSE(projectFromText(text, read, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ProjectActions, ModelFileSaveNamesWhatItWouldDrop)
{
    const std::vector<std::string> dropped = beyondModelFile(withEverything());
    for (const char *phrase :
         {"the settlements, temperatures and member loads of load case 1 (Case 1)",
          "the inclined rollers and springs", "the expansion coefficients"})
        EXPECT_NE(std::find(dropped.begin(), dropped.end(), phrase), dropped.end()) << phrase;
}

}  // namespace
}  // namespace kelvane
