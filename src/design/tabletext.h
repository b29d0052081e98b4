// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of the design library files: comma-separated rows under a heading
// row, '#' comment lines, and '@key,value' lines that set something for the
// whole file (the unit, the source). Rows are read one by one so that a bad
// row is refused with its line number and the rest of the file still loads.

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::design {

struct TableRow {
    int line = 0;  // 1-based line number in the file
    std::vector<std::string> fields;
};

struct TableText {
    std::vector<std::string> heading;
    std::vector<TableRow> rows;
    std::vector<std::pair<std::string, std::string>> settings;  // '@key,value', in order
    std::vector<TableRow> settingRows;                          // the same, with their lines
};

TableText readTableText(std::istream &in);

// The field's number, or nothing for an empty field. Throws std::invalid_argument
// with a message for text that is not a whole finite number.
std::optional<double> tableNumber(const std::string &field, const std::string &what);

std::string trimmed(const std::string &text);

}  // namespace kelvane::design
