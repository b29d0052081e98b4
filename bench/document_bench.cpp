// Times the document's commands on a 4999-joint girder drawn into the QImage
// surface: Run Analysis (analysis, results grids and its redraw), End
// Analysis with its redraw, and one redraw alone, with the number of redraws
// each command made. Prints the figures.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QGuiApplication>

#include "benchsupport.h"
#include "document/trussdocument.h"
#include "surface/imagesurface.h"

using namespace kelvane;
using namespace kelvane::bench;

namespace {

// A Pratt-like girder of `joints` joints entered as a user would: both
// chords as node lines, the members typed into the members grid, the top
// joints loaded with 10 kN down by a list command, pinned at the left end and
// on a roller at the right.
void enterGirder(TrussDocument &document, int joints)
{
    const int bottom = (joints + 1) / 2;
    const int top = joints - bottom;
    const auto text = [](double value) { return std::to_string(value); };
    document.generateNodeLine({std::to_string(bottom), "0", "0", text(2.0 * (bottom - 1)), "0"});
    document.generateNodeLine({std::to_string(top), "1", "1.5", text(2.0 * top - 1.0), "1.5"});
    Grid &grid = document.state().grJoints;
    grid.setText(1, 5, "3");
    grid.setText(bottom, 5, "1");

    const std::vector<std::pair<int, int>> members = girderMembers(bottom, top);
    Grid &typed = document.state().grMembers;
    typed.beginBatch();
    typed.setRows(static_cast<int>(members.size()) + 1);
    for (std::size_t m = 0; m < members.size(); ++m) {
        const int row = static_cast<int>(m) + 1;
        typed.setText(row, 0, std::to_string(row));
        typed.setText(row, 1, std::to_string(members[m].first));
        typed.setText(row, 2, std::to_string(members[m].second));
        typed.setText(row, 3, "200");
        typed.setText(row, 4, "1000");
    }
    typed.endBatch();
    document.setNodeLoads(std::to_string(bottom + 1) + "-" + std::to_string(joints), "0", "-10");
    document.gridsToModel();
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
    ProgramState &state = document.state();
    state.model.maxNodesOrMembers = 4999;
    document.initGrids();
    const double entry = millis([&] { enterGirder(document, joints); });
    const TrussModel &model = state.model;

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
    std::printf("  entering it with board commands %7.1f ms\n", entry);
    std::printf("  redraw of the truss alone      %8.1f ms\n", redraw);
    std::printf("  redraw with every result layer %8.1f ms\n", shown);
    std::printf("  Run Analysis                   %8.1f ms  (%d redraw)\n", run, runRedraws);
    std::printf("  End Analysis                   %8.1f ms  (%d redraw)\n", end, endRedraws);
    return 0;
}
