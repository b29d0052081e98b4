// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/csvimport.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/modellimits.h"
#include "model/numbertext.h"

namespace kelvane {
namespace {

const std::vector<CsvField> jointFields = {CsvField::X, CsvField::Y, CsvField::Fx, CsvField::Fy,
                                           CsvField::Support};
const std::vector<CsvField> memberFields = {CsvField::NodeI, CsvField::NodeJ, CsvField::E,
                                            CsvField::A, CsvField::PS};

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string shown(const std::string &cell)
{
    return "\"" + (cell.size() > 30 ? cell.substr(0, 30) + "..." : cell) + "\"";
}

bool blankRow(const std::vector<std::string> &row)
{
    return std::all_of(row.begin(), row.end(),
                       [](const std::string &cell) { return trimmed(cell).empty(); });
}

// The heading's name without its unit, and its unit: "x (mm)" -> "x", "mm".
std::pair<std::string, std::string> headingParts(const std::string &heading)
{
    const std::string text = lower(trimmed(heading));
    const auto open = text.find_first_of("([");
    if (open == std::string::npos)
        return {text, ""};
    const auto close = text.find_first_of(")]", open);
    return {trimmed(text.substr(0, open)),
            trimmed(text.substr(open + 1, close == std::string::npos ? std::string::npos
                                                                     : close - open - 1))};
}

CsvField fieldForName(const std::string &name, bool members)
{
    std::string compact;
    for (const char c : name)
        if (c != ' ' && c != '_' && c != '-')
            compact += c;
    if (!members) {
        if (compact == "x")
            return CsvField::X;
        if (compact == "y")
            return CsvField::Y;
        if (compact == "fx" || compact == "forcex" || compact == "loadx" || compact == "px")
            return CsvField::Fx;
        if (compact == "fy" || compact == "forcey" || compact == "loady" || compact == "py")
            return CsvField::Fy;
        if (compact == "supportcode" || compact == "support" || compact == "code")
            return CsvField::Support;
    } else {
        if (compact == "nodei" || compact == "jointi" || compact == "i" || compact == "start")
            return CsvField::NodeI;
        if (compact == "nodej" || compact == "jointj" || compact == "j" || compact == "end")
            return CsvField::NodeJ;
        if (compact == "e")
            return CsvField::E;
        if (compact == "a")
            return CsvField::A;
        if (compact == "ps" || compact == "initialforce" || compact == "prestress")
            return CsvField::PS;
    }
    return CsvField::Ignore;
}

std::size_t fieldSlot(CsvField field)
{
    for (const auto *fields : {&jointFields, &memberFields}) {
        const auto found = std::find(fields->begin(), fields->end(), field);
        if (found != fields->end())
            return static_cast<std::size_t>(found - fields->begin());
    }
    return 0;
}

bool requiredField(CsvField field)
{
    return field == CsvField::X || field == CsvField::Y || field == CsvField::NodeI ||
           field == CsvField::NodeJ;
}

bool isLength(CsvField field)
{
    return field == CsvField::X || field == CsvField::Y;
}

// One row's values for the fields, or the problem that stops it.
bool readRow(const std::vector<std::string> &row, const CsvMapping &mapping,
             const std::vector<CsvField> &fields, std::vector<float> &values, std::string &problem)
{
    values.assign(fields.size(), 0.0F);
    for (const CsvField field : fields) {
        int column = -1;
        for (std::size_t c = 0; c < mapping.columns.size(); ++c)
            if (mapping.columns[c].field == field)
                column = static_cast<int>(c);
        const std::string name = csvFieldName(field);
        const std::string cell = column >= 0 && static_cast<std::size_t>(column) < row.size()
                                     ? trimmed(row[static_cast<std::size_t>(column)])
                                     : std::string();
        if (cell.empty()) {
            if (requiredField(field)) {
                problem = column < 0 ? "no column holds " + name : name + " is missing";
                return false;
            }
            continue;
        }
        const auto parsed = parseNumber(cell);
        if (!parsed) {
            problem = name + " " + shown(cell) + " is not a number";
            return false;
        }
        const double value = *parsed * mapping.columns[static_cast<std::size_t>(column)].factor;
        if (isLength(field) && !withinModelRange(value)) {
            problem = name + " " + cell + " lies beyond " + modelRangeText();
            return false;
        }
        if (!std::isfinite(value) || std::fabs(value) > 3.0e38) {
            problem = name + " " + cell + " is too large";
            return false;
        }
        values[fieldSlot(field)] = static_cast<float>(value);
    }
    return true;
}

CsvRows readRows(const CsvTable &table, const CsvMapping &mapping,
                 const std::vector<CsvField> &fields)
{
    CsvRows rows;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const int line = table.lines[r];
        if (line <= mapping.headingLine || blankRow(table.rows[r]))
            continue;
        std::vector<float> values;
        std::string problem;
        if (readRow(table.rows[r], mapping, fields, values, problem)) {
            rows.values.push_back(std::move(values));
            rows.lines.push_back(line);
        } else {
            rows.problems.push_back(CsvProblem{line, problem});
        }
    }
    return rows;
}

}  // namespace

std::vector<CsvUnit> csvUnits(CsvField field)
{
    switch (field) {
    case CsvField::X:
    case CsvField::Y:
        return {{"m", 1.0}, {"mm", 0.001}, {"cm", 0.01}, {"ft", 0.3048}, {"in", 0.0254}};
    case CsvField::Fx:
    case CsvField::Fy:
    case CsvField::PS:
        return {{"kN", 1.0}, {"N", 0.001}, {"MN", 1000.0}, {"kip", 4.4482216152605}};
    case CsvField::E:
        return {{"kN/mm2", 1.0}, {"GPa", 1.0}, {"MPa", 0.001}, {"N/mm2", 0.001}};
    case CsvField::A:
        return {{"mm2", 1.0}, {"cm2", 100.0}, {"m2", 1.0e6}, {"in2", 645.16}};
    default:
        return {{"", 1.0}};
    }
}

std::string csvFieldName(CsvField field)
{
    switch (field) {
    case CsvField::X:
        return "x";
    case CsvField::Y:
        return "y";
    case CsvField::Fx:
        return "Fx";
    case CsvField::Fy:
        return "Fy";
    case CsvField::Support:
        return "support";
    case CsvField::NodeI:
        return "node i";
    case CsvField::NodeJ:
        return "node j";
    case CsvField::E:
        return "E";
    case CsvField::A:
        return "A";
    case CsvField::PS:
        return "PS";
    default:
        return "(ignore)";
    }
}

std::vector<CsvField> csvFields(bool members)
{
    std::vector<CsvField> fields{CsvField::Ignore};
    const auto &own = members ? memberFields : jointFields;
    fields.insert(fields.end(), own.begin(), own.end());
    return fields;
}

CsvTable splitDelimited(const std::string &text)
{
    CsvTable table;
    // The delimiter is the one the first lines use most (a tab wins: it is
    // never part of a number or a title).
    std::size_t end = 0;
    for (int k = 0; k < 20 && end != std::string::npos; ++k)
        end = text.find('\n', end + 1);
    const std::string first = text.substr(0, end);
    const auto tabs = std::count(first.begin(), first.end(), '\t');
    const auto semicolons = std::count(first.begin(), first.end(), ';');
    const auto commas = std::count(first.begin(), first.end(), ',');
    table.delimiter = tabs > 0 ? '\t' : (semicolons > commas ? ';' : ',');

    int line = 1;
    bool quoted = false;
    std::vector<std::string> row(1);
    int rowLine = 1;
    const auto endRow = [&] {
        if (!row.back().empty() && row.back().back() == '\r')
            row.back().pop_back();
        table.rows.push_back(std::move(row));
        table.lines.push_back(rowLine);
        row.assign(1, std::string());
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                row.back() += text[++i];
            else if (c == '"')
                quoted = false;
            else {
                if (c == '\n')
                    ++line;
                row.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == table.delimiter) {
            row.emplace_back();
        } else if (c == '\n') {
            endRow();
            rowLine = ++line;
        } else {
            row.back() += c;
        }
    }
    if (row.size() > 1 || !row.back().empty())
        endRow();
    return table;
}

CsvMapping guessMapping(const CsvTable &table, bool members)
{
    std::size_t first = 0;
    while (first < table.rows.size() && blankRow(table.rows[first]))
        ++first;
    if (first == table.rows.size())
        return CsvMapping{};
    // The heading row is the first of the first lines that names a field,
    // else the first line when it holds a text.
    const auto namesField = [&](const std::vector<std::string> &row) {
        return std::any_of(row.begin(), row.end(), [&](const std::string &cell) {
            return fieldForName(headingParts(cell).first, members) != CsvField::Ignore;
        });
    };
    for (std::size_t r = first; r < std::min(table.rows.size(), first + 10); ++r) {
        if (namesField(table.rows[r])) {
            first = r;
            break;
        }
    }
    const auto &heading = table.rows[first];
    const bool hasHeading =
        std::any_of(heading.begin(), heading.end(), [](const std::string &cell) {
            return !trimmed(cell).empty() && !isNumeric(cell);
        });
    return mappingForHeading(table, members, hasHeading ? table.lines[first] : 0);
}

CsvMapping mappingForHeading(const CsvTable &table, bool members, int headingLine)
{
    CsvMapping mapping;
    const auto &fields = members ? memberFields : jointFields;
    std::size_t width = 0;
    for (const auto &row : table.rows)
        width = std::max(width, row.size());
    mapping.columns.assign(width, CsvColumn{});
    const auto found = std::find(table.lines.begin(), table.lines.end(), headingLine);
    if (headingLine <= 0 || found == table.lines.end()) {
        // Without headings: the grids' order, after a number column when
        // there is one more column than fields.
        const std::size_t offset = width > fields.size() ? 1 : 0;
        for (std::size_t k = 0; k < fields.size() && k + offset < width; ++k)
            mapping.columns[k + offset].field = fields[k];
        return mapping;
    }
    mapping.headingLine = headingLine;
    const auto &heading = table.rows[static_cast<std::size_t>(found - table.lines.begin())];
    for (std::size_t c = 0; c < heading.size(); ++c) {
        const auto [name, unit] = headingParts(heading[c]);
        const CsvField field = fieldForName(name, members);
        if (field == CsvField::Ignore)
            continue;
        // A field already mapped keeps its first column, except that a
        // support code wins over a support's name ("Support", "Support code").
        bool taken = false;
        for (CsvColumn &other : mapping.columns)
            if (other.field == field)
                taken = true;
        if (taken && !(field == CsvField::Support && name.find("code") != std::string::npos))
            continue;
        for (CsvColumn &other : mapping.columns)
            if (other.field == field)
                other.field = CsvField::Ignore;
        mapping.columns[c].field = field;
        for (const CsvUnit &known : csvUnits(field))
            if (lower(known.name) == unit && !unit.empty())
                mapping.columns[c].factor = known.factor;
    }
    return mapping;
}

std::string problemText(const CsvProblem &problem)
{
    return "Line " + std::to_string(problem.line) + ": " + problem.message + ".";
}

CsvRows readJointRows(const CsvTable &table, const CsvMapping &mapping)
{
    return readRows(table, mapping, jointFields);
}

CsvRows readMemberRows(const CsvTable &table, const CsvMapping &mapping, int jointCount)
{
    CsvRows rows = readRows(table, mapping, memberFields);
    // Joint numbers must be whole and name a joint.
    CsvRows checked;
    checked.problems = rows.problems;
    for (std::size_t r = 0; r < rows.values.size(); ++r) {
        std::string problem;
        for (std::size_t end = 0; end < 2 && problem.empty(); ++end) {
            const float joint = rows.values[r][end];
            const std::string name = end == 0 ? "node i" : "node j";
            if (joint != std::round(joint))
                problem = name + " " + floatText(joint) + " is not a whole number";
            else if (joint < 1.0F || joint > static_cast<float>(jointCount))
                problem = name + " " + floatText(joint) + " is not a joint (there are " +
                          std::to_string(jointCount) + ")";
        }
        if (problem.empty() && rows.values[r][0] == rows.values[r][1])
            problem = "node i and node j are the same joint";
        if (problem.empty()) {
            checked.values.push_back(rows.values[r]);
            checked.lines.push_back(rows.lines[r]);
        } else {
            checked.problems.push_back(CsvProblem{rows.lines[r], problem});
        }
    }
    std::sort(checked.problems.begin(), checked.problems.end(),
              [](const CsvProblem &a, const CsvProblem &b) { return a.line < b.line; });
    return checked;
}

CsvImportResult csvModel(const CsvRows &joints, const CsvRows &members)
{
    CsvImportResult result;
    if (joints.values.empty()) {
        result.error = "The joints table has no row that could be read.";
        return result;
    }
    if (!joints.problems.empty() && !(members.values.empty() && members.problems.empty())) {
        std::string lines;
        for (const CsvProblem &problem : joints.problems)
            lines += (lines.empty() ? "" : ", ") + std::to_string(problem.line);
        result.error = "The joint rows at line " + lines +
                       " could not be read, so the members would join the wrong joints.";
        return result;
    }
    if (joints.values.size() > static_cast<std::size_t>(largestJointCount)) {
        result.error = "Line " + std::to_string(joints.lines[largestJointCount]) +
                       ": the table gives more than " + std::to_string(largestJointCount) +
                       " joints, more than the grids can hold.";
        return result;
    }
    if (members.values.size() > static_cast<std::size_t>(largestMemberCount)) {
        result.error = "Line " + std::to_string(members.lines[largestMemberCount]) +
                       ": the table gives more than " + std::to_string(largestMemberCount) +
                       " members, more than the grids can hold.";
        return result;
    }
    TrussModel &model = result.model;
    model.nodeCount = static_cast<std::int16_t>(joints.values.size());
    model.memberCount = static_cast<std::int16_t>(members.values.size());
    model.maxNodesOrMembers =
        capacityForCounts(defaultMaxNodesOrMembers, model.nodeCount, model.memberCount);
    model.resetTables();
    for (int n = 1; n <= model.nodeCount; ++n)
        for (int c = 0; c < 5; ++c)
            model.nodes(n, NODE_X + c) =
                joints.values[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(c)];
    for (int m = 1; m <= model.memberCount; ++m)
        for (int c = 0; c < 5; ++c)
            model.members(m, MEMBER_NODE_I + c) =
                members.values[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(c)];
    result.ok = true;
    return result;
}

}  // namespace kelvane
