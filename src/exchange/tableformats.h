// SPDX-License-Identifier: GPL-3.0-or-later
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

// Text as a JSON string literal, quotes included. Bytes that are not part
// of a well-formed UTF-8 character are written as U+FFFD, so the literal is
// always valid JSON.
std::string jsonString(const std::string &text);

// True when the bytes are well-formed UTF-8.
bool isUtf8(const std::string &text);

// The bytes with every one outside A-Z, a-z, 0-9 and "-._~" written as %XX
// (upper-case hex), as in a URI: plain ASCII text that gives the bytes back.
std::string percentEncoded(const std::string &bytes);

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
    std::string model;  // the model file's name (bytes), empty when unknown
    bool analysed = false;
    std::string reason;  // why there are no results; empty: none written
};

// {"program": ..., "version": ..., "model": ..., "analysed": ..., "<table
// name>": {table}, ...}. A model name that is not UTF-8 is also written as
// "modelPercentEncoded" (percentEncoded) after "model"; a reason as
// "reason" after "analysed".
void writeJsonDocument(std::ostream &out, const JsonHeader &header,
                       const std::vector<DataTable> &tables);

}  // namespace kelvane
