// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/supporttables.h"

#include <utility>

namespace kelvane {

namespace {

TableColumn column(std::string heading, std::string name, std::string unit,
                   std::string picture = {})
{
    return TableColumn{std::move(heading), std::move(name), std::move(unit), std::move(picture)};
}

TableCell optional(const std::optional<double> &value)
{
    return value ? TableCell(static_cast<float>(*value)) : TableCell(std::string());
}

TableCell whole(int value)
{
    return static_cast<long long>(value);
}

}  // namespace

DataTable supportDetailsTable(const SupportDetails &supports)
{
    DataTable table{"Supports", "supports", {}, {}};
    table.columns = {column("Joint", "joint", ""),
                     column("Roller angle (deg)", "rollerAngle", "deg", "#0.0##"),
                     column("kx (kN/mm)", "kx", "kN/mm", "#0.0##"),
                     column("ky (kN/mm)", "ky", "kN/mm", "#0.0##")};
    for (const JointSupport &s : supports.joints)
        table.rows.push_back(
            {whole(s.joint), optional(s.rollerAngle), optional(s.kx), optional(s.ky)});
    return table;
}

DataTable expansionTable(const SupportDetails &supports)
{
    DataTable table{"Expansion coefficients", "expansion", {}, {}};
    table.columns = {column("Member", "member", ""),
                     column("alpha (1/K)", "alpha", "1/K", "0.0##E+00")};
    for (const MemberExpansion &e : supports.expansion)
        table.rows.push_back({whole(e.member), static_cast<float>(e.alpha)});
    return table;
}

DataTable settlementsTable(const ExtraActions &actions, const std::string &caseName)
{
    DataTable table{"Settlements", "settlements", {}, {}};
    table.columns = {column("Case", "case", ""), column("Joint", "joint", ""),
                     column("dx (mm)", "dx", "mm", "#0.0##"),
                     column("dy (mm)", "dy", "mm", "#0.0##")};
    for (const Settlement &s : actions.settlements)
        table.rows.push_back({caseName, whole(s.joint), optional(s.dx), optional(s.dy)});
    return table;
}

DataTable temperaturesTable(const ExtraActions &actions, const std::string &caseName)
{
    DataTable table{"Temperature changes", "temperatures", {}, {}};
    table.columns = {column("Case", "case", ""), column("Member", "member", ""),
                     column("dT (K)", "change", "K", "#0.0#")};
    for (const TemperatureChange &t : actions.temperatures)
        table.rows.push_back({caseName, whole(t.member), static_cast<float>(t.change)});
    return table;
}

DataTable memberLoadsTable(const ExtraActions &actions, const std::string &caseName)
{
    DataTable table{"Member loads", "memberLoads", {}, {}};
    table.columns = {column("Case", "case", ""),
                     column("Member", "member", ""),
                     column("Kind", "kind", ""),
                     column("Direction", "direction", ""),
                     column("Value", "value", "", "#0.0##"),
                     column("Unit", "unit", ""),
                     column("At (m)", "distance", "m", "#0.0##")};
    for (const MemberLoad &l : actions.memberLoads) {
        const bool uniform = l.kind == MemberLoadKind::Uniform;
        table.rows.push_back(
            {caseName, whole(l.member), std::string(uniform ? "uniform" : "point"),
             std::string(memberLoadDirectionName(l.direction)), static_cast<float>(l.value),
             std::string(uniform ? "kN/m" : "kN"),
             uniform ? TableCell(std::string()) : TableCell(static_cast<float>(l.distance))});
    }
    return table;
}

DataTable supportReactionsTable(const ExtraResults &results)
{
    DataTable table{"Reactions of the supports", "supportReactions", {}, {}};
    table.columns = {column("Joint", "joint", ""),
                     column("Bearing Rx (kN)", "rx", "kN", "#0.00"),
                     column("Bearing Ry (kN)", "ry", "kN", "#0.00"),
                     column("Spring x (kN)", "springX", "kN", "#0.00"),
                     column("Spring y (kN)", "springY", "kN", "#0.00"),
                     column("Normal (kN)", "normal", "kN", "#0.00"),
                     column("Total x (kN)", "totalX", "kN", "#0.00"),
                     column("Total y (kN)", "totalY", "kN", "#0.00")};
    for (const SupportReaction &r : results.supports)
        table.rows.push_back({whole(r.joint), static_cast<float>(r.rx), static_cast<float>(r.ry),
                              static_cast<float>(r.springX), static_cast<float>(r.springY),
                              optional(r.normal), static_cast<float>(r.rx + r.springX),
                              static_cast<float>(r.ry + r.springY)});
    return table;
}

std::vector<DataTable> supportTables(const SupportDetails &supports, const ExtraActions &actions,
                                     const std::string &caseName, const ExtraResults *results)
{
    std::vector<DataTable> tables;
    for (DataTable table :
         {supportDetailsTable(supports), expansionTable(supports),
          settlementsTable(actions, caseName), temperaturesTable(actions, caseName),
          memberLoadsTable(actions, caseName)})
        if (!table.rows.empty())
            tables.push_back(std::move(table));
    if (results && !(supports.empty() && actions.empty()))
        tables.push_back(supportReactionsTable(*results));
    return tables;
}

}  // namespace kelvane
