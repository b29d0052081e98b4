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

bool MemorySettingsStore::contains(const std::string &section, const std::string &key) const
{
    return m_values.count({section, key}) != 0;
}

}  // namespace kelvane
