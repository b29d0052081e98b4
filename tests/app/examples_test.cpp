// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled example models read, fit their own capacity and analyse stably
// with the reactions balancing the loads.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/calcs.h"
#include "files/modelfile.h"
#include "scriptedmessenger.h"

namespace kelvane {
namespace {

struct Example {
    const char *name;
    const char *file;
    int nodes, members;
};

void PrintTo(const Example &e, std::ostream *os)
{
    *os << e.file;
}

class BundledExample : public ::testing::TestWithParam<Example> {};

TEST_P(BundledExample, AnalysesWithBalancedReactions)
{
    const Example &e = GetParam();
    const std::string path = std::string(KELVANE_EXAMPLES_DIR) + "/" + e.file;
    TrussModel model;
    std::string error;
    ASSERT_TRUE(loadModelFile(path, model, error)) << error;
    EXPECT_EQ(model.nodeCount, e.nodes);
    EXPECT_EQ(model.memberCount, e.members);
    EXPECT_GE(model.maxNodesOrMembers, std::max(model.nodeCount, model.memberCount));
    EXPECT_LT(model.maxNodesOrMembers, 5000);

    testing::ScriptedMessenger messenger;
    AnalysisContext context{model, {}};
    AnalysisArrays arrays;
    ASSERT_TRUE(analyseTruss(context, arrays));
    showMessages(messenger, context);
    EXPECT_TRUE(messenger.recorded.empty());

    // Reactions at the held degrees of freedom plus all loads, kN.
    double x = 0, y = 0, total = 0;
    for (int n = 1; n <= model.nodeCount; ++n) {
        x += model.nodes(n, NODE_FX);
        y += model.nodes(n, NODE_FY);
        total += std::fabs(model.nodes(n, NODE_FX)) + std::fabs(model.nodes(n, NODE_FY));
        if (arrays.restrained[2 * n - 1])
            x += arrays.reactions[2 * n - 1];
        if (arrays.restrained[2 * n])
            y += arrays.reactions[2 * n];
    }
    ASSERT_GT(total, 0);
    EXPECT_NEAR(x, 0, 1e-3 * total);
    EXPECT_NEAR(y, 0, 1e-3 * total);
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledExample,
                         ::testing::Values(Example{"Triangle", "triangle.kvn", 3, 3},
                                           Example{"RoofTruss", "roof-truss.kvn", 12, 21},
                                           Example{"PrattGirder", "pratt-girder.kvn", 200, 397}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(BundledExample, SolvesFromTheCommandLine)
{
    const std::string command = std::string("'") + KELVANE_SOLVE_PATH + "' '" +
                                KELVANE_EXAMPLES_DIR + "/roof-truss.kvn' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace kelvane
