// SPDX-License-Identifier: GPL-3.0-or-later
// Model files holding NaN or an infinity in any input column, on the road an
// opened model takes: read, its numbers taken, shown in the grids, read back
// from the grids for a save or an analysis. The reader takes the bytes as
// they stand; taking the numbers reads such an entry as 0, naming it, and
// keeps every row in its place; the grids then hold what the model holds;
// what is analysed is finite, and the analysis never changes the input.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/calcs.h"
#include "files/modelfile.h"
#include "model/editing.h"
#include "model/gridops.h"
#include "scriptedmessenger.h"

namespace kelvane {
namespace {

// The triangle: supports at nodes 1 and 2, a load at node 3.
TrussModel triangle()
{
    TrussModel model;
    model.nodeCount = 3;
    model.memberCount = 3;
    model.resetTables();
    const float nodes[3][5] = {{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 3, 0, -10, 0}};
    const float members[3][5] = {{1, 2, 200, 1000, 0}, {2, 3, 200, 1000, 0}, {1, 3, 200, 1000, 0}};
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 5; ++c) {
            model.nodes(r, c) = nodes[r - 1][c - 1];
            model.members(r, c) = members[r - 1][c - 1];
        }
    }
    return model;
}

bool allFinite(const std::vector<float> &values)
{
    for (const float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

// Columns 1..5 of both tables, which the analysis must leave alone.
std::vector<float> input(const TrussModel &model)
{
    std::vector<float> values;
    for (int r = 1; r <= model.nodeCount; ++r)
        for (int c = 1; c <= 5; ++c)
            values.push_back(model.nodes(r, c));
    for (int r = 1; r <= model.memberCount; ++r)
        for (int c = 1; c <= 5; ++c)
            values.push_back(model.members(r, c));
    return values;
}

bool sameInput(const TrussModel &a, const TrussModel &b)
{
    const auto x = input(a);
    const auto y = input(b);
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!(x[i] == y[i] || (std::isnan(x[i]) && std::isnan(y[i]))))
            return false;
    return true;
}

const char *const nodeEntries[] = {"",          "x coordinate", "y coordinate",
                                   "load in x", "load in y",    "support code"};
const char *const memberEntries[] = {"", "node i", "node j", "E", "A", "initial force"};

TEST(HostileFiles, NonFiniteValuesInAnyColumnKeepEveryRowAndAreReported)
{
    const struct {
        float value;
        const char *text;
    } values[] = {{std::numeric_limits<float>::quiet_NaN(), "nan"},
                  {std::numeric_limits<float>::infinity(), "inf"},
                  {-std::numeric_limits<float>::infinity(), "-inf"}};
    for (const bool memberTable : {false, true}) {
        for (int column = 1; column <= 5; ++column) {
            for (const auto &bad : values) {
                const std::string name = std::string(memberTable ? "member" : "node") + " column " +
                                         std::to_string(column) + " " + bad.text;
                SCOPED_TRACE(name);
                TrussModel written = triangle();
                (memberTable ? static_cast<FloatTable &>(written.members)
                             : static_cast<FloatTable &>(written.nodes))(2, column) = bad.value;

                // The reader takes the file as it stands.
                TrussModel read;
                std::string error;
                ASSERT_TRUE(modelFromBytes(modelFileBytes(written), read, &error)) << error;
                EXPECT_EQ(modelFileBytes(read), modelFileBytes(written));

                // An analysis of the bytes as they stand, without the rule,
                // ends without touching the input.
                {
                    TrussModel analysed = read;
                    testing::ScriptedMessenger messenger;
                    AnalysisContext context{analysed, {}};
                    AnalysisArrays arrays;
                    analysed.analysisDone = true;
                    analyseTruss(context, arrays);
                    showMessages(messenger, context);
                    EXPECT_TRUE(sameInput(analysed, read));
                }

                // Its numbers taken: nothing dropped or moved, the bad entry
                // named and read as 0.
                TrussModel taken = read;
                const std::string zeroed = takeModelNumbers(taken);
                TrussModel expected = triangle();
                (memberTable ? static_cast<FloatTable &>(expected.members)
                             : static_cast<FloatTable &>(expected.nodes))(2, column) = 0.0f;
                EXPECT_EQ(modelFileBytes(taken), modelFileBytes(expected));
                const std::string entry = (memberTable ? memberEntries : nodeEntries)[column];
                EXPECT_EQ(zeroed, "Values of the model file that are not numbers are read as 0:\n"
                                  "the " +
                                      entry + " of " + (memberTable ? "member" : "joint") + " 2 (" +
                                      bad.text + ")");

                // Shown in the grids and read back: the grids hold what the
                // model holds, with nothing more to report.
                Grid joints, members, jointResults, memberResults;
                initGrids(joints, members, jointResults, memberResults, 20);
                modelToGrids(taken, joints, members);
                testing::ScriptedMessenger messenger;
                TrussModel back;
                gridsToModel(joints, members, back, messenger);
                EXPECT_EQ(modelFileBytes(back), modelFileBytes(taken));
                EXPECT_TRUE(messenger.texts().empty());

                // What is analysed now is finite, and so is whatever it solves.
                testing::ScriptedMessenger analysisMessages;
                AnalysisContext context{back, {}};
                AnalysisArrays arrays;
                back.analysisDone = true;
                const bool solved = analyseTruss(context, arrays);
                showMessages(analysisMessages, context);
                if (solved) {
                    EXPECT_TRUE(allFinite(arrays.jointDisp));
                    EXPECT_TRUE(allFinite(arrays.reactions));
                    for (int m = 1; m <= back.memberCount; ++m)
                        EXPECT_TRUE(std::isfinite(back.members(m, MEMBER_FORCE)));
                }
                EXPECT_EQ(input(back), input(expected));
            }
        }
    }
}

}  // namespace
}  // namespace kelvane
