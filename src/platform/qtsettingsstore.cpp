#include "platform/qtsettingsstore.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <sys/stat.h>

#include "files/ruf.h"
#include "files/settingsfile.h"

namespace kelvane {

namespace {

QString settingsKey(const std::string &section, const std::string &key)
{
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

// The file, cut back first when it has grown far too large. A settings path
// that names a pipe, a device or a folder would block the start or swallow
// the writes: the store then keeps its values in memory for the run.
QString preparedFile(const QString &iniFile)
{
    const QByteArray name = QFile::encodeName(iniFile);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return QString();
    cutOversizedSettingsFile(name.toStdString(), rufKeepsSetting);
    return iniFile;
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : QtSettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/kelvane/kelvane.ini"))
{
}

QtSettingsStore::QtSettingsStore(const QString &iniFile)
    : m_settings(preparedFile(iniFile), QSettings::IniFormat)
{
}

void QtSettingsStore::saveSetting(const std::string &section, const std::string &key,
                                  const std::string &value)
{
    m_settings.setValue(settingsKey(section, key), QString::fromStdString(value));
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
}

std::vector<std::string> QtSettingsStore::keys(const std::string &section) const
{
    m_settings.beginGroup(QString::fromStdString(section));
    const QStringList names = m_settings.childKeys();
    m_settings.endGroup();
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(names.size()));
    for (const QString &name : names)
        result.push_back(name.toStdString());
    return result;
}

void QtSettingsStore::flush()
{
    m_settings.sync();
}

// QSettings reads the file again at sync() when it has changed on disk.
void QtSettingsStore::reload()
{
    m_settings.sync();
}

}  // namespace kelvane
