// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A settings store held in memory, for a run that must leave nothing behind
// (tests, or a window started without the desktop's store).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "files/settingsstore.h"

namespace kelvane {

class MemorySettingsStore : public SettingsStore {
public:
    void saveSetting(const std::string &section, const std::string &key,
                     const std::string &value) override;
    std::string getSetting(const std::string &section, const std::string &key,
                           const std::string &defaultValue = {}) const override;
    void deleteSetting(const std::string &section, const std::string &key) override;
    std::vector<std::string> keys(const std::string &section) const override;

    bool contains(const std::string &section, const std::string &key) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
};

}  // namespace kelvane
