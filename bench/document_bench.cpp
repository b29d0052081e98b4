// Times the document's commands on a 4999-joint girder drawn into the QImage
// surface: Run Analysis (analysis, results grids and its redraw), End
// Analysis with its redraw, and one redraw alone, with the number of redraws
// each command made. Prints the figures.

#include <chrono>
#include <cstdio>
#include <vector>

#include <QGuiApplication>

#include "document/trussdocument.h"
#include "model/editing.h"
#include "platform/headlessmessenger.h"
#include "surface/imagesurface.h"

using namespace kelvane;

namespace {

class SilentMessenger : public HeadlessMessenger {
public:
    int messages = 0;
    void message(const std::string &, MessageIcon, const std::string &) override { ++messages; }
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
    std::vector<std::pair<int, int>> members;
    for (int k = 1; k < bottom; ++k)
        members.emplace_back(k, k + 1);
    for (int k = 1; k < top; ++k)
        members.emplace_back(bottom + k, bottom + k + 1);
    for (int k = 1; k <= top; ++k) {
        members.emplace_back(k, bottom + k);
        members.emplace_back(bottom + k, k + 1);
    }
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

template <typename F> double millis(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int joints = argc > 1 ? std::atoi(argv[1]) : 4999;
    SilentMessenger messenger;
    TrussDocument document(messenger);
    ImageSurface image(1200, 700);
    document.setDisplaySurface(&image);
    document.startUp();
    const TrussModel model = girder(joints);
    ProgramState &state = document.state();
    state.model.maxNodesOrMembers = model.maxNodesOrMembers;
    document.initGrids();
    modelToGrids(model, state.grJoints, state.grMembers);
    document.gridsToModel();

    const double redraw = millis([&] { document.drawAll(true); });
    int before = document.redrawCount();
    const double run = millis([&] { document.runAnalysis(); });
    const int runRedraws = document.redrawCount() - before;
    const bool analysed = state.model.analysisDone;
    const double shown = millis([&] { document.drawAll(false); });
    before = document.redrawCount();
    const double end = millis([&] { document.endAnalysis(true); });
    const int endRedraws = document.redrawCount() - before;

    std::printf("document-bench: %d joints, %d members, %s, %d messages\n", joints,
                model.memberCount, analysed ? "analysed" : "NOT analysed", messenger.messages);
    std::printf("  redraw of the truss alone      %8.1f ms\n", redraw);
    std::printf("  redraw with every result layer %8.1f ms\n", shown);
    std::printf("  Run Analysis                   %8.1f ms  (%d redraw)\n", run, runRedraws);
    std::printf("  End Analysis                   %8.1f ms  (%d redraw)\n", end, endRedraws);
    return 0;
}
