// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/casetables.h"

#include <string_view>

#include "exchange/dofentries.h"
#include "exchange/modeltables.h"

namespace kelvane {

namespace {

TableColumn column(std::string heading, std::string name, std::string unit,
                   std::string picture = {})
{
    return TableColumn{std::move(heading), std::move(name), std::move(unit), std::move(picture)};
}

// A column of a quantity in the units shown: "Max force ({})" ->
// "Max force (kip)".
TableColumn column(std::string_view heading, std::string name, const Units &units,
                   Quantity quantity, std::string picture)
{
    return column(withUnit(heading, units, quantity), std::move(name), units.symbol(quantity),
                  std::move(picture));
}

// "By" columns name the governing case or combination.
TableColumn governingColumn(const std::string &of, const std::string &name)
{
    (void)of;
    return column("By", name + "By", "");
}

const EnvelopeValue *valueAt(const std::vector<EnvelopeValue> &values, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        return nullptr;
    return &values[static_cast<std::size_t>(index)];
}

// The max and min of one quantity with their governing results; empty
// cells when nothing was solved.
// A stored value in the unit shown; in the model's unit the value as it is.
float inUnit(const Units &units, Quantity quantity, double stored)
{
    return units.unit(quantity).perStored == 1.0
               ? static_cast<float>(stored)
               : static_cast<float>(units.toShown(quantity, static_cast<float>(stored)));
}

void addExtremes(std::vector<TableCell> &row, const CaseRun &run, const EnvelopeValue *value,
                 const Units &units, Quantity quantity)
{
    if (!value || value->maxBy < 0) {
        row.insert(row.end(), 4, std::string());
        return;
    }
    row.emplace_back(inUnit(units, quantity, value->max));
    row.emplace_back(run.governing(value->maxBy));
    row.emplace_back(inUnit(units, quantity, value->min));
    row.emplace_back(run.governing(value->minBy));
}

}  // namespace

std::string resultHeading(const CaseResults &results, const ProjectData &project)
{
    if (results.kind == ResultKind::loadCase)
        return "Load case " + std::to_string(results.number) + ": " + results.name;
    std::string heading = "Combination " + std::to_string(results.number) + ": " + results.name;
    const auto k = static_cast<std::size_t>(results.number - 1);
    if (k < project.combinations.size()) {
        const std::string formula = combinationFormula(project.combinations[k], project.loadCases);
        if (!formula.empty())
            heading += " = " + formula;
    }
    return heading;
}

bool showCopy(const CaseResults &results, const TrussModel &model, const AnalysisArrays &arrays,
              ShownResults &shown)
{
    shown.model = model;
    shown.arrays = arrays;
    return showResults(results, shown.model, shown.arrays);
}

DataTable envelopeMembersTable(const CaseRun &run, const TrussModel &model, const Units &units)
{
    DataTable table{"Envelope of the member forces", "envelopeMembers", {}, {}};
    table.columns = {column("MEMBERS", "member", ""),
                     column("Max force ({})", "maxForce", units, Quantity::force, "#0.0#"),
                     governingColumn("max force", "maxForce"),
                     column("Min force ({})", "minForce", units, Quantity::force, "#0.0#"),
                     governingColumn("min force", "minForce"),
                     column("Max s ({})", "maxStress", units, Quantity::stress, "#0.0##"),
                     column("Min s ({})", "minStress", units, Quantity::stress, "#0.0##")};
    for (int m = 1; m <= model.memberCount; ++m) {
        std::vector<TableCell> row{static_cast<long long>(m)};
        addExtremes(row, run, valueAt(run.envelope.force, m), units, Quantity::force);
        const EnvelopeValue *stress = valueAt(run.envelope.stress, m);
        if (stress && stress->maxBy >= 0) {
            row.emplace_back(inUnit(units, Quantity::stress, stress->max));
            row.emplace_back(inUnit(units, Quantity::stress, stress->min));
        } else {
            row.insert(row.end(), 2, std::string());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

DataTable envelopeJointsTable(const CaseRun &run, const TrussModel &model, const Units &units)
{
    DataTable table{"Envelope of the joint displacements", "envelopeJoints", {}, {}};
    table.columns = {column("JOINTS", "joint", "")};
    for (const char *axis : {"x", "y"}) {
        const std::string a = axis;
        const Quantity d = Quantity::displacement;
        table.columns.push_back(column("Max def " + a + " ({})", "maxD" + a, units, d, "#0.0#"));
        table.columns.push_back(governingColumn("max def " + a, "maxD" + a));
        table.columns.push_back(column("Min def " + a + " ({})", "minD" + a, units, d, "#0.0#"));
        table.columns.push_back(governingColumn("min def " + a, "minD" + a));
    }
    for (int n = 1; n <= model.nodeCount; ++n) {
        std::vector<TableCell> row{static_cast<long long>(n)};
        addExtremes(row, run, valueAt(run.envelope.disp, 2 * n - 1), units, Quantity::displacement);
        addExtremes(row, run, valueAt(run.envelope.disp, 2 * n), units, Quantity::displacement);
        table.rows.push_back(std::move(row));
    }
    return table;
}

DataTable envelopeReactionsTable(const CaseRun &run, const TrussModel &model,
                                 const AnalysisArrays &arrays, const Units &units)
{
    DataTable table{"Envelope of the support reactions", "envelopeReactions", {}, {}};
    table.columns = {column("JOINTS", "joint", ""), column("Support", "support", "")};
    for (const char *axis : {"x", "y"}) {
        const std::string a = axis;
        const Quantity f = Quantity::force;
        table.columns.push_back(column("Max R" + a + " ({})", "maxR" + a, units, f, "#.#"));
        table.columns.push_back(governingColumn("max R" + a, "maxR" + a));
        table.columns.push_back(column("Min R" + a + " ({})", "minR" + a, units, f, "#.#"));
        table.columns.push_back(governingColumn("min R" + a, "minR" + a));
    }
    for (int n = 1; n <= model.nodeCount && n <= model.nodes.lastRow(); ++n) {
        const float code = model.nodes(n, NODE_SUPPORT);
        if (code == 0.0f)
            continue;
        std::vector<TableCell> row{static_cast<long long>(n), supportName(code)};
        for (const int dof : {2 * n - 1, 2 * n}) {
            if (isRestrainedDof(arrays, dof))
                addExtremes(row, run, valueAt(run.envelope.reactions, dof), units, Quantity::force);
            else
                row.insert(row.end(), 4, std::string());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace kelvane
