// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design library: the shipped materials and section tables, read from
// the data folder, plus the sections and materials the user adds. A row the
// reader refuses is reported with its file and line; the rest still loads.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "design/material.h"
#include "design/section.h"

namespace kelvane::design {

class DesignLibrary {
public:
    // Reads materials.csv and every sections-*.csv of the folder.
    static DesignLibrary load(const std::filesystem::path &folder);

    // Adds an entry; a later entry of the same name replaces the earlier one.
    void add(Section section);
    void add(Material material);

    const Section *section(const std::string &name) const;
    const Material *material(const std::string &name) const;

    const std::vector<Section> &sections() const { return m_sections; }
    const std::vector<Material> &materials() const { return m_materials; }
    const std::vector<std::string> &errors() const { return m_errors; }

private:
    std::vector<Section> m_sections;
    std::vector<Material> m_materials;
    std::unordered_map<std::string, std::size_t> m_sectionIndex, m_materialIndex;
    std::vector<std::string> m_errors;
};

}  // namespace kelvane::design
