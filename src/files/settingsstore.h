#pragma once
// The per-user settings store: text values under a section and a key, kept
// between runs. Kelvane keeps only its recent-files list there; the desktop
// implementation is QtSettingsStore, tests use one held in memory.

#include <string>

namespace kelvane {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual void saveSetting(const std::string &section, const std::string &key,
                             const std::string &value) = 0;
    // The stored text, or defaultValue when the key is missing.
    virtual std::string getSetting(const std::string &section, const std::string &key,
                                   const std::string &defaultValue = {}) const = 0;
    // Removing a missing key does nothing.
    virtual void deleteSetting(const std::string &section, const std::string &key) = 0;
};

}  // namespace kelvane
