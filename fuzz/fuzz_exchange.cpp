// The CSV and JSON writers on a table made from the input: headings, names,
// units and text cells of any ASCII (quotes, commas, line breaks, control
// characters), integers and 32-bit floats of any bits, NaN and infinities
// included. Read back, the CSV has a heading row and one record per row with
// one field per column, every number the exact value written; the JSON is a
// valid document whose rows hold the same values, with null for a number that
// is not finite and for an empty text.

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

std::string asciiText(FuzzedDataProvider &input, std::size_t most)
{
    std::string text = input.ConsumeRandomLengthString(most);
    for (char &c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) & 0x7Fu);
    return text;
}

DataTable tableFrom(FuzzedDataProvider &input)
{
    DataTable table;
    table.title = asciiText(input, 16);
    table.name = "table";
    const int columns = input.ConsumeIntegralInRange(1, 6);
    for (int c = 0; c < columns; ++c) {
        TableColumn column;
        column.heading = asciiText(input, 12);
        // Names are the keys of a JSON row: unique, as every table has them.
        column.name = asciiText(input, 8) + "#" + std::to_string(c);
        column.unit = asciiText(input, 4);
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
                row.emplace_back(asciiText(input, 12));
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
        FUZZ_CHECK(text.empty() ? value.is_null() : value == text);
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

    std::ostringstream json;
    writeJsonDocument(json, {"kelvane", "3.0.0", asciiText(input, 16), input.ConsumeBool()},
                      {table});
    const nlohmann::json document = nlohmann::json::parse(json.str(), nullptr, false);
    FUZZ_CHECK(!document.is_discarded());
    const nlohmann::json &written = document["table"];
    FUZZ_CHECK(written["title"] == table.title);
    FUZZ_CHECK(written["columns"].size() == columns.size());
    FUZZ_CHECK(written["rows"].size() == table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const nlohmann::json &row = written["rows"][r];
        FUZZ_CHECK(row.size() == columns.size());
        for (const int c : columns) {
            const TableColumn &column = table.columns[static_cast<std::size_t>(c)];
            FUZZ_CHECK(row.contains(column.name));
            checkJsonCell(table.rows[r][static_cast<std::size_t>(c)], row[column.name]);
        }
    }
    return 0;
}
