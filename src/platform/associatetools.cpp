#include "platform/associatetools.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kelvane {

namespace {

constexpr int toolTimeoutMs = 10000;  // a hung tool must not hold up the start

}  // namespace

void runUpdateTool(const std::string &program, const std::vector<std::string> &arguments)
{
    QStringList list;
    for (const auto &argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(program), list);
    if (!process.waitForStarted())
        return;
    if (!process.waitForFinished(toolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
}

AssociationPlace desktopAssociationPlace()
{
    AssociationPlace place;
    place.programFolder = QCoreApplication::applicationDirPath().toStdString();
    place.programPath = QCoreApplication::applicationFilePath().toStdString();
    place.dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    place.runTool = runUpdateTool;
    return place;
}

}  // namespace kelvane
