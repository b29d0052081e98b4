#pragma once
// Tables written for other programs: CSV with a heading row (units in the
// headings) and JSON with named fields and their units. Numbers are written
// in full precision (the shortest text that reads back to the same 32-bit
// float) with "." as the decimal point whatever the locale.

#include <ostream>
#include <string>
#include <vector>

#include "exchange/datatable.h"

namespace kelvane {

// One table: a heading row, then one line per row. Fields holding a comma, a
// quote, a line break or blanks at either end are quoted, quotes doubled.
void writeCsv(std::ostream &out, const DataTable &table);

// Text as a JSON string literal, quotes included.
std::string jsonString(const std::string &text);

// One table as a JSON object:
//   {"title": ..., "columns": [{"name", "heading", "unit"}...],
//    "rows": [{"joint": 1, "dx": -0.25, ...}, ...]}
// A number that is not finite is written as null. indent is the number of
// spaces before the object's own lines.
void writeJsonTable(std::ostream &out, const DataTable &table, int indent);

// What a JSON document is made of besides its tables.
struct JsonHeader {
    std::string program;
    std::string version;
    std::string model;  // the model file's name, empty when unknown
    bool analysed = false;
};

// {"program": ..., "version": ..., "model": ..., "analysed": ..., "<table
// name>": {table}, ...}
void writeJsonDocument(std::ostream &out, const JsonHeader &header,
                       const std::vector<DataTable> &tables);

}  // namespace kelvane
