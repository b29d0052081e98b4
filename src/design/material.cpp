// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/material.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "design/tabletext.h"

namespace kelvane::design {

double Material::yieldStrength(double thickness) const
{
    for (const YieldStep &step : yieldSteps)
        if (thickness <= step.upToThickness)
            return step.fy;
    return 0;
}

static void requireValue(const std::string &name, const char *what, double value, bool positive)
{
    if (!std::isfinite(value) || value < 0 || (positive && value == 0))
        throw std::invalid_argument(
            "Material \"" + name + "\": " + what +
            (positive ? " must be a positive number" : " must not be negative"));
}

Material userMaterial(const std::string &name, double E, double fy, double fu, double density,
                      double alpha, MaterialFamily family)
{
    if (trimmed(name).empty())
        throw std::invalid_argument("A material needs a name");
    requireValue(name, "E", E, true);
    if (!(fy > 0))
        throw std::invalid_argument("Material \"" + name + "\" has no yield strength");
    requireValue(name, "yield strength", fy, true);
    requireValue(name, "ultimate strength", fu, false);
    requireValue(name, "density", density, false);
    requireValue(name, "thermal expansion", alpha, false);
    return {name, family, "user", E, {{INFINITY, fy}}, fu, density, alpha};
}

// "355@16 345@40 335@63" or a single strength "250" for every thickness.
static std::vector<YieldStep> yieldSteps(const std::string &name, const std::string &text)
{
    std::vector<YieldStep> steps;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const auto at = word.find('@');
        const double fy = *tableNumber(word.substr(0, at), "yield strength");
        const double upTo =
            at == std::string::npos ? INFINITY : *tableNumber(word.substr(at + 1), "thickness");
        if (!(fy > 0) || !(upTo > 0) || (!steps.empty() && upTo <= steps.back().upToThickness))
            throw std::invalid_argument("Material \"" + name + "\": yield strength steps \"" +
                                        text + "\" are not rising thicknesses");
        steps.push_back({upTo, fy});
    }
    if (steps.empty())
        throw std::invalid_argument("Material \"" + name + "\" has no yield strength");
    return steps;
}

MaterialTable readMaterials(std::istream &in, const std::string &file)
{
    static const std::vector<std::string> columns = {"name", "family",  "E",     "fy",
                                                     "fu",   "density", "alpha", "standard"};
    const TableText text = readTableText(in);
    MaterialTable table;
    if (text.heading != columns) {
        table.errors.push_back(file + ": the heading is not \"name,family,E,fy,fu,density,alpha,"
                                      "standard\"");
        return table;
    }
    for (const TableRow &row : text.rows) {
        try {
            if (row.fields.size() != columns.size())
                throw std::invalid_argument("expected " + std::to_string(columns.size()) +
                                            " fields, found " + std::to_string(row.fields.size()));
            const std::string &name = row.fields[0];
            MaterialFamily family;
            if (row.fields[1] == "steel")
                family = MaterialFamily::steel;
            else if (row.fields[1] == "aluminium")
                family = MaterialFamily::aluminium;
            else
                throw std::invalid_argument("Material \"" + name + "\": unknown family \"" +
                                            row.fields[1] + "\"");
            auto number = [&](int field, const char *what) {
                return tableNumber(row.fields[static_cast<std::size_t>(field)],
                                   "Material \"" + name + "\": " + what)
                    .value_or(0.0);
            };
            Material material = userMaterial(name, number(2, "E"), 1.0, number(4, "fu"),
                                             number(5, "density"), number(6, "alpha"), family);
            material.yieldSteps = yieldSteps(name, row.fields[3]);
            material.standard = row.fields[7];
            table.materials.push_back(std::move(material));
        } catch (const std::invalid_argument &refusal) {
            table.errors.push_back(file + ":" + std::to_string(row.line) + ": " + refusal.what());
        }
    }
    return table;
}

}  // namespace kelvane::design
