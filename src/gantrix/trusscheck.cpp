// SPDX-License-Identifier: GPL-3.0-or-later
#include "gantrix/trusscheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/calcs.h"

namespace kelvane::gantrix {

TrussCheck checkTruss(const TrussModel &model)
{
    TrussModel copy = model;
    copy.analysisDone = true;
    AnalysisContext context{copy, {}};
    AnalysisArrays arrays;
    TrussCheck check;
    // The first message of the analysis, if any, is the problem shown; the
    // messages the results grids would show do not count.
    const AnalysisReport report = analyseModel(context, arrays);
    check.solved = report.solved();
    if (!check.solved || !report.messages.empty()) {
        check.solved = false;
        check.problem = report.messages.empty() ? std::string() : report.messages.front().text;
        return check;
    }

    double loadX = 0.0, loadY = 0.0, sumX = 0.0, sumY = 0.0;  // kN
    check.reactions.reserve(2 * static_cast<std::size_t>(copy.nodeCount));
    for (int n = 1; n <= copy.nodeCount; ++n) {
        const double fx = copy.nodes(n, NODE_FX), fy = copy.nodes(n, NODE_FY);
        const double dy = arrays.jointDisp[2 * n];
        const double rx = arrays.reactions[2 * n - 1], ry = arrays.reactions[2 * n];
        check.reactions.push_back(rx);
        check.reactions.push_back(ry);
        loadX += fx;
        loadY += fy;
        sumX += fx + rx;
        sumY += fy + ry;
        check.largestVerticalDeflection = std::max(check.largestVerticalDeflection, std::abs(dy));
    }
    for (int m = 1; m <= copy.memberCount; ++m) {
        const double force = copy.members(m, MEMBER_FORCE);
        check.memberForces.push_back(force);
        check.largestTension = std::max(check.largestTension, force);
        check.largestCompression = std::max(check.largestCompression, -force);
    }
    check.totalLoad = std::hypot(loadX, loadY);
    check.equilibriumError = std::hypot(sumX, sumY);
    return check;
}

bool balances(const TrussCheck &check)
{
    return check.equilibriumError <= 0.001 * check.totalLoad;
}

}  // namespace kelvane::gantrix
