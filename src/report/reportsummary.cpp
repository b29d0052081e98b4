// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/reportsummary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/calcs.h"
#include "analysis/memberrows.h"
#include "exchange/dofentries.h"
#include "exchange/equilibrium.h"
#include "report/reporttable.h"

namespace kelvane {

namespace {

std::string kN(double value)
{
    return fixedText(value, 2) + " kN";
}

// The horizontal distance between the outermost supports (m); the truss's
// width when fewer than two joints are supported.
double supportSpan(const TrussModel &model)
{
    double low = std::numeric_limits<double>::infinity(), high = -low;
    double xMin = low, xMax = high;
    int supports = 0;
    for (int n = 1; n <= lastNodeRow(model); ++n) {
        const double x = model.nodes(n, NODE_X);
        if (!std::isfinite(x))
            continue;
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        if (model.nodes(n, NODE_SUPPORT) != 0.0f) {
            ++supports;
            low = std::min(low, x);
            high = std::max(high, x);
        }
    }
    if (supports >= 2 && high > low)
        return high - low;
    return xMax > xMin ? xMax - xMin : 0.0;
}

}  // namespace

ReportSummary reportSummary(const TrussModel &model, const AnalysisArrays &arrays,
                            const ExtraResults *extra)
{
    ReportSummary s;
    int invalid = 0;
    for (int m = 1; m <= model.memberCount; ++m) {
        const double force = getMemberForce(model, m);
        if (!(model.members(m, MEMBER_E) > 0.0f) || !(model.members(m, MEMBER_A) > 0.0f))
            ++invalid;
        if (!std::isfinite(force))
            continue;
        if (force > s.tension) {
            s.tension = force;
            s.tensionMember = m;
        }
        if (force < s.compression) {
            s.compression = force;
            s.compressionMember = m;
        }
    }
    for (int n = 1; n <= model.nodeCount; ++n) {
        const double dx = dofEntry(arrays.jointDisp, 2 * n - 1).value_or(0.0f);
        const double dy = dofEntry(arrays.jointDisp, 2 * n).value_or(0.0f);
        const double d = std::hypot(dx, dy);
        if (std::isfinite(d) && d > s.displacement) {
            s.displacement = d;
            s.displacementJoint = n;
            s.dx = dx;
            s.dy = dy;
        }
    }
    s.span = supportSpan(model);

    auto add = [&](std::string key, std::string value) {
        s.lines.emplace_back(std::move(key), std::move(value));
    };
    add("Largest tension",
        s.tensionMember ? kN(s.tension) + " in member " + std::to_string(s.tensionMember) : "none");
    add("Largest compression", s.compressionMember ? kN(s.compression) + " in member " +
                                                         std::to_string(s.compressionMember)
                                                   : "none");
    if (s.displacementJoint) {
        std::string value = fixedText(s.displacement, 3) + " mm at joint " +
                            std::to_string(s.displacementJoint) + " (x " + fixedText(s.dx, 3) +
                            " mm, y " + fixedText(s.dy, 3) + " mm)";
        add("Largest displacement", value);
        const double ratio = s.span * 1000.0 / s.displacement;
        add("Span / deflection", s.span > 0.0 ? "span " + fixedText(s.span, 3) + " m: L / " +
                                                    fixedText(ratio, ratio < 10.0 ? 2 : 0)
                                              : "no span");
    } else {
        add("Largest displacement", "0");
    }

    const EquilibriumSums sums =
        extra ? equilibriumSums(model, *extra) : equilibriumSums(model, arrays);
    add("Sum of loads", "Fx " + kN(sums.loadX) + ", Fy " + kN(sums.loadY));
    add("Sum of reactions", "Rx " + kN(sums.reactionX) + ", Ry " + kN(sums.reactionY));
    // Rounding of the 32-bit solution leaves a small rest; more than a
    // thousandth of the loads carried is a fault in the model or the solution.
    double carried = 1.0;
    for (int n = 1; n <= lastNodeRow(model); ++n)
        carried +=
            std::fabs(double{model.nodes(n, NODE_FX)}) + std::fabs(double{model.nodes(n, NODE_FY)});
    if (extra)
        for (const double load : extra->memberLoad)
            carried += std::fabs(load);
    const double restX = sums.loadX + sums.reactionX, restY = sums.loadY + sums.reactionY;
    const bool balanced = std::fabs(restX) <= 1e-3 * carried && std::fabs(restY) <= 1e-3 * carried;
    add("Equilibrium",
        balanced ? "loads and reactions balance (rest x " + kN(restX) + ", y " + kN(restY) + ")"
                 : "NOT in balance: rest x " + kN(restX) + ", y " + kN(restY));
    add("Checks passed", balanced ? "stiffness diagonal, elimination, equilibrium"
                                  : "stiffness diagonal, elimination");
    if (!balanced)
        s.warnings.push_back("The loads and the reactions do not balance: check the supports "
                             "and the members for a mechanism.");
    if (invalid > 0)
        s.warnings.push_back(std::to_string(invalid) +
                             " member(s) without a valid E or A carry no force.");
    if (sums.loadX == 0.0 && sums.loadY == 0.0)
        s.warnings.push_back("No joint loads are applied.");
    add("Warnings", s.warnings.empty() ? "none" : std::to_string(s.warnings.size()));
    return s;
}

}  // namespace kelvane
