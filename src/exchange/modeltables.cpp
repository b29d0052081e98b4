// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/modeltables.h"

#include "analysis/calcs.h"
#include "analysis/memberrows.h"
#include "exchange/dofentries.h"

namespace kelvane {

namespace {

TableColumn column(std::string heading, std::string name, std::string unit,
                   std::string picture = {})
{
    return TableColumn{std::move(heading), std::move(name), std::move(unit), std::move(picture)};
}

// A blank cell where the array holds no such entry.
TableCell entryAt(const std::vector<float> &values, int dof)
{
    const std::optional<float> value = dofEntry(values, dof);
    return value ? TableCell(*value) : TableCell(std::string());
}

}  // namespace

std::string supportName(float code)
{
    if (code == 0.0f)
        return "free";
    if (code == 1.0f)
        return "roller (y held)";
    if (code == 2.0f)
        return "roller (x held)";
    return "pinned";
}

DataTable jointsTable(const TrussModel &model)
{
    DataTable table{"Joints", "joints", {}, {}};
    table.columns = {column("Joint", "joint", ""),
                     column("x (m)", "x", "m"),
                     column("y (m)", "y", "m"),
                     column("Fx (kN)", "fx", "kN"),
                     column("Fy (kN)", "fy", "kN"),
                     column("Support", "support", ""),
                     column("Support code", "supportCode", "")};
    table.columns[6].inReport = false;
    for (int n = 1; n <= lastNodeRow(model); ++n) {
        const float code = model.nodes(n, NODE_SUPPORT);
        table.rows.push_back({static_cast<long long>(n), model.nodes(n, NODE_X),
                              model.nodes(n, NODE_Y), model.nodes(n, NODE_FX),
                              model.nodes(n, NODE_FY), supportName(code), code});
    }
    return table;
}

DataTable membersTable(const TrussModel &model)
{
    DataTable table{"Members", "members", {}, {}};
    table.columns = {column("Member", "member", ""),
                     column("Node i", "nodeI", ""),
                     column("Node j", "nodeJ", ""),
                     column("E (kN/mm2)", "e", "kN/mm2"),
                     column("A (mm2)", "a", "mm2"),
                     column("PS (kN)", "ps", "kN"),
                     column("Length (m)", "length", "m", "#0.0##")};
    for (int m = 1; m <= lastMemberRow(model); ++m) {
        table.rows.push_back({static_cast<long long>(m), model.members(m, MEMBER_NODE_I),
                              model.members(m, MEMBER_NODE_J), model.members(m, MEMBER_E),
                              model.members(m, MEMBER_A), model.members(m, MEMBER_PS),
                              memberLength(model, m)});
    }
    return table;
}

DataTable jointResultsTable(const TrussModel &model, const AnalysisArrays &arrays)
{
    DataTable table{"Joint results", "jointResults", {}, {}};
    table.columns = {column("JOINTS", "joint", ""), column("Def x (mm)", "dx", "mm", "#0.0#"),
                     column("Def y (mm)", "dy", "mm", "#0.0#"),
                     column("ForceX (kN)", "rx", "kN", "#.#"),
                     column("ForceY (kN)", "ry", "kN", "#.#")};
    for (int n = 1; n <= model.nodeCount; ++n) {
        table.rows.push_back({static_cast<long long>(n), entryAt(arrays.jointDisp, 2 * n - 1),
                              entryAt(arrays.jointDisp, 2 * n),
                              entryAt(arrays.reactions, 2 * n - 1),
                              entryAt(arrays.reactions, 2 * n)});
    }
    return table;
}

DataTable reactionsTable(const TrussModel &model, const AnalysisArrays &arrays)
{
    DataTable table{"Support reactions", "reactions", {}, {}};
    table.columns = {column("Joint", "joint", ""), column("Support", "support", ""),
                     column("Rx (kN)", "rx", "kN", "#0.00"),
                     column("Ry (kN)", "ry", "kN", "#0.00")};
    auto reaction = [&](int dof) -> TableCell {
        return isRestrainedDof(arrays, dof) ? entryAt(arrays.reactions, dof)
                                            : TableCell(std::string());
    };
    for (int n = 1; n <= lastNodeRow(model); ++n) {
        const float code = model.nodes(n, NODE_SUPPORT);
        if (code == 0.0f)
            continue;
        table.rows.push_back(
            {static_cast<long long>(n), supportName(code), reaction(2 * n - 1), reaction(2 * n)});
    }
    return table;
}

DataTable memberResultsTable(AnalysisContext &context)
{
    const TrussModel &model = context.model;
    DataTable table{"Member results", "memberResults", {}, {}};
    table.columns = {column("MEMBERS", "member", ""), column("Force (kN)", "force", "kN", "#0.0#"),
                     column("T or C", "mark", ""), column("s (N/mm2)", "stress", "N/mm2", "#0.0##"),
                     column("dL (mm)", "stretch", "mm", "#0.0##")};
    for (int m = 1; m <= model.memberCount; ++m) {
        table.rows.push_back({static_cast<long long>(m), getMemberForce(model, m),
                              tensionOrCompression(model, m), memberStress(model, m),
                              memberStretch(context, m)});
    }
    return table;
}

}  // namespace kelvane
