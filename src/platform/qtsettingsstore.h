#pragma once
// The settings store on the desktop: QSettings in INI format in the user's
// configuration folder (~/.config/kelvane/kelvane.ini), application name
// "kelvane". Every write reaches the file at once, as a registry write would.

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

    QString fileName() const { return m_settings.fileName(); }

private:
    mutable QSettings m_settings;
};

}  // namespace kelvane
