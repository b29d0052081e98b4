// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop settings store: texts survive a new store over the same INI
// file unchanged, whatever characters a path holds.
#include "platform/qtsettingsstore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace kelvane {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QString iniFile() const { return folder.filePath("kelvane.ini"); }
    QTemporaryDir folder;
};

TEST_F(SettingsStoreTest, TextsComeBackUnchangedAfterARestart)
{
    const std::string paths[] = {
        "/home/ann/Roof trusses/Howe truss 12m span.kvn",
        "/home/ann/a, b and c.kvn",
        "/home/ann/\"quoted\" = 'odd'; #not a comment.kvn",
        "@Variant(odd).kvn",
        "  blanks at both ends  ",
        "/home/zoë/Brücke über die Straße.kvn",
        "C:\\Models\\bridge.kvn",
        "",
        // Bytes that are not UTF-8: a Latin-1 file name, stray bytes, and
        // texts that look like the marker such bytes are stored under.
        "/home/ann/Br\374cke \374ber die Stra\337e.kvn",  // octal: a hex escape runs on into the
                                                          // letters
        "\xff\xfe\x80",
        "%bytes:%FC",
        "%bytes:",
    };
    {
        QtSettingsStore store(iniFile());
        int key = 1;
        for (const auto &path : paths)
            store.saveSetting("Recent Files", std::to_string(key++), path);
        store.saveSetting("Config", "noRUF", "8");
    }
    QtSettingsStore store(iniFile());
    int key = 1;
    for (const auto &path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(store.getSetting("Recent Files", std::to_string(key++), "<missing>"), path);
    }
    EXPECT_EQ(store.getSetting("Config", "noRUF"), "8");
}

// Settings files written before names that are not UTF-8 were kept read as
// they always did, texts that merely begin like the marker included; a
// Latin-1 name goes into the file as readable ASCII.
TEST_F(SettingsStoreTest, UtfEightTextsAreStoredAsBeforeAndOtherBytesAsAscii)
{
    {
        QFile file(iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Recent%20Files]\n1=/home/zo\xc3\xab/Br\xc3\xbc"
                   "cke.kvn\n"
                   "2=%bytes:not encoded\n3=%bytes:%4\n");
    }
    {
        QtSettingsStore store(iniFile());
        EXPECT_EQ(store.getSetting("Recent Files", "1"), "/home/zo\xc3\xab/Br\xc3\xbc"
                                                         "cke.kvn");
        EXPECT_EQ(store.getSetting("Recent Files", "2"), "%bytes:not encoded");
        EXPECT_EQ(store.getSetting("Recent Files", "3"), "%bytes:%4");
        store.saveSetting("Recent Files", "4",
                          "/home/ann/Br\xfc"
                          "cke.kvn");
    }
    QFile file(iniFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("4=%bytes:%2Fhome%2Fann%2FBr%FC"
                              "cke.kvn"))
        << text.toStdString();
}

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefaultAndDeletingRemovesOnlyOneKey)
{
    QtSettingsStore store(iniFile());
    EXPECT_EQ(store.getSetting("Config", "MAX_FILES", "3"), "3");
    EXPECT_EQ(store.getSetting("Config", "MAX_FILES"), "");
    store.saveSetting("Recent Files", "1", "/m/a.kvn");
    store.saveSetting("Recent Files", "2", "/m/b.kvn");
    store.deleteSetting("Recent Files", "2");
    store.deleteSetting("Recent Files", "7");  // missing: nothing happens
    EXPECT_EQ(store.getSetting("Recent Files", "2", "<missing>"), "<missing>");
    EXPECT_EQ(store.getSetting("Recent Files", "1"), "/m/a.kvn");

    // Writes wait for the flush that ends every command.
    QFile unflushed(iniFile());
    EXPECT_FALSE(unflushed.exists() && unflushed.open(QIODevice::ReadOnly) &&
                 unflushed.readAll().contains("/m/a.kvn"));
    store.flush();
    QFile file(iniFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("/m/a.kvn"));
    EXPECT_FALSE(text.contains("/m/b.kvn"));
}

TEST_F(SettingsStoreTest, HandEditedListsReadAsOneText)
{
    QFile file(iniFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Recent%20Files]\n1=/m/a,b.kvn\n");
    file.close();
    QtSettingsStore store(iniFile());
    EXPECT_EQ(store.getSetting("Recent Files", "1"), "/m/a,b.kvn");
}

TEST_F(SettingsStoreTest, AFileGrownFarTooLargeIsCutBackToTheListBeforeItIsRead)
{
    {
        QFile file(iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "[General]\nsomething=else\n[Config]\nMAX_FILES=3\nnoRUF=60000\n"
                          "Colour=blue\n[Recent%20Files]\n";
        for (int i = 1; i <= 60000; ++i)
            text += QByteArray::number(i) + "=/home/ann/models/truss" + QByteArray::number(i) +
                    ".kvn\n";
        file.write(text);
    }
    ASSERT_GT(QFileInfo(iniFile()).size(), 1024 * 1024);
    QtSettingsStore store(iniFile());
    EXPECT_LT(QFileInfo(iniFile()).size(), 2000);
    EXPECT_EQ(store.keys("Recent Files").size(), 20u);
    EXPECT_EQ(store.getSetting("Recent Files", "20"), "/home/ann/models/truss20.kvn");
    EXPECT_EQ(store.getSetting("Recent Files", "21", "<missing>"), "<missing>");
    EXPECT_EQ(store.getSetting("Config", "noRUF"), "60000");
    EXPECT_EQ(store.getSetting("Config", "Colour", "<missing>"), "<missing>");
    EXPECT_TRUE(store.keys("General").empty());
}

TEST_F(SettingsStoreTest, ASettingsPathThatIsAPipeNeitherBlocksNorLosesTheRun)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(iniFile()).constData(), 0600), 0);
    QtSettingsStore store(iniFile());  // reading the pipe would wait for a writer
    store.saveSetting("Recent Files", "1", "/m/a.kvn");
    store.flush();
    EXPECT_EQ(store.getSetting("Recent Files", "1"), "/m/a.kvn");
}

TEST(DesktopSettingsStore, LivesInTheUsersConfigurationFolderAsKelvane)
{
    QtSettingsStore store;
    EXPECT_TRUE(store.fileName().endsWith("/kelvane/kelvane.ini"))
        << store.fileName().toStdString();
}

}  // namespace
}  // namespace kelvane
