// SPDX-License-Identifier: GPL-3.0-or-later
// Times, for a large truss of every type Gantrix generates, building the
// model (what the window's thread does after each change) and Kelvane's
// check of it (what the worker thread does once typing pauses).
//
//   gantrix-bench    each type near Kelvane's limit of 4999 members

#include <chrono>
#include <cstdio>

#include "gantrix/generator.h"
#include "gantrix/trusscheck.h"

namespace {

using namespace kelvane;
using namespace kelvane::gantrix;

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The largest count of the type whose truss Kelvane takes.
int largestPanels(TrussType type)
{
    int panels = minimumPanels(type);
    for (;;) {
        const int next = steppedPanels(type, panels, 1);
        const TrussCounts counts = trussCounts(type, next);
        if (next == panels || counts.nodes > largestCount || counts.members > largestCount)
            return panels;
        panels = next;
    }
}

}  // namespace

int main()
{
    std::printf("%-38s %7s %7s %7s %12s %10s\n", "type", "panels", "joints", "members",
                "generate ms", "check ms");
    for (TrussType type : allTrussTypes) {
        TrussParameters p;
        p.type = type;
        p.panels = largestPanels(type);
        p.span = 1.0 * p.panels;
        GeneratedTruss truss;
        auto start = std::chrono::steady_clock::now();
        const bool made = generateTruss(p, truss).empty();
        const double generate = millisecondsSince(start);
        if (!made) {
            std::printf("%-38s %7d  not generated\n", trussTypeName(type).c_str(), p.panels);
            continue;
        }
        start = std::chrono::steady_clock::now();
        const TrussCheck check = checkTruss(truss.model);
        const double analyse = millisecondsSince(start);
        std::printf("%-38s %7d %7d %7d %12.2f %10.1f%s\n", trussTypeName(type).c_str(), p.panels,
                    truss.model.nodeCount, truss.model.memberCount, generate, analyse,
                    check.solved ? "" : "  (refused)");
    }
    return 0;
}
