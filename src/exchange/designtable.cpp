// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/designtable.h"

namespace kelvane {

namespace {

TableColumn column(std::string heading, std::string name, std::string unit,
                   std::string picture = {})
{
    return TableColumn{std::move(heading), std::move(name), std::move(unit), std::move(picture)};
}

}  // namespace

std::string designNote(const design::MemberDesign &member)
{
    if (!member.refusal.empty())
        return member.refusal;
    if (member.section.empty())
        return "not checked";
    std::string note;
    for (const std::string &warning : member.warnings)
        note += (note.empty() ? "" : "; ") + warning;
    return note;
}

DataTable designTable(const design::DesignOutcome &outcome,
                      const std::vector<design::CombinationForces> &combinations,
                      const Units &units)
{
    DataTable table{"Member design", "design", {}, {}};
    const std::string force = units.symbol(Quantity::force);
    const double perKn = units.unit(Quantity::force).perStored;
    const auto shown = [&](double kn) {
        return TableCell(static_cast<float>(perKn == 1.0 ? kn : kn * perKn));
    };
    table.columns = {column("Member", "member", ""),
                     column("Section", "section", ""),
                     column("Material", "material", ""),
                     column("N_Ed (" + force + ")", "nEd", force, "#0.00"),
                     column("Combination", "combination", ""),
                     column("N_Rd (" + force + ")", "nRd", force, "#0.00"),
                     column("Utilisation", "utilisation", "", "#0.000"),
                     column("Rule", "rule", ""),
                     column("Slenderness", "slenderness", "", "#0"),
                     column("Note", "note", "")};
    for (const design::MemberDesign &m : outcome.members) {
        std::vector<TableCell> row{static_cast<long long>(m.member), m.section, m.material};
        const bool named = m.checked && m.governing >= 0 &&
                           static_cast<std::size_t>(m.governing) < combinations.size();
        if (m.checked) {
            row.insert(row.end(),
                       {shown(m.force),
                        TableCell(named ? combinations[static_cast<std::size_t>(m.governing)].name
                                        : std::string()),
                        shown(m.check.resistance), TableCell(static_cast<float>(m.utilisation)),
                        TableCell(m.check.clause),
                        TableCell(static_cast<float>(m.check.slenderness))});
        } else {
            for (int k = 0; k < 6; ++k)
                row.emplace_back(std::string());
        }
        row.emplace_back(designNote(m));
        table.rows.push_back(std::move(row));
    }
    return table;
}

void writeDesignTsv(std::ostream &out, const DataTable &table)
{
    out << "DESIGN";
    for (std::size_t c = 1; c < table.columns.size(); ++c)
        out << '\t' << table.columns[c].heading;
    out << '\n';
    for (const std::vector<TableCell> &row : table.rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            out << (c ? "\t" : "") << reportText(table.columns[c], row[c]);
        out << '\n';
    }
}

}  // namespace kelvane
