// SPDX-License-Identifier: GPL-3.0-or-later
// Times the studies that build on one analysis: the influence lines of every
// member with a unit load along the bottom chord of a 500-panel girder, a
// train of 10 axles stepped over that span both ways, and the 3 lowest
// buckling load factors of a 4,999-joint girder. Each figure is the median
// of several runs with one workspace (as the desktop keeps one), the
// analysis included.
//
//   moving-bench

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "analysis/buckling.h"
#include "analysis/influence.h"
#include "analysis/samples.h"
#include "analysis/workspace.h"
#include "benchsupport.h"

namespace kelvane {
namespace {

double median(const std::function<void()> &run, int runs = 9)
{
    std::vector<double> times;
    for (int k = 0; k < runs; ++k)
        times.push_back(bench::millis(run));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::vector<int> bottomChord(const TrussModel &model)
{
    std::vector<int> path;
    for (int n = 1; n <= model.nodeCount; ++n)
        if (model.nodes(n, NODE_Y) == 0.0f)
            path.push_back(n);
    std::sort(path.begin(), path.end(),
              [&](int a, int b) { return model.nodes(a, NODE_X) < model.nodes(b, NODE_X); });
    return path;
}

}  // namespace
}  // namespace kelvane

int main()
{
    using namespace kelvane;
    PrattGirderShape shape;
    shape.jointCount = 1001;
    TrussModel girder = makePrattGirder(shape);
    const std::vector<int> path = bottomChord(girder);
    AnalysisWorkspace workspace;
    AnalysisContext context{girder, {}, &workspace};
    AnalysisArrays arrays;

    const double analysis = median([&] { analyseModel(context, arrays); });
    InfluenceTable table;
    const double lines = median([&] { table = influenceTable(context, arrays, path); });
    if (!table.ok()) {
        std::printf("the influence lines failed: %s\n", table.error.c_str());
        return 1;
    }
    std::printf("Pratt girder of %d joints, %d members, %zu path joints\n", girder.nodeCount,
                girder.memberCount, path.size());
    std::printf("  one analysis                            %8.2f ms\n", analysis);
    std::printf("  influence lines of every member         %8.2f ms  (goal 50 ms)\n", lines);

    LoadTrain train{"ten axles", "bench", {}, 9.3};
    for (int k = 0; k < 10; ++k)
        train.axles.push_back({k == 0 ? 50.0 : 120.0, k == 0 ? 0.0 : 1.5 + 0.5 * (k % 3)});
    TrainEnvelope envelope;
    const double stepped = median([&] { envelope = trainEnvelope(table, train); });
    std::printf("  10-axle train stepped both ways         %8.2f ms  (goal 100 ms)\n", stepped);

    shape.jointCount = 4999;
    TrussModel large = makePrattGirder(shape);
    AnalysisContext largeContext{large, {}, &workspace};
    BucklingOptions options;
    options.limit = 1e12;
    BucklingResult buckling;
    const double factors =
        median([&] { buckling = bucklingFactors(largeContext, arrays, options); }, 5);
    std::printf("Pratt girder of %d joints, %d members\n", large.nodeCount, large.memberCount);
    std::printf("  3 lowest buckling load factors          %8.2f ms  (goal 500 ms)\n", factors);
    for (const BucklingMode &mode : buckling.modes)
        std::printf("    factor %.6g\n", mode.factor);
    if (buckling.outcome != BucklingOutcome::found)
        std::printf("  buckling: %s\n", buckling.message.c_str());
    return 0;
}
