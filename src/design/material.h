// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Structural materials for the member checks. Units: E, yield and ultimate
// strength N/mm2, density kg/m3, thermal expansion 1/K. Steel yield strength
// falls with the thickness of the product, so a material holds a list of
// steps (up to a thickness in mm, the strength that applies).

#include <istream>
#include <string>
#include <vector>

namespace kelvane::design {

enum class MaterialFamily { steel, aluminium };

struct YieldStep {
    double upToThickness;  // mm
    double fy;             // N/mm2
};

struct Material {
    std::string name;
    MaterialFamily family = MaterialFamily::steel;
    std::string standard;  // the standard the values come from
    double E = 0;          // N/mm2
    std::vector<YieldStep> yieldSteps;
    double fu = 0;       // N/mm2
    double density = 0;  // kg/m3
    double alpha = 0;    // 1/K

    // The yield strength for a product of thickness t (mm); 0 where t lies
    // beyond the last step, which the checks refuse.
    double yieldStrength(double thickness) const;
};

// A user material: one yield strength for all thicknesses. Throws
// std::invalid_argument naming the material for a missing yield strength or a
// negative or non-finite value.
Material userMaterial(const std::string &name, double E, double fy, double fu, double density,
                      double alpha, MaterialFamily family = MaterialFamily::steel);

struct MaterialTable {
    std::vector<Material> materials;
    std::vector<std::string> errors;  // one for every refused row, with its line
};

// Reads a material library file; 'file' names it in the messages.
MaterialTable readMaterials(std::istream &in, const std::string &file);

}  // namespace kelvane::design
