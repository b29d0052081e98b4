// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/associatetools.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/programpath.h"

namespace kelvane {

std::string toolPath(const std::string &name, const std::string &searchPath)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    for (std::size_t start = 0; start <= searchPath.size();) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos)
            end = searchPath.size();
        const std::string folder = searchPath.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder.front() != '/')
            continue;
        std::string candidate = folder;
        candidate += '/';
        candidate += name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

void runUpdateTool(const std::string &program, const std::vector<std::string> &arguments)
{
    QStringList list;
    for (const auto &argument : arguments)
        list << QString::fromStdString(argument);
    const char *searchPath = std::getenv("PATH");
    // Where PATH is not set, the folders the system's own tools live in.
    const std::string found = toolPath(program, searchPath ? searchPath : "/usr/bin:/bin");
    if (found.empty())
        return;
    const QString name = QFile::decodeName(QByteArray::fromStdString(found));
    // Queued behind the events already waiting, so the tool starts once the
    // window shows; detached, so a slow or hung tool never holds up the
    // program, and nothing waits for its end.
    QTimer::singleShot(0, QCoreApplication::instance(), [name, list] {
        QProcess process;
        process.setProgram(name);
        process.setArguments(list);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.startDetached();
    });
}

AssociationPlace desktopAssociationPlace()
{
    AssociationPlace place;
    place.programFolder = QCoreApplication::applicationDirPath().toStdString();
    place.programPath = QCoreApplication::applicationFilePath().toStdString();
    place.dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    place.runTool = runUpdateTool;
    place.installedMimePackage = (programDataFolder(QStringLiteral("mime/packages")) +
                                  QStringLiteral("/" KELVANE_MIME_PACKAGE))
                                     .toStdString();
    // Compiled into the desktop program with its other icons.
    QFile icon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(fileIconName)));
    if (icon.open(QIODevice::ReadOnly))
        place.fileIconSvg = icon.readAll().toStdString();
    return place;
}

}  // namespace kelvane
