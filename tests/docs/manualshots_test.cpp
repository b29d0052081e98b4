// SPDX-License-Identifier: GPL-3.0-or-later
// manual-shots, run as the script runs it but into a temporary folder: it
// must finish without a message and make exactly the figures the manual
// carries, each a real picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(ManualShots, MakesEveryFigureTheManualCarries)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess shots;
    shots.start(QStringLiteral(KELVANE_MANUAL_SHOTS),
                {folder.path(), QStringLiteral(KELVANE_EXAMPLES_DIR)});
    ASSERT_TRUE(shots.waitForFinished(300000));
    EXPECT_EQ(shots.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shots.exitCode(), 0) << shots.readAllStandardError().toStdString();

    const QStringList png{QStringLiteral("*.png")};
    const QStringList made = QDir(folder.path()).entryList(png, QDir::Files, QDir::Name);
    const QStringList carried =
        QDir(QStringLiteral(":/manual/images")).entryList(png, QDir::Files, QDir::Name);
    EXPECT_EQ(made, carried) << "run scripts/manual-shots.sh to bring the figures up to date";
    for (const QString &name : made) {
        const QImage image(QDir(folder.path()).filePath(name));
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_GE(image.width(), 100) << name.toStdString();
        EXPECT_GE(image.height(), 20) << name.toStdString();
    }
}

}  // namespace
