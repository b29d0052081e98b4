// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings store on the desktop: QSettings in INI format in the user's
// configuration folder (~/.config/kelvane/kelvane.ini), application name
// "kelvane". Writes reach the file at flush(), once per command, and when
// the store goes. A file grown far beyond what Kelvane writes is cut back to
// the recent-files settings before it is read, so a start never waits on it;
// a path that is no regular file (a pipe, say) leaves the store in memory.
// A value that is not UTF-8 (a file name in another encoding) is written
// as "%bytes:" and its percent-encoded bytes, and read back to the bytes.

#include <QSettings>
#include <QString>

#include "files/settingsstore.h"

namespace kelvane {

class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    // A store in a file of its own, for tests.
    explicit QtSettingsStore(const QString &iniFile);

    void saveSetting(const std::string &section, const std::string &key,
                     const std::string &value) override;
    std::string getSetting(const std::string &section, const std::string &key,
                           const std::string &defaultValue = {}) const override;
    void deleteSetting(const std::string &section, const std::string &key) override;
    std::vector<std::string> keys(const std::string &section) const override;
    void flush() override;
    void reload() override;

    QString fileName() const { return m_settings.fileName(); }

private:
    mutable QSettings m_settings;
};

}  // namespace kelvane
