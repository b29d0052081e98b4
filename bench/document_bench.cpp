// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "girderentry.h"
#include "surface/imagesurface.h"

using namespace kelvane;
using namespace kelvane::bench;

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
    const double run = millis([&] { document.analysis().runAnalysis(); });
    const int runRedraws = document.redrawCount() - before;
    const bool analysed = state.model.analysisDone;
    const double shown = millis([&] { document.drawAll(false); });
    before = document.redrawCount();
    const double end = millis([&] { document.analysis().endAnalysis(true); });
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
