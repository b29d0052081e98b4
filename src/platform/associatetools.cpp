#include "platform/associatetools.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include "platform/programpath.h"

namespace kelvane {

void runUpdateTool(const std::string &program, const std::vector<std::string> &arguments)
{
    QStringList list;
    for (const auto &argument : arguments)
        list << QString::fromStdString(argument);
    const QString name = QString::fromStdString(program);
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
