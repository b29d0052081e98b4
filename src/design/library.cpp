// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/library.h"

#include <algorithm>
#include <fstream>

#include "design/sectiontable.h"

namespace kelvane::design {

DesignLibrary DesignLibrary::load(const std::filesystem::path &folder)
{
    DesignLibrary library;
    auto open = [&](const std::filesystem::path &path, std::ifstream &in) {
        in.open(path);
        if (!in)
            library.m_errors.push_back(path.filename().string() + ": cannot be read");
        return bool(in);
    };
    std::ifstream materials;
    if (open(folder / "materials.csv", materials)) {
        MaterialTable table = readMaterials(materials, "materials.csv");
        for (Material &m : table.materials)
            library.add(std::move(m));
        library.m_errors.insert(library.m_errors.end(), table.errors.begin(), table.errors.end());
    }
    std::vector<std::filesystem::path> tables;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("sections-") && name.ends_with(".csv"))
            tables.push_back(entry.path());
    }
    std::sort(tables.begin(), tables.end());
    for (const auto &path : tables) {
        std::ifstream in;
        if (!open(path, in))
            continue;
        SectionTable table = readSections(in, path.filename().string());
        for (Section &s : table.sections)
            library.add(std::move(s));
        library.m_errors.insert(library.m_errors.end(), table.errors.begin(), table.errors.end());
    }
    return library;
}

void DesignLibrary::add(Section section)
{
    const auto found = m_sectionIndex.find(section.name);
    if (found != m_sectionIndex.end()) {
        m_sections[found->second] = std::move(section);
        return;
    }
    m_sectionIndex.emplace(section.name, m_sections.size());
    m_sections.push_back(std::move(section));
}

void DesignLibrary::add(Material material)
{
    const auto found = m_materialIndex.find(material.name);
    if (found != m_materialIndex.end()) {
        m_materials[found->second] = std::move(material);
        return;
    }
    m_materialIndex.emplace(material.name, m_materials.size());
    m_materials.push_back(std::move(material));
}

const Section *DesignLibrary::section(const std::string &name) const
{
    const auto found = m_sectionIndex.find(name);
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

const Material *DesignLibrary::material(const std::string &name) const
{
    const auto found = m_materialIndex.find(name);
    return found == m_materialIndex.end() ? nullptr : &m_materials[found->second];
}

}  // namespace kelvane::design
