// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table of named columns with units, as reports and exchange files need it.
// Cells keep their values (integers, 32-bit floats or text), so each writer
// chooses the form: the report the results grids' pictures, CSV and JSON the
// exact value.

#include <string>
#include <variant>
#include <vector>

namespace kelvane {

struct TableColumn {
    std::string heading;  // as shown, unit included: "Def x (mm)"
    std::string name;     // field name in exchange files: "dx"
    std::string unit;     // "mm"; empty for counts and text
    std::string picture;  // report picture of a float cell; empty: the standard float text
    bool inReport = true;
    bool inData = true;  // CSV and JSON
};

using TableCell = std::variant<long long, float, std::string>;

struct DataTable {
    std::string title;  // "Joint results"
    std::string name;   // "jointResults"
    std::vector<TableColumn> columns;
    std::vector<std::vector<TableCell>> rows;
};

// A cell as the report shows it: integers in decimal, floats by the column's
// picture, text as it is.
std::string reportText(const TableColumn &column, const TableCell &cell);

// The shortest decimal text that reads back to exactly the same 32-bit float,
// whatever the locale ("0.1", "-4.371139e-07", "nan", "inf").
std::string exactText(float value);

// The columns shown in the report, or written to exchange files.
std::vector<int> reportColumns(const DataTable &table);
std::vector<int> dataColumns(const DataTable &table);

}  // namespace kelvane
