#include "platform/qtsettingsstore.h"

#include <QStringList>
#include <QVariant>

namespace kelvane {

namespace {

QString settingsKey(const std::string &section, const std::string &key)
{
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, "kelvane", "kelvane")
{
}

QtSettingsStore::QtSettingsStore(const QString &iniFile) : m_settings(iniFile, QSettings::IniFormat)
{
}

void QtSettingsStore::saveSetting(const std::string &section, const std::string &key,
                                  const std::string &value)
{
    m_settings.setValue(settingsKey(section, key), QString::fromStdString(value));
    m_settings.sync();
}

std::string QtSettingsStore::getSetting(const std::string &section, const std::string &key,
                                        const std::string &defaultValue) const
{
    const QString name = settingsKey(section, key);
    if (!m_settings.contains(name))
        return defaultValue;
    const QVariant value = m_settings.value(name);
    // A value edited by hand with unquoted commas reads back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(',').toStdString();
    return value.toString().toStdString();
}

void QtSettingsStore::deleteSetting(const std::string &section, const std::string &key)
{
    m_settings.remove(settingsKey(section, key));
    m_settings.sync();
}

}  // namespace kelvane
