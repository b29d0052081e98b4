// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtsettingsstore.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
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

// A value is bytes, a QSettings value text. Bytes that are not UTF-8 (a
// file name in another encoding, say) would come back with U+FFFD in place
// of the bytes, so they are stored percent-encoded after a marker. Text that
// is UTF-8 is stored as it always was, unless it begins with the marker.
constexpr char bytesMarker[] = "%bytes:";

bool isUtf8Text(const std::string &value)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(value.data(), qsizetype(value.size())));
    Q_UNUSED(text);
    return !decoder.hasError();
}

QString storedText(const std::string &value)
{
    if (isUtf8Text(value) && value.rfind(bytesMarker, 0) != 0)
        return QString::fromStdString(value);
    return QLatin1String(bytesMarker) +
           QString::fromLatin1(QByteArray::fromStdString(value).toPercentEncoding());
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The bytes of a text storedText wrote; any other text as it stands.
std::string storedValue(const QString &text)
{
    std::string value = text.toStdString();
    if (value.rfind(bytesMarker, 0) != 0)
        return value;
    const std::string encoded = value.substr(sizeof bytesMarker - 1);
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        const char c = encoded[at];
        if (c == '%') {
            if (at + 2 >= encoded.size() || !isHexDigit(encoded[at + 1]) ||
                !isHexDigit(encoded[at + 2]))
                return value;
            at += 2;
        } else if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') &&
                   c != '-' && c != '.' && c != '_' && c != '~') {
            return value;
        }
    }
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(encoded)).toStdString();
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
    m_settings.setValue(settingsKey(section, key), storedText(value));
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
    return storedValue(value.toString());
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
