// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/equilibrium.h"

#include "analysis/memberrows.h"
#include "exchange/dofentries.h"

namespace kelvane {

EquilibriumSums equilibriumSums(const TrussModel &model, const AnalysisArrays &arrays)
{
    EquilibriumSums sums;
    const int last = lastNodeRow(model);
    for (int n = 1; n <= last; ++n) {
        const double x = model.nodes(n, NODE_X);
        const double y = model.nodes(n, NODE_Y);
        const double fx = model.nodes(n, NODE_FX);
        const double fy = model.nodes(n, NODE_FY);
        sums.loadX += fx;
        sums.loadY += fy;
        sums.loadMoment += x * fy - y * fx;
        const double rx = isRestrainedDof(arrays, 2 * n - 1)
                              ? dofEntry(arrays.reactions, 2 * n - 1).value_or(0.0f)
                              : 0.0;
        const double ry =
            isRestrainedDof(arrays, 2 * n) ? dofEntry(arrays.reactions, 2 * n).value_or(0.0f) : 0.0;
        sums.reactionX += rx;
        sums.reactionY += ry;
        sums.reactionMoment += x * ry - y * rx;
    }
    return sums;
}

EquilibriumSums equilibriumSums(const TrussModel &model, const ExtraResults &results)
{
    EquilibriumSums sums;
    const auto at = [](const std::vector<double> &values, int dof) {
        return static_cast<std::size_t>(dof) < values.size() ? values[static_cast<std::size_t>(dof)]
                                                             : 0.0;
    };
    for (int n = 1; n <= lastNodeRow(model); ++n) {
        const double x = model.nodes(n, NODE_X);
        const double y = model.nodes(n, NODE_Y);
        const double fx = model.nodes(n, NODE_FX) + at(results.memberLoad, 2 * n - 1);
        const double fy = model.nodes(n, NODE_FY) + at(results.memberLoad, 2 * n);
        sums.loadX += fx;
        sums.loadY += fy;
        sums.loadMoment += x * fy - y * fx;
        const double rx = at(results.reactions, 2 * n - 1), ry = at(results.reactions, 2 * n);
        sums.reactionX += rx;
        sums.reactionY += ry;
        sums.reactionMoment += x * ry - y * rx;
    }
    return sums;
}

DataTable equilibriumTable(const EquilibriumSums &sums, const Units &units)
{
    // Moments in the force unit times the length unit: kNm, N-mm, kip-ft.
    const std::string force = units.symbol(Quantity::force);
    const std::string moment =
        units.isModelUnits() ? std::string("kNm") : force + "-" + units.symbol(Quantity::length);
    const double perKn = units.toShown(Quantity::force, 1.0);
    const double perKnm = perKn * units.toShown(Quantity::length, 1.0);
    DataTable table{"Equilibrium check", "equilibrium", {}, {}};
    table.columns = {TableColumn{"", "sum", "", ""},
                     TableColumn{"Sum Fx (" + force + ")", "fx", force, "#0.000"},
                     TableColumn{"Sum Fy (" + force + ")", "fy", force, "#0.000"},
                     TableColumn{"Sum M (" + moment + ")", "m", moment, "#0.000"}};
    auto row = [&](const char *what, double x, double y, double m) {
        return std::vector<TableCell>{std::string(what), static_cast<float>(x * perKn),
                                      static_cast<float>(y * perKn),
                                      static_cast<float>(m * perKnm)};
    };
    table.rows.push_back(row("Applied loads", sums.loadX, sums.loadY, sums.loadMoment));
    table.rows.push_back(
        row("Support reactions", sums.reactionX, sums.reactionY, sums.reactionMoment));
    table.rows.push_back(row("Sum", sums.loadX + sums.reactionX, sums.loadY + sums.reactionY,
                             sums.loadMoment + sums.reactionMoment));
    return table;
}

}  // namespace kelvane
