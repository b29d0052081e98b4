// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/quantities.h"

namespace kelvane {

std::string QuantityColumn::headingIn(const Units &units) const
{
    return quantity ? withUnit(heading, units, *quantity) : std::string(heading);
}

std::string QuantityColumn::unitIn(const Units &units) const
{
    return quantity ? std::string(units.symbol(*quantity)) : std::string();
}

double QuantityColumn::shown(const Units &units, double stored) const
{
    return quantity ? units.toShown(*quantity, stored) : stored;
}

const std::vector<QuantityColumn> &jointGridColumns()
{
    static const std::vector<QuantityColumn> columns = {
        {"joint", "JOINTS", std::nullopt, ""},      {"x", "x({})", Quantity::coordinates, ""},
        {"y", "y({})", Quantity::coordinates, ""},  {"fx", "ForceX ({})", Quantity::force, ""},
        {"fy", "ForceY ({})", Quantity::force, ""}, {"supportCode", "Support", std::nullopt, ""},
    };
    return columns;
}

const std::vector<QuantityColumn> &memberGridColumns()
{
    static const std::vector<QuantityColumn> columns = {
        {"member", "MEMBERS", std::nullopt, ""}, {"nodeI", "Node i", std::nullopt, ""},
        {"nodeJ", "Node j", std::nullopt, ""},   {"e", "E ({})", Quantity::modulus, ""},
        {"a", "A ({})", Quantity::area, ""},     {"ps", "PS ({})", Quantity::force, ""},
    };
    return columns;
}

const std::vector<QuantityColumn> &jointResultColumns()
{
    static const std::vector<QuantityColumn> columns = {
        {"joint", "JOINTS", std::nullopt, ""},
        {"dx", "Def x ({})", Quantity::displacement, "#0.0#"},
        {"dy", "Def y ({})", Quantity::displacement, "#0.0#"},
        {"rx", "ForceX ({})", Quantity::force, "#.#"},
        {"ry", "ForceY ({})", Quantity::force, "#.#"},
    };
    return columns;
}

const std::vector<QuantityColumn> &memberResultColumns()
{
    static const std::vector<QuantityColumn> columns = {
        {"member", "MEMBERS", std::nullopt, ""},
        {"force", "Force ({})", Quantity::force, "#0.0#"},
        {"mark", "T or C", std::nullopt, ""},
        {"stress", "s ({})", Quantity::stress, "#0.0##"},
        {"stretch", "dL ({})", Quantity::displacement, "#0.0##"},
    };
    return columns;
}

std::optional<Quantity> dataGridQuantity(bool members, int column)
{
    const std::vector<QuantityColumn> &columns = members ? memberGridColumns() : jointGridColumns();
    if (column < 0 || static_cast<std::size_t>(column) >= columns.size())
        return std::nullopt;
    return columns[static_cast<std::size_t>(column)].quantity;
}

std::vector<std::string> headingsIn(const std::vector<QuantityColumn> &columns, const Units &units)
{
    std::vector<std::string> headings;
    headings.reserve(columns.size());
    for (const QuantityColumn &column : columns)
        headings.push_back(column.headingIn(units));
    return headings;
}

}  // namespace kelvane
