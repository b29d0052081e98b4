// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/datatable.h"

#include <charconv>
#include <cmath>

#include "model/numbertext.h"

namespace kelvane {

std::string reportText(const TableColumn &column, const TableCell &cell)
{
    if (const auto *whole = std::get_if<long long>(&cell))
        return intText(*whole);
    if (const auto *value = std::get_if<float>(&cell))
        return column.picture.empty() ? floatText(*value) : formatPicture(*value, column.picture);
    return std::get<std::string>(cell);
}

std::string exactText(float value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

template <typename Keep> std::vector<int> columnsWhere(const DataTable &table, Keep keep)
{
    std::vector<int> chosen;
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (keep(table.columns[c]))
            chosen.push_back(static_cast<int>(c));
    return chosen;
}

}  // namespace

std::vector<int> reportColumns(const DataTable &table)
{
    return columnsWhere(table, [](const TableColumn &column) { return column.inReport; });
}

std::vector<int> dataColumns(const DataTable &table)
{
    return columnsWhere(table, [](const TableColumn &column) { return column.inData; });
}

}  // namespace kelvane
