// SPDX-License-Identifier: GPL-3.0-or-later
// The association as the desktop program writes it: the real update tools
// run on a temporary data folder, and a tool that is missing is ignored.
#include "platform/associatetools.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace kelvane {
namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Runs the event loop until the file holds text, or 20 s have passed.
QString awaitText(const QString &path, const QString &text)
{
    QElapsedTimer clock;
    clock.start();
    while (!readAll(path).contains(text) && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return readAll(path);
}

TEST(AssociateTools, TheDesktopFindsTheTypeAfterRegistering)
{
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    QTemporaryDir data;
    AssociationPlace place = desktopAssociationPlace();
    place.dataFolder = data.path().toStdString();
    registerFileType(place);

    const QString entry = readAll(data.filePath("applications/Kelvane.File.desktop"));
    EXPECT_TRUE(entry.contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\" %f\n"));
    EXPECT_TRUE(entry.contains("Icon=application-x-kelvane-file\n"));
    // The icon the type names comes from the program's resources.
    EXPECT_TRUE(readAll(data.filePath("icons/hicolor/scalable/mimetypes/"
                                      "application-x-kelvane-file.svg"))
                    .contains("<svg"));

    // The caches are rebuilt in the background once the event loop runs.
    EXPECT_FALSE(QFile::exists(data.filePath("mime/globs2")));
    EXPECT_TRUE(awaitText(data.filePath("mime/globs2"), "application/x-kelvane-file:*.kvn")
                    .contains("application/x-kelvane-file:*.kvn"));
    if (!QStandardPaths::findExecutable("update-desktop-database").isEmpty()) {
        const QString cache = data.filePath("applications/mimeinfo.cache");
        EXPECT_TRUE(awaitText(cache, "Kelvane.File.desktop")
                        .contains("application/x-kelvane-file=Kelvane.File.desktop;"));
    }
}

TEST(AssociateTools, ToolsStartOnlyOnceTheEventLoopRunsAndAreNotAwaited)
{
    QTemporaryDir folder;
    const QString mark = folder.filePath("started");
    runUpdateTool("touch", {mark.toStdString()});
    EXPECT_FALSE(QFile::exists(mark));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(mark) && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    EXPECT_TRUE(QFile::exists(mark));
}

TEST(AssociateTools, AMissingOrFailingToolIsIgnored)
{
    EXPECT_NO_FATAL_FAILURE(runUpdateTool("kelvane-no-such-tool", {"/nowhere"}));
    EXPECT_NO_FATAL_FAILURE(runUpdateTool("false", {}));
    QCoreApplication::processEvents();
}

// The tools are found only in absolute folders of PATH: a program of their
// name in the current folder never runs, whatever PATH says.
TEST(AssociateTools, ToolsAreFoundOnlyInAbsoluteFolders)
{
    QTemporaryDir folder;
    const QString tools = folder.filePath("tools");
    ASSERT_TRUE(QDir().mkpath(tools + "/update-desktop-database"));  // a folder, not a tool
    for (const QString &name : {QStringLiteral("update-mime-database"), QStringLiteral("plain")}) {
        QFile tool(tools + "/" + name);
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\n");
        tool.close();
        if (name != QStringLiteral("plain"))  // left without the right to run
            tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
    }
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tools));
    const std::string abs = tools.toStdString();
    const struct {
        const char *name;
        std::string program, searchPath, found;
    } cases[] = {
        {"an absolute folder", "update-mime-database", "/nowhere:" + abs,
         abs + "/update-mime-database"},
        {"the current folder as .", "update-mime-database", ".", ""},
        {"the current folder as an empty entry", "update-mime-database", ":/nowhere", ""},
        {"a relative folder", "update-mime-database", "../tools", ""},
        {"the absolute one after them", "update-mime-database", ".::tools:" + abs,
         abs + "/update-mime-database"},
        {"not executable", "plain", abs, ""},
        {"a folder of that name", "update-desktop-database", abs, ""},
        {"a name with a slash", "./update-mime-database", abs, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toolPath(c.program, c.searchPath), c.found) << c.name;
    QDir::setCurrent(current);
}

TEST(AssociateTools, TheBuildFolderIsNotAnInstallation)
{
    // The suite runs from the build folder, which holds no mime package.
    const AssociationPlace place = desktopAssociationPlace();
    EXPECT_EQ(place.installedMimePackage, QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                          "/../share/mime/packages/kelvane.xml")
                                              .toStdString());
    EXPECT_FALSE(isInstalledProgram(place));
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
