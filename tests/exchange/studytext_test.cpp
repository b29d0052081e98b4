// SPDX-License-Identifier: GPL-3.0-or-later
// The text forms of the studies as a user types them: a path of joints, the
// quantity of an influence line and a train file.

#include <gtest/gtest.h>

#include <sstream>

#include "exchange/studytables.h"

namespace kelvane {
namespace {

TEST(StudyText, PathsKeepTheOrderTyped)
{
    const struct {
        const char *text;
        std::vector<int> path;
    } rows[] = {
        {"1-4", {1, 2, 3, 4}},
        {"4-1", {4, 3, 2, 1}},
        {"1,3,5-7 12", {1, 3, 5, 6, 7, 12}},
        {" 2 ; 2-2 ", {2, 2}},  // a joint twice in a row is the core's to refuse
        {"", {}},
        {"1,x", {}},
        {"0-3", {}},
        {"1-", {}},
        {"99999", {}},
    };
    for (const auto &row : rows) {
        std::string error;
        EXPECT_EQ(parseJointPath(row.text, error), row.path) << row.text;
        EXPECT_EQ(error.empty(), !row.path.empty()) << row.text << ": " << error;
    }
}

TEST(StudyText, QuantitiesByName)
{
    const struct {
        const char *text;
        bool ok;
        InfluenceQuantity quantity;
        int index;
        char axis;
    } rows[] = {
        {"member:12", true, InfluenceQuantity::memberForce, 12, 'y'},
        {"reaction:1:x", true, InfluenceQuantity::reaction, 1, 'x'},
        {"displacement:7:y", true, InfluenceQuantity::displacement, 7, 'y'},
        {"member:0", false, {}, 0, 0},
        {"member:3:x", false, {}, 0, 0},
        {"reaction:1", false, {}, 0, 0},
        {"reaction:1:z", false, {}, 0, 0},
        {"force:1", false, {}, 0, 0},
    };
    for (const auto &row : rows) {
        const std::optional<InfluenceTarget> target = parseInfluenceTarget(row.text);
        ASSERT_EQ(target.has_value(), row.ok) << row.text;
        if (!target)
            continue;
        EXPECT_EQ(target->quantity, row.quantity) << row.text;
        EXPECT_EQ(target->index, row.index) << row.text;
        EXPECT_EQ(target->axis, row.axis) << row.text;
    }
    EXPECT_EQ(influenceTargetName(*parseInfluenceTarget("displacement:7:y")),
              "Joint 7 displacement y (mm/kN)");
}

TEST(StudyText, TrainFiles)
{
    // A standard train taken over, its lane changed; then one of its own.
    std::istringstream standard("standard HL-93 design tandem and lane\nlane 5 # kN/m\n");
    TrainFile file;
    std::string error;
    ASSERT_TRUE(readTrainFile(standard, file, error)) << error;
    EXPECT_EQ(file.train.name, "HL-93 design tandem and lane");
    ASSERT_EQ(file.train.axles.size(), 2u);
    EXPECT_EQ(file.train.axles[1].spacing, 1.2);
    EXPECT_EQ(file.train.laneLoad, 5.0);
    EXPECT_TRUE(file.path.empty());

    std::istringstream own("\n# lorry\nname Lorry\naxle 60 9\naxle 120 3.5\npath 1-3\n");
    ASSERT_TRUE(readTrainFile(own, file, error)) << error;
    EXPECT_EQ(file.train.name, "Lorry");
    ASSERT_EQ(file.train.axles.size(), 2u);
    EXPECT_EQ(file.train.axles[0].spacing, 0.0);  // the first axle has none behind another
    EXPECT_EQ(file.train.axles[1].load, 120.0);
    EXPECT_EQ(file.path, (std::vector<int>{1, 2, 3}));

    const struct {
        const char *text;
        const char *error;
    } refused[] = {
        {"axle 10 0\naxle 5 -1\n",
         "line 2: an axle is its load (kN) and its spacing (m, not negative)"},
        {"axle 10\n", "line 1: an axle is its load (kN) and its spacing (m, not negative)"},
        {"axle 10 0 7\n", "line 1: an axle is its load (kN) and its spacing (m, not negative)"},
        {"lane -2\naxle 1 0\n", "line 1: a lane load is one load in kN/m, not negative"},
        {"standard Trolley\n", "line 1: no standard train is named Trolley"},
        {"axle 1 0\npath 1,x\n",
         "line 2: A path is joint numbers and ranges, such as 1-7 or 1,3,5-9; not x"},
        {"name Empty\nlane 3\n", "the train has no axle"},
    };
    for (const auto &row : refused) {
        std::istringstream in(row.text);
        EXPECT_FALSE(readTrainFile(in, file, error)) << row.text;
        EXPECT_EQ(error, row.error) << row.text;
    }
}

}  // namespace
}  // namespace kelvane
