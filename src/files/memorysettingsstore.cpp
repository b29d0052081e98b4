// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/memorysettingsstore.h"

namespace kelvane {

void MemorySettingsStore::saveSetting(const std::string &section, const std::string &key,
                                      const std::string &value)
{
    m_values[{section, key}] = value;
}

std::string MemorySettingsStore::getSetting(const std::string &section, const std::string &key,
                                            const std::string &defaultValue) const
{
    const auto found = m_values.find({section, key});
    return found == m_values.end() ? defaultValue : found->second;
}

void MemorySettingsStore::deleteSetting(const std::string &section, const std::string &key)
{
    m_values.erase({section, key});
}

std::vector<std::string> MemorySettingsStore::keys(const std::string &section) const
{
    std::vector<std::string> result;
    for (auto it = m_values.lower_bound({section, std::string()});
         it != m_values.end() && it->first.first == section; ++it)
        result.push_back(it->first.second);
    return result;
}

bool MemorySettingsStore::contains(const std::string &section, const std::string &key) const
{
    return m_values.count({section, key}) != 0;
}

}  // namespace kelvane
