// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/tabletext.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace kelvane::design {

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

static std::vector<std::string> splitFields(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto comma = line.find(',', start);
        fields.push_back(trimmed(line.substr(start, comma - start)));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

TableText readTableText(std::istream &in)
{
    TableText table;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#')
            continue;
        if (text[0] == '@') {
            const auto comma = text.find(',');
            const std::string key = trimmed(text.substr(1, comma - 1));
            const std::string value =
                comma == std::string::npos ? std::string() : trimmed(text.substr(comma + 1));
            table.settings.emplace_back(key, value);
            table.settingRows.push_back({number, {key, value}});
            continue;
        }
        if (table.heading.empty())
            table.heading = splitFields(text);
        else
            table.rows.push_back({number, splitFields(text)});
    }
    return table;
}

std::optional<double> tableNumber(const std::string &field, const std::string &what)
{
    if (field.empty())
        return std::nullopt;
    char *end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    if (end != field.c_str() + field.size() || !std::isfinite(value))
        throw std::invalid_argument(what + " \"" + field + "\" is not a number");
    return value;
}

}  // namespace kelvane::design
