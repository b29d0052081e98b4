// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV and JSON writers on a table made from the input: headings, names,
// units, text cells and the model's name of any bytes (quotes, commas, line
// breaks, control characters, bytes that are not UTF-8), integers and 32-bit
// floats of any bits, NaN and infinities included. Read back, the CSV has a
// heading row and one record per row with one field per column, every text
// the bytes written and every number the exact value; the JSON is a valid
// UTF-8 document whose texts are those written, each byte that is not part
// of a UTF-8 character read as U+FFFD, whose rows hold the same values, with
// null for a number that is not finite and for an empty text, and whose
// model name that is not UTF-8 comes percent-encoded as well, giving its
// bytes back.

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "exchange/tableformats.h"
#include "fuzzsupport.h"

using namespace kelvane;

namespace {

std::string anyText(FuzzedDataProvider &input, std::size_t most)
{
    return input.ConsumeRandomLengthString(most);
}

// The length of the well-formed UTF-8 character at text[at], 0 when there
// is none: decoded by its bits, then held to the shortest form, outside the
// surrogates and at most U+10FFFF.
std::size_t characterLength(const std::string &text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t point = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        point = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        point = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        point = (point << 6) | (next & 0x3Fu);
    }
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < shortest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return 0;
    return length;
}

// The text a JSON reader gets back: every byte that does not start a
// well-formed character replaced by U+FFFD.
std::string asJsonReadsIt(const std::string &text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

bool wellFormed(const std::string &text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The bytes of a percent-encoded text: only unreserved characters and %XX.
std::string percentDecoded(const std::string &text)
{
    std::string bytes;
    const auto digit = [](char c) {
        FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
        return c <= '9' ? c - '0' : c - 'A' + 10;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '%') {
            FUZZ_CHECK(at + 2 < text.size());
            bytes += static_cast<char>(digit(text[at + 1]) * 16 + digit(text[at + 2]));
            at += 2;
        } else {
            FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~');
            bytes += c;
        }
    }
    return bytes;
}

DataTable tableFrom(FuzzedDataProvider &input)
{
    DataTable table;
    table.title = anyText(input, 16);
    table.name = "table";
    const int columns = input.ConsumeIntegralInRange(1, 6);
    for (int c = 0; c < columns; ++c) {
        TableColumn column;
        column.heading = anyText(input, 12);
        // Names are the keys of a JSON row: unique, as every table has them,
        // and still once read back, for their ASCII ends differ.
        column.name = anyText(input, 8) + "#" + std::to_string(c);
        column.unit = anyText(input, 4);
        column.inData = c == 0 || input.ConsumeBool();
        table.columns.push_back(column);
    }
    const int rows = input.ConsumeIntegralInRange(0, 8);
    for (int r = 0; r < rows; ++r) {
        std::vector<TableCell> row;
        for (int c = 0; c < columns; ++c) {
            switch (input.ConsumeIntegralInRange(0, 2)) {
            case 0:
                row.emplace_back(input.ConsumeIntegral<long long>());
                break;
            case 1:
                row.emplace_back(std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>()));
                break;
            default:
                row.emplace_back(anyText(input, 12));
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// RFC 4180 records: fields split at commas, quoted fields with doubled
// quotes, a record ended by a line feed outside quotes.
std::vector<std::vector<std::string>> csvRecords(const std::string &text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
        } else {
            field += c;
        }
    }
    FUZZ_CHECK(!quoted && field.empty() && record.empty());  // the last record ended
    return records;
}

bool sameFloat(float written, float read)
{
    return std::isnan(written) ? std::isnan(read) : read == written;
}

void checkCsvCell(const TableCell &cell, const std::string &field)
{
    if (const auto *whole = std::get_if<long long>(&cell)) {
        FUZZ_CHECK(field == std::to_string(*whole));
    } else if (const auto *value = std::get_if<float>(&cell)) {
        float read = 0.0f;
        if (field == "nan" || field == "inf" || field == "-inf") {
            read = field == "nan" ? NAN : field == "inf" ? INFINITY : -INFINITY;
        } else {
            const auto result = std::from_chars(field.data(), field.data() + field.size(), read);
            FUZZ_CHECK(result.ec == std::errc() && result.ptr == field.data() + field.size());
        }
        FUZZ_CHECK(sameFloat(*value, read));
    } else {
        FUZZ_CHECK(field == std::get<std::string>(cell));
    }
}

void checkJsonCell(const TableCell &cell, const nlohmann::json &value)
{
    if (const auto *whole = std::get_if<long long>(&cell)) {
        FUZZ_CHECK(value.is_number_integer() && value.get<long long>() == *whole);
    } else if (const auto *number = std::get_if<float>(&cell)) {
        if (!std::isfinite(*number))
            FUZZ_CHECK(value.is_null());
        else
            FUZZ_CHECK(value.is_number() && static_cast<float>(value.get<double>()) == *number);
    } else {
        const std::string &text = std::get<std::string>(cell);
        FUZZ_CHECK(text.empty() ? value.is_null() : value == asJsonReadsIt(text));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const DataTable table = tableFrom(input);
    const std::vector<int> columns = dataColumns(table);

    std::ostringstream csv;
    writeCsv(csv, table);
    const auto records = csvRecords(csv.str());
    FUZZ_CHECK(records.size() == table.rows.size() + 1);
    for (std::size_t r = 0; r < records.size(); ++r) {
        FUZZ_CHECK(records[r].size() == columns.size());
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const auto c = static_cast<std::size_t>(columns[k]);
            if (r == 0)
                FUZZ_CHECK(records[r][k] == table.columns[c].heading);
            else
                checkCsvCell(table.rows[r - 1][c], records[r][k]);
        }
    }

    const JsonHeader header{"kelvane", "3.0.0", anyText(input, 24), input.ConsumeBool(),
                            anyText(input, 16)};
    std::ostringstream json;
    writeJsonDocument(json, header, {table});
    // The reader refuses a text that is not UTF-8, so a parsed document is.
    const nlohmann::json document = nlohmann::json::parse(json.str(), nullptr, false);
    FUZZ_CHECK(!document.is_discarded());
    FUZZ_CHECK(document["model"] == asJsonReadsIt(header.model));
    if (wellFormed(header.model)) {
        FUZZ_CHECK(!document.contains("modelPercentEncoded"));
    } else {
        const nlohmann::json &encoded = document["modelPercentEncoded"];
        FUZZ_CHECK(encoded.is_string() &&
                   percentDecoded(encoded.get<std::string>()) == header.model);
    }
    FUZZ_CHECK(header.reason.empty() ? !document.contains("reason")
                                     : document["reason"] == asJsonReadsIt(header.reason));
    const nlohmann::json &written = document["table"];
    FUZZ_CHECK(written["title"] == asJsonReadsIt(table.title));
    FUZZ_CHECK(written["columns"].size() == columns.size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const TableColumn &column = table.columns[static_cast<std::size_t>(columns[k])];
        const nlohmann::json &described = written["columns"][k];
        FUZZ_CHECK(described["name"] == asJsonReadsIt(column.name));
        FUZZ_CHECK(described["heading"] == asJsonReadsIt(column.heading));
        FUZZ_CHECK(described["unit"] == asJsonReadsIt(column.unit));
    }
    FUZZ_CHECK(written["rows"].size() == table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const nlohmann::json &row = written["rows"][r];
        FUZZ_CHECK(row.size() == columns.size());
        for (const int c : columns) {
            const std::string key = asJsonReadsIt(table.columns[static_cast<std::size_t>(c)].name);
            FUZZ_CHECK(row.contains(key));
            checkJsonCell(table.rows[r][static_cast<std::size_t>(c)], row[key]);
        }
    }
    return 0;
}
