// SPDX-License-Identifier: GPL-3.0-or-later
// Times the truss display's redraws: one drawAll of a 4999-joint girder with
// every layer on, into a surface that only counts primitives and into the
// QImage surface, and one animation frame of a 1000-joint girder whose
// results come from a real analysis. Prints the figures.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "analysis/calcs.h"
#include "benchsupport.h"
#include "display/results.h"
#include "display/view.h"

#ifdef KELVANE_BENCH_IMAGE
#include <QGuiApplication>

#include "surface/imagesurface.h"
#endif

using namespace kelvane;
using namespace kelvane::bench;

namespace {

class CountingSurface : public DrawingSurface {
public:
    CountingSurface() : DrawingSurface(1200, 700) {}
    long primitives = 0;

protected:
    void doClear() override {}
    void doLine(float, float, float, float) override { ++primitives; }
    void doCircle(float, float, float) override { ++primitives; }
    void doText(const std::string &) override { ++primitives; }
};

// A Pratt-like girder of `joints` joints: bottom chord at y = 0, top chord at
// y = 1.5 m, 2 m bays, pinned at the left end and on a roller at the right,
// with 10 kN down at every top joint.
TrussModel girder(int joints)
{
    const int bottom = (joints + 1) / 2;
    const int top = joints - bottom;
    TrussModel model;
    model.maxNodesOrMembers = 4999;
    model.nodeCount = static_cast<std::int16_t>(joints);
    const std::vector<std::pair<int, int>> members = girderMembers(bottom, top);
    model.memberCount = static_cast<std::int16_t>(members.size());
    model.resetTables();
    for (int k = 1; k <= bottom; ++k) {
        model.nodes(k, NODE_X) = 2.0f * static_cast<float>(k - 1);
    }
    model.nodes(1, NODE_SUPPORT) = 3;
    model.nodes(bottom, NODE_SUPPORT) = 1;
    for (int k = 1; k <= top; ++k) {
        const int n = bottom + k;
        model.nodes(n, NODE_X) = 2.0f * static_cast<float>(k - 1) + 1.0f;
        model.nodes(n, NODE_Y) = 1.5f;
        model.nodes(n, NODE_FY) = -10.0f;
    }
    for (std::size_t m = 0; m < members.size(); ++m) {
        const int row = static_cast<int>(m) + 1;
        model.members(row, MEMBER_NODE_I) = static_cast<float>(members[m].first);
        model.members(row, MEMBER_NODE_J) = static_cast<float>(members[m].second);
        model.members(row, MEMBER_E) = 200.0f;
        model.members(row, MEMBER_A) = 5000.0f;
    }
    return model;
}

// Displacements, reactions and member forces of the right size and shape,
// for a model too large to analyse in a benchmark.
void madeUpResults(TrussModel &model, AnalysisArrays &arrays)
{
    const auto dofs = static_cast<std::size_t>(2 * model.nodeCount + 1);
    arrays.jointDisp.assign(dofs, 0.0f);
    arrays.reactions.assign(dofs, 0.0f);
    for (int n = 1; n <= model.nodeCount; ++n) {
        const double t = model.nodes(n, NODE_X) / 10000.0;
        arrays.jointDisp[static_cast<std::size_t>(2 * n - 1)] = static_cast<float>(0.1 * t);
        arrays.jointDisp[static_cast<std::size_t>(2 * n)] =
            static_cast<float>(-20.0 * std::sin(3.14159 * t));
        if (model.nodes(n, NODE_SUPPORT) != 0.0f) {
            arrays.reactions[static_cast<std::size_t>(2 * n - 1)] = 1.0f;
            arrays.reactions[static_cast<std::size_t>(2 * n)] = 12500.0f;
        }
    }
    for (int m = 1; m <= model.memberCount; ++m)
        model.members(m, MEMBER_FORCE) = static_cast<float>((m % 3) - 1) * 100.0f;
    model.analysisDone = true;
}

// Best and median of several runs, in milliseconds.
void report(const char *what, int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-52s best %9.2f ms   median %9.2f ms   (%d runs)\n", what, times.front(),
                times[times.size() / 2], runs);
}

}  // namespace

int main(int argc, char **argv)
{
#ifdef KELVANE_BENCH_IMAGE
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#else
    (void)argc;
    (void)argv;
#endif
    SilentMessenger messenger;
    Options options;
    DisplayState state;
    state.showDeflected = state.showForces = state.showReactions = true;
    const ViewSwitches everything{true, true, true, true, true};

    TrussModel big = girder(4999);
    AnalysisArrays bigArrays;
    madeUpResults(big, bigArrays);
    DisplayContext bigContext{big, options, bigArrays, state, everything, messenger, {}};
    std::printf("girder: %d joints, %d members, all layers on\n", big.nodeCount, big.memberCount);

    CountingSurface counting;
    drawAll(bigContext, &counting, true);
    std::printf("primitives per redraw: %ld\n", counting.primitives);
    report("drawAll 4999 joints, counting surface", 20,
           [&] { drawAll(bigContext, &counting, false); });
#ifdef KELVANE_BENCH_IMAGE
    ImageSurface image(1200, 700);
    drawAll(bigContext, &image, true);
    report("drawAll 4999 joints, QImage surface 1200 x 700", 5,
           [&] { drawAll(bigContext, &image, false); });
    // Zoom Extents measures symbols and labels in extra passes before it draws.
    report("drawAll 4999 joints with a fit, QImage surface", 5,
           [&] { drawAll(bigContext, &image, true); });
#endif

    TrussModel small = girder(1000);
    AnalysisArrays smallArrays;
    AnalysisContext analysis{small, {}};
    const auto start = std::chrono::steady_clock::now();
    const bool solved = analyseTruss(analysis, smallArrays);
    showMessages(messenger, analysis);
    const double analysisMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!solved) {
        std::printf("the 1000-joint girder does not analyse: %s\n", messenger.first.c_str());
        return 1;
    }
    std::printf("analysis of the 1000-joint girder: solved in %.0f ms\n", analysisMs);
    small.analysisDone = true;
    DisplayContext smallContext{small, options, smallArrays, state, everything, messenger, {}};
    float scale = 100.0f;
    drawAll(smallContext, &counting, true);
    report("animation frame 1000 joints, counting surface", 50,
           [&] { drawAnimationFrame(smallContext, &counting, scale += 10.0f); });
#ifdef KELVANE_BENCH_IMAGE
    drawAll(smallContext, &image, true);
    report("animation frame 1000 joints, QImage surface", 10,
           [&] { drawAnimationFrame(smallContext, &image, scale += 10.0f); });
#endif
    if (messenger.messages != 0)
        std::printf("messages: %d, the first: %s\n", messenger.messages, messenger.first.c_str());
    return 0;
}
