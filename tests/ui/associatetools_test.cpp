// The association as the desktop program writes it: the real update tools
// run on a temporary data folder, and a tool that is missing is ignored.
#include "platform/associatetools.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kelvane {
namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(AssociateTools, TheDesktopFindsTheTypeAfterRegistering)
{
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    QTemporaryDir data;
    AssociationPlace place = desktopAssociationPlace();
    place.dataFolder = data.path().toStdString();
    registerFileType(place);

    EXPECT_TRUE(readAll(data.filePath("mime/globs2")).contains("application/x-kelvane-file:*.kvn"));
    const QString entry = readAll(data.filePath("applications/Kelvane.File.desktop"));
    EXPECT_TRUE(entry.contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\" %f\n"));
    EXPECT_TRUE(
        entry.contains("Icon=" + QCoreApplication::applicationDirPath() + "/Kelvane.ico\n"));
    if (!QStandardPaths::findExecutable("update-desktop-database").isEmpty()) {
        EXPECT_TRUE(readAll(data.filePath("applications/mimeinfo.cache"))
                        .contains("application/x-kelvane-file=Kelvane.File.desktop;"));
    }
}

TEST(AssociateTools, AMissingOrFailingToolIsIgnored)
{
    EXPECT_NO_FATAL_FAILURE(runUpdateTool("kelvane-no-such-tool", {"/nowhere"}));
    EXPECT_NO_FATAL_FAILURE(runUpdateTool("false", {}));
}

TEST(AssociateTools, ThePlaceIsTheRunningProgramAndTheUsersDataFolder)
{
    const AssociationPlace place = desktopAssociationPlace();
    EXPECT_EQ(place.programPath, QCoreApplication::applicationFilePath().toStdString());
    EXPECT_EQ(place.programFolder, QCoreApplication::applicationDirPath().toStdString());
    EXPECT_EQ(place.dataFolder,
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString());
    EXPECT_TRUE(static_cast<bool>(place.runTool));
}

}  // namespace
}  // namespace kelvane
