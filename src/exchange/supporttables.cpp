// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/supporttables.h"

#include <string_view>
#include <utility>

namespace kelvane {

namespace {

TableColumn column(std::string heading, std::string name, std::string unit,
                   std::string picture = {})
{
    return TableColumn{std::move(heading), std::move(name), std::move(unit), std::move(picture)};
}

// A stored value shown with a factor (1 in the model's units).
TableCell shown(double value, double factor)
{
    return static_cast<float>(factor == 1.0 ? value : value * factor);
}

TableCell optional(const std::optional<double> &value, double factor = 1.0)
{
    return value ? shown(*value, factor) : TableCell(std::string());
}

double per(const Units &units, Quantity quantity)
{
    return units.unit(quantity).perStored;
}

// "Bearing Rx ({})" with the unit's symbol, as its column.
TableColumn quantityColumn(std::string_view heading, std::string name, const Units &units,
                           Quantity quantity, std::string picture)
{
    return column(withUnit(heading, units, quantity), std::move(name), units.symbol(quantity),
                  std::move(picture));
}

TableCell whole(int value)
{
    return static_cast<long long>(value);
}

}  // namespace

DataTable supportDetailsTable(const SupportDetails &supports, const Units &units)
{
    DataTable table{"Supports", "supports", {}, {}};
    // A spring's stiffness in the force unit per displacement unit.
    const std::string stiffness =
        std::string(units.symbol(Quantity::force)) + "/" + units.symbol(Quantity::displacement);
    const double k = per(units, Quantity::force) / per(units, Quantity::displacement);
    table.columns = {column("Joint", "joint", ""),
                     column("Roller angle (deg)", "rollerAngle", "deg", "#0.0##"),
                     column("kx (" + stiffness + ")", "kx", stiffness, "#0.0##"),
                     column("ky (" + stiffness + ")", "ky", stiffness, "#0.0##")};
    for (const JointSupport &s : supports.joints)
        table.rows.push_back(
            {whole(s.joint), optional(s.rollerAngle), optional(s.kx, k), optional(s.ky, k)});
    return table;
}

DataTable expansionTable(const SupportDetails &supports, const Units &units)
{
    DataTable table{"Expansion coefficients", "expansion", {}, {}};
    // Per degree of the temperature unit shown.
    const std::string perDegree = std::string("1/") + units.symbol(Quantity::temperature);
    const double factor = 1.0 / per(units, Quantity::temperature);
    table.columns = {column("Member", "member", ""),
                     column("alpha (" + perDegree + ")", "alpha", perDegree, "0.0##E+00")};
    for (const MemberExpansion &e : supports.expansion)
        table.rows.push_back({whole(e.member), shown(e.alpha, factor)});
    return table;
}

DataTable settlementsTable(const ExtraActions &actions, const std::string &caseName,
                           const Units &units)
{
    DataTable table{"Settlements", "settlements", {}, {}};
    const Quantity d = Quantity::displacement;
    table.columns = {column("Case", "case", ""), column("Joint", "joint", ""),
                     quantityColumn("dx ({})", "dx", units, d, "#0.0##"),
                     quantityColumn("dy ({})", "dy", units, d, "#0.0##")};
    for (const Settlement &s : actions.settlements)
        table.rows.push_back({caseName, whole(s.joint), optional(s.dx, per(units, d)),
                              optional(s.dy, per(units, d))});
    return table;
}

DataTable temperaturesTable(const ExtraActions &actions, const std::string &caseName,
                            const Units &units)
{
    DataTable table{"Temperature changes", "temperatures", {}, {}};
    const Quantity t = Quantity::temperature;
    table.columns = {column("Case", "case", ""), column("Member", "member", ""),
                     quantityColumn("dT ({})", "change", units, t, "#0.0#")};
    for (const TemperatureChange &c : actions.temperatures)
        table.rows.push_back({caseName, whole(c.member), shown(c.change, per(units, t))});
    return table;
}

DataTable memberLoadsTable(const ExtraActions &actions, const std::string &caseName,
                           const Units &units)
{
    DataTable table{"Member loads", "memberLoads", {}, {}};
    table.columns = {column("Case", "case", ""),
                     column("Member", "member", ""),
                     column("Kind", "kind", ""),
                     column("Direction", "direction", ""),
                     column("Value", "value", "", "#0.0##"),
                     column("Unit", "unit", ""),
                     quantityColumn("At ({})", "distance", units, Quantity::length, "#0.0##")};
    for (const MemberLoad &l : actions.memberLoads) {
        const bool uniform = l.kind == MemberLoadKind::Uniform;
        const Quantity q = uniform ? Quantity::distributedLoad : Quantity::force;
        table.rows.push_back(
            {caseName, whole(l.member), std::string(uniform ? "uniform" : "point"),
             std::string(memberLoadDirectionName(l.direction)), shown(l.value, per(units, q)),
             std::string(units.symbol(q)),
             uniform ? TableCell(std::string()) : shown(l.distance, per(units, Quantity::length))});
    }
    return table;
}

DataTable supportReactionsTable(const ExtraResults &results, const Units &units)
{
    DataTable table{"Reactions of the supports", "supportReactions", {}, {}};
    const Quantity f = Quantity::force;
    const double k = per(units, f);
    table.columns = {column("Joint", "joint", ""),
                     quantityColumn("Bearing Rx ({})", "rx", units, f, "#0.00"),
                     quantityColumn("Bearing Ry ({})", "ry", units, f, "#0.00"),
                     quantityColumn("Spring x ({})", "springX", units, f, "#0.00"),
                     quantityColumn("Spring y ({})", "springY", units, f, "#0.00"),
                     quantityColumn("Normal ({})", "normal", units, f, "#0.00"),
                     quantityColumn("Total x ({})", "totalX", units, f, "#0.00"),
                     quantityColumn("Total y ({})", "totalY", units, f, "#0.00")};
    for (const SupportReaction &r : results.supports)
        table.rows.push_back({whole(r.joint), shown(r.rx, k), shown(r.ry, k), shown(r.springX, k),
                              shown(r.springY, k), optional(r.normal, k),
                              shown(r.rx + r.springX, k), shown(r.ry + r.springY, k)});
    return table;
}

std::vector<DataTable> supportTables(const SupportDetails &supports, const ExtraActions &actions,
                                     const std::string &caseName, const ExtraResults *results,
                                     const Units &units)
{
    std::vector<DataTable> tables;
    for (DataTable table :
         {supportDetailsTable(supports, units), expansionTable(supports, units),
          settlementsTable(actions, caseName, units), temperaturesTable(actions, caseName, units),
          memberLoadsTable(actions, caseName, units)})
        if (!table.rows.empty())
            tables.push_back(std::move(table));
    if (results && !(supports.empty() && actions.empty()))
        tables.push_back(supportReactionsTable(*results, units));
    return tables;
}

}  // namespace kelvane
