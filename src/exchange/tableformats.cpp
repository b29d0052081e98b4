#include "exchange/tableformats.h"

#include <cmath>
#include <cstdio>

namespace kelvane {

namespace {

std::string csvField(const std::string &text)
{
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string dataText(const TableCell &cell)
{
    if (const auto *whole = std::get_if<long long>(&cell))
        return std::to_string(*whole);
    if (const auto *value = std::get_if<float>(&cell))
        return exactText(*value);
    return std::get<std::string>(cell);
}

std::string jsonValue(const TableCell &cell)
{
    if (const auto *whole = std::get_if<long long>(&cell))
        return std::to_string(*whole);
    if (const auto *value = std::get_if<float>(&cell))
        return std::isfinite(*value) ? exactText(*value) : "null";
    const auto &text = std::get<std::string>(cell);
    // A missing number (a degree of freedom the arrays lack) is null, not "".
    return text.empty() ? "null" : jsonString(text);
}

}  // namespace

void writeCsv(std::ostream &out, const DataTable &table)
{
    const std::vector<int> columns = dataColumns(table);
    auto line = [&](auto textOf) {
        for (std::size_t k = 0; k < columns.size(); ++k)
            out << (k ? "," : "") << csvField(textOf(columns[k]));
        out << '\n';
    };
    line([&](int c) { return table.columns[static_cast<std::size_t>(c)].heading; });
    for (const auto &row : table.rows)
        line([&](int c) { return dataText(row[static_cast<std::size_t>(c)]); });
}

std::string jsonString(const std::string &text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + '"';
}

void writeJsonTable(std::ostream &out, const DataTable &table, int indent)
{
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const std::vector<int> columns = dataColumns(table);
    out << "{\n" << pad << "  \"title\": " << jsonString(table.title) << ",\n";
    out << pad << "  \"columns\": [";
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const TableColumn &column = table.columns[static_cast<std::size_t>(columns[k])];
        out << (k ? "," : "") << "\n"
            << pad << "    {\"name\": " << jsonString(column.name)
            << ", \"heading\": " << jsonString(column.heading)
            << ", \"unit\": " << jsonString(column.unit) << "}";
    }
    out << "\n" << pad << "  ],\n" << pad << "  \"rows\": [";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        out << (r ? "," : "") << "\n" << pad << "    {";
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const auto c = static_cast<std::size_t>(columns[k]);
            out << (k ? ", " : "") << jsonString(table.columns[c].name) << ": "
                << jsonValue(table.rows[r][c]);
        }
        out << "}";
    }
    out << (table.rows.empty() ? "" : "\n" + pad + "  ") << "]\n" << pad << "}";
}

void writeJsonDocument(std::ostream &out, const JsonHeader &header,
                       const std::vector<DataTable> &tables)
{
    out << "{\n  \"program\": " << jsonString(header.program) << ",\n"
        << "  \"version\": " << jsonString(header.version) << ",\n"
        << "  \"model\": " << jsonString(header.model) << ",\n"
        << "  \"analysed\": " << (header.analysed ? "true" : "false");
    for (const DataTable &table : tables) {
        out << ",\n  " << jsonString(table.name) << ": ";
        writeJsonTable(out, table, 2);
    }
    out << "\n}\n";
}

}  // namespace kelvane
