// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/sectiontable.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "design/tabletext.h"

namespace kelvane::design {

namespace {

struct Settings {
    std::string source;
    double unit = 1;  // mm per unit of the file
    Forming forming = Forming::hotFinished;
    double outer = 0, inner = 0;  // corner radii per thickness
    double designThickness = 1;
    bool imperial = false;
};

void apply(Settings &s, const std::string &key, const std::string &value)
{
    if (key == "source") {
        s.source = value;
    } else if (key == "unit") {
        if (value != "mm" && value != "in")
            throw std::invalid_argument("unit \"" + value + "\" is neither mm nor in");
        s.imperial = value == "in";
        s.unit = s.imperial ? 25.4 : 1;
    } else if (key == "forming") {
        if (value != "hot-finished" && value != "cold-formed")
            throw std::invalid_argument("forming \"" + value + "\" is unknown");
        s.forming = value == "hot-finished" ? Forming::hotFinished : Forming::coldFormed;
    } else if (key == "corners") {
        std::istringstream words(value);
        if (!(words >> s.outer >> s.inner) || s.outer < 0 || s.inner < 0)
            throw std::invalid_argument("corners \"" + value + "\" are not two radii");
    } else if (key == "design-thickness") {
        s.designThickness = tableNumber(value, "design thickness").value_or(0);
        if (!(s.designThickness > 0 && s.designThickness <= 1))
            throw std::invalid_argument("design thickness \"" + value + "\" is not in (0, 1]");
    } else {
        throw std::invalid_argument("unknown setting \"" + key + "\"");
    }
}

// A wall thickness as a fraction like "3/8" (in) or a decimal.
double thickness(const std::string &field, const std::string &name)
{
    const auto slash = field.find('/');
    if (slash == std::string::npos)
        return tableNumber(field, "Section \"" + name + "\": t").value_or(0);
    const double top =
        tableNumber(field.substr(0, slash), "Section \"" + name + "\": t").value_or(0);
    const double bottom =
        tableNumber(field.substr(slash + 1), "Section \"" + name + "\": t").value_or(0);
    if (bottom == 0)
        throw std::invalid_argument("Section \"" + name + "\": t \"" + field +
                                    "\" is not a number");
    return top / bottom;
}

Section readRow(const TableRow &row, const Settings &s)
{
    if (row.fields.size() != 7)
        throw std::invalid_argument("expected 7 fields, found " +
                                    std::to_string(row.fields.size()));
    const std::string &shape = row.fields[0];
    const std::string &name = row.fields[1];
    if (name.empty())
        throw std::invalid_argument("a section without a name");
    auto number = [&](int field, const char *what) {
        return tableNumber(row.fields[static_cast<std::size_t>(field)],
                           "Section \"" + name + "\": " + what)
            .value_or(0.0);
    };
    double h = number(2, "h") * s.unit;
    double b = number(3, "b") * s.unit;
    double t = thickness(row.fields[4], name) * s.designThickness;
    if (s.imperial)
        t = std::round(t * 1000) / 1000;  // AISC rounds the design thickness to 0.001 in
    t *= s.unit;
    const double r1 = number(5, "r1") * s.unit, r2 = number(6, "r2") * s.unit;
    if (shape == "SHS" && b == 0)
        b = h;
    if (shape == "CHS")
        b = h;
    if (!(h > 0) || !(b > 0) || !(t > 0) || r1 < 0 || r2 < 0 || 2 * t >= std::min(h, b))
        throw std::invalid_argument("Section \"" + name + "\": the dimensions do not make a " +
                                    "section");
    Section section;
    if (shape == "CHS") {
        section = circularHollow(name, h, t);
    } else if (shape == "SHS" || shape == "RHS") {
        section = rectangularHollow(name, h, b, t, s.outer * t, s.inner * t);
    } else if (shape == "L") {
        if (r1 >= b - t || r2 >= t)
            throw std::invalid_argument("Section \"" + name + "\": the radii do not fit the legs");
        section = angle(name, h, b, t, r1, r2);
    } else {
        throw std::invalid_argument("Section \"" + name + "\": unknown shape \"" + shape + "\"");
    }
    section.forming = s.forming;
    section.source = s.source;
    return section;
}

}  // namespace

SectionTable readSections(std::istream &in, const std::string &file)
{
    const TableText text = readTableText(in);
    SectionTable table;
    auto refuse = [&](int line, const std::string &why) {
        table.errors.push_back(file + ":" + std::to_string(line) + ": " + why);
    };
    static const std::vector<std::string> columns = {"shape", "name", "h", "b", "t", "r1", "r2"};
    if (text.heading != columns) {
        table.errors.push_back(file + ": the heading is not \"shape,name,h,b,t,r1,r2\"");
        return table;
    }
    Settings settings;
    for (const TableRow &setting : text.settingRows) {
        try {
            apply(settings, setting.fields[0], setting.fields[1]);
        } catch (const std::invalid_argument &refusal) {
            refuse(setting.line, refusal.what());
        }
    }
    for (const TableRow &row : text.rows) {
        try {
            table.sections.push_back(readRow(row, settings));
        } catch (const std::invalid_argument &refusal) {
            refuse(row.line, refusal.what());
        }
    }
    return table;
}

}  // namespace kelvane::design
