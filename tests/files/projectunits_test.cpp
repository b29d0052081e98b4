// SPDX-License-Identifier: GPL-3.0-or-later
// The project's units in the project file: written only when the project has
// a choice of its own (and then as version 1.1), read back, a quantity left
// out in the model's own unit, unknown fields kept, a wrong unit refused
// with its place. The model's numbers are the same whatever the units.

#include <gtest/gtest.h>

#include <string>

#include "files/projectfile.h"
#include "model/units.h"

namespace kelvane {
namespace {

Project smallProject()
{
    TrussModel model;
    model.nodeCount = 2;
    model.memberCount = 1;
    model.resetTables();
    model.nodes(2, NODE_X) = 3.048f;
    model.nodes(1, NODE_SUPPORT) = 3.0f;
    model.members(1, MEMBER_NODE_I) = 1.0f;
    model.members(1, MEMBER_NODE_J) = 2.0f;
    model.members(1, MEMBER_E) = 200.0f;
    model.members(1, MEMBER_A) = 1000.0f;
    return projectFromModel(model);
}

std::string written(const Project &project)
{
    std::string text, error;
    EXPECT_TRUE(projectFileText(project, text, error)) << error;
    return text;
}

TEST(ProjectUnitsTest, UnitsRoundTripAndLeaveTheModelAlone)
{
    Project plain = smallProject();
    const std::string withoutUnits = written(plain);
    EXPECT_EQ(withoutUnits.find("\"units\""), std::string::npos);
    EXPECT_NE(withoutUnits.find("\"version\": \"1.0\""), std::string::npos);

    Project us = plain;
    us.units = Units::ofSystem(UnitSystem::usCustomary);
    const std::string text = written(us);
    EXPECT_NE(text.find("\"version\": \"1.1\""), std::string::npos);
    EXPECT_NE(text.find("\"force\": \"kip\""), std::string::npos);

    Project read;
    std::string error;
    ASSERT_TRUE(projectFromText(text, read, error)) << error;
    EXPECT_EQ(read.units, us.units);
    EXPECT_EQ(read.model, plain.model);
    EXPECT_EQ(written(read), text);
}

TEST(ProjectUnitsTest, LeftOutQuantitiesAreTheModelsAndUnknownFieldsAreKept)
{
    std::string text = written(smallProject());
    const std::string anchor = "\"project\": ";
    text.insert(text.find(anchor), "\"units\": {\"force\": \"N\", \"moment\": \"kNm\"},\n  ");
    text.replace(text.find("\"1.0\""), 5, "\"1.1\"");
    Project read;
    std::string error;
    ASSERT_TRUE(projectFromText(text, read, error)) << error;
    ASSERT_TRUE(read.units.has_value());
    EXPECT_STREQ(read.units->symbol(Quantity::force), "N");
    EXPECT_STREQ(read.units->symbol(Quantity::coordinates), "m");
    ASSERT_EQ(read.unitsUnknown.size(), 1u);
    EXPECT_NE(written(read).find("\"moment\": \"kNm\""), std::string::npos);
}

TEST(ProjectUnitsTest, AWrongUnitIsRefusedWithItsPlace)
{
    std::string text = written(smallProject());
    text.insert(text.find("\"project\": "), "\"units\": {\"area\": \"acre\"},\n  ");
    Project read;
    std::string error;
    EXPECT_FALSE(projectFromText(text, read, error));
    EXPECT_NE(error.find("units.area"), std::string::npos) << error;
    EXPECT_NE(error.find("\"acre\" is not a unit of area (mm2, cm2, in2)"), std::string::npos)
        << error;
}

}  // namespace
}  // namespace kelvane
