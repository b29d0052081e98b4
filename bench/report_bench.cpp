// SPDX-License-Identifier: GPL-3.0-or-later
// Times the calculation report of analysed Pratt-like girders: the 200-joint
// girder an engineer prints often and the largest model the program takes.
// Prints the milliseconds and the pages of each report (best of a few runs),
// with full tables and with the long tables shortened to their extremes.
// Arguments: the runs of each (3), and a name to keep the reports under
// (<name>-<joints>-<choice>.pdf).

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/calcs.h"
#include "benchsupport.h"
#include "model/truss.h"
#include "report/report.h"

namespace {

using namespace kelvane;

TrussModel girder(int joints)
{
    const int bottom = (joints + 1) / 2;
    const int top = joints - bottom;
    // With an even count the chords are as long, and the helper's last
    // diagonal would run back to the first top joint: it is left out.
    auto members = bench::girderMembers(bottom, top);
    if (top == bottom)
        members.pop_back();
    TrussModel model;
    model.maxNodesOrMembers = 5000;
    model.nodeCount = static_cast<std::int16_t>(joints);
    model.memberCount = static_cast<std::int16_t>(members.size());
    model.resetTables();
    for (int k = 1; k <= bottom; ++k)
        model.nodes(k, NODE_X) = 2.0f * static_cast<float>(k - 1);
    for (int k = 1; k <= top; ++k) {
        model.nodes(bottom + k, NODE_X) = 2.0f * static_cast<float>(k) - 1.0f;
        model.nodes(bottom + k, NODE_Y) = 1.5f;
        model.nodes(bottom + k, NODE_FY) = -10.0f;
    }
    model.nodes(1, NODE_SUPPORT) = 3.0f;
    model.nodes(bottom, NODE_SUPPORT) = 1.0f;
    for (std::size_t m = 0; m < members.size(); ++m) {
        const int row = static_cast<int>(m) + 1;
        model.members(row, MEMBER_NODE_I) = static_cast<float>(members[m].first);
        model.members(row, MEMBER_NODE_J) = static_cast<float>(members[m].second);
        model.members(row, MEMBER_E) = 200.0f;
        model.members(row, MEMBER_A) = 1000.0f;
    }
    return model;
}

void run(int joints, TableChoice tables, int repeats, const char *keep)
{
    bench::SilentMessenger messenger;
    TrussModel model = girder(joints);
    AnalysisArrays arrays;
    model.analysisDone = true;
    AnalysisContext context{model, {}};
    if (!analyseTruss(context, arrays)) {
        std::printf("%d joints: the analysis failed: %s\n", joints,
                    context.messages.empty() ? "" : context.messages.front().text.c_str());
        return;
    }
    ProjectDetails details;
    details.title = "Bench girder";
    ReportInput input{model, arrays, "girder.kvnp", "2027-01-01 00:00", messenger};
    input.details = &details;
    input.tables = tables;
    double best = 1e300;
    int pages = 0;
    std::size_t bytes = 0;
    for (int r = 0; r < repeats; ++r) {
        QByteArray pdf;
        best = std::min(best, bench::millis([&] {
                            QBuffer buffer(&pdf);
                            buffer.open(QIODevice::WriteOnly);
                            QPdfWriter writer(&buffer);
                            writer.setResolution(600);
                            writer.setPageLayout(
                                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
                            pages = paintReport(writer, input);
                        }));
        bytes = static_cast<std::size_t>(pdf.size());
        if (keep && r == 0) {
            QFile file(QString::fromLocal8Bit(keep) +
                       QStringLiteral("-%1-%2.pdf").arg(joints).arg(static_cast<int>(tables)));
            if (file.open(QIODevice::WriteOnly))
                file.write(pdf);
        }
    }
    std::printf("%5d joints, %-9s tables: %8.1f ms, %4d pages, %7zu kB\n", joints,
                tables == TableChoice::Full ? "full" : "extremes", best, pages, bytes / 1024);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                   ? qgetenv("QT_QPA_PLATFORM")
                                   : QByteArray("offscreen"));
    QGuiApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // KELVANE_BENCH_ONLY=<joints> times that model alone, with shortened tables.
    if (const int only = qEnvironmentVariableIntValue("KELVANE_BENCH_ONLY"); only > 0) {
        run(only, TableChoice::Extremes, repeats, argc > 2 ? argv[2] : nullptr);
        return 0;
    }
    for (int joints : {200, 4999})
        for (TableChoice tables : {TableChoice::Full, TableChoice::Extremes})
            run(joints, tables, repeats, argc > 2 ? argv[2] : nullptr);
    return 0;
}
