// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Joints and members from tables a spreadsheet saved: comma-, semicolon- or
// tab-separated text, quoted fields as spreadsheets write them. A mapping
// says which column holds which value, in which unit, and which line holds
// the headings; the lines above the headings and blank lines are passed
// over. A row that cannot be read (a required cell missing, a text where a
// number belongs, a value beyond the model's range) is listed with its line
// number; an empty optional cell reads as 0, as an empty grid cell does.
//
// Joints are numbered in the order of their rows, so the members' joint
// numbers only hold when every joint row was read: an import with an
// unreadable joint row and members is refused.

#include <string>
#include <vector>

#include "model/truss.h"

namespace kelvane {

enum class CsvField { Ignore, X, Y, Fx, Fy, Support, NodeI, NodeJ, E, A, PS };

struct CsvUnit {
    std::string name;     // "mm"
    double factor = 1.0;  // model units per unit: m, kN, kN/mm2, mm2
};

// The units a field can be given in, the model's own first; one entry
// ("", 1) for the fields without a unit.
std::vector<CsvUnit> csvUnits(CsvField field);
// "x", "Fy", "node i", ...; "(ignore)" for Ignore.
std::string csvFieldName(CsvField field);
// The fields of a joints table or of a members table, Ignore first.
std::vector<CsvField> csvFields(bool members);

struct CsvTable {
    std::vector<std::vector<std::string>> rows;  // cells as written, quotes undone
    std::vector<int> lines;                      // the line each row starts on
    char delimiter = ',';
};

CsvTable splitDelimited(const std::string &text);

struct CsvColumn {
    CsvField field = CsvField::Ignore;
    double factor = 1.0;
};

struct CsvMapping {
    int headingLine = 0;  // 0: no heading row
    std::vector<CsvColumn> columns;
};

// A mapping from the table's headings ("x (m)", "Fy (kN)", "Node i", ...):
// the first line is the heading row when it holds a cell that is not a
// number; columns are mapped by their heading's name and unit, or, without
// headings, in the order of the grids' columns.
CsvMapping guessMapping(const CsvTable &table, bool members);
// The mapping the headings on the given line give (0: no heading row, the
// grids' order).
CsvMapping mappingForHeading(const CsvTable &table, bool members, int headingLine);

struct CsvProblem {
    int line = 0;
    std::string message;  // "x \"abc\" is not a number"
};
// "Line 4: x "abc" is not a number."
std::string problemText(const CsvProblem &problem);

struct CsvRows {
    std::vector<std::vector<float>> values;  // per row: x, y, Fx, Fy, support / i, j, E, A, PS
    std::vector<int> lines;
    std::vector<CsvProblem> problems;
};

CsvRows readJointRows(const CsvTable &table, const CsvMapping &mapping);
// jointCount: the joints the members may join (1..jointCount).
CsvRows readMemberRows(const CsvTable &table, const CsvMapping &mapping, int jointCount);

struct CsvImportResult {
    bool ok = false;
    std::string error;
    TrussModel model;
};

CsvImportResult csvModel(const CsvRows &joints, const CsvRows &members);

}  // namespace kelvane
