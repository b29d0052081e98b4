// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a
// surrogate, a code point above U+10FFFF or a sequence cut short).
std::size_t utf8Length(const std::string &text, std::size_t at)
{
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(at + k) < 0x80 || byte(at + k) > 0xbf)
            return 0;
    return length;
}

}  // namespace

bool isUtf8(const std::string &text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string percentEncoded(const std::string &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
    return out;
}

std::string jsonString(const std::string &text)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            // JSON is Unicode text: a byte that is not part of a UTF-8
            // character becomes the replacement character.
            const std::size_t length = utf8Length(text, at);
            if (length == 0) {
                out += "\\ufffd";
                ++at;
            } else {
                out.append(text, at, length);
                at += length;
            }
            continue;
        }
        ++at;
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
        << "  \"model\": " << jsonString(header.model) << ",\n";
    // A file name is bytes: one that is not UTF-8 cannot be told exactly
    // in JSON text, so its bytes come along as well.
    if (!isUtf8(header.model))
        out << "  \"modelPercentEncoded\": " << jsonString(percentEncoded(header.model)) << ",\n";
    out << "  \"analysed\": " << (header.analysed ? "true" : "false");
    if (!header.reason.empty())
        out << ",\n  \"reason\": " << jsonString(header.reason);
    for (const DataTable &table : tables) {
        out << ",\n  " << jsonString(table.name) << ": ";
        writeJsonTable(out, table, 2);
    }
    out << "\n}\n";
}

}  // namespace kelvane
