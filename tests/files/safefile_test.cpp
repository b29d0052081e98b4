// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file safely: faults injected at each system call leave the old
// file byte for byte and no temporary file behind; abandoned temporary files
// of this program are cleaned up, and nothing else is.

#include "files/safefile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

enum class Fault { None, Create, Write, ShortThenFail, Sync, Rename };

// The system calls with one of them failing with a chosen errno.
class FaultyCalls : public SaveCalls {
public:
    FaultyCalls(Fault fault, int code) : m_fault(fault), m_code(code) {}

    int createExclusive(const std::string &path, mode_t mode) override
    {
        if (m_fault == Fault::Create)
            return fail();
        return SaveCalls::createExclusive(path, mode);
    }
    ssize_t write(int fd, const void *data, std::size_t size) override
    {
        if (m_fault == Fault::Write || (m_fault == Fault::ShortThenFail && m_wrote))
            return fail();
        m_wrote = true;
        return SaveCalls::write(fd, data, m_fault == Fault::ShortThenFail ? size / 2 : size);
    }
    int fsync(int fd) override { return m_fault == Fault::Sync ? fail() : SaveCalls::fsync(fd); }
    int rename(const std::string &from, const std::string &to) override
    {
        return m_fault == Fault::Rename ? fail() : SaveCalls::rename(from, to);
    }

private:
    int fail()
    {
        errno = m_code;
        return -1;
    }

    Fault m_fault;
    int m_code;
    bool m_wrote = false;
};

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("kelvane_safefile_" + std::string(info->name()) +
                                                "_" + std::to_string(std::random_device{}()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    static std::string contents(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void put(const fs::path &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::set<std::string> names() const
    {
        std::set<std::string> result;
        for (const auto &entry : fs::directory_iterator(m_folder))
            result.insert(entry.path().filename().string());
        return result;
    }

    fs::path m_folder;
};

const std::vector<unsigned char> newBytes(1000, 0x5a);

TEST_F(SafeFileTest, AFaultAtAnyStepKeepsTheOldFileAndLeavesNoTemporary)
{
    const std::string folderReason =
        " cannot be written to (Permission denied), so the file cannot be replaced safely and "
        "has been left as it was; save the model into another folder with Save As";
    const struct {
        const char *name;
        Fault fault;
        int code;
        std::string error;
    } cases[] = {
        {"disk full", Fault::Write, ENOSPC, "No space left on device"},
        {"half written, then an error", Fault::ShortThenFail, EIO, "Input/output error"},
        {"flush to the disk fails", Fault::Sync, EIO, "Input/output error"},
        {"rename fails", Fault::Rename, EXDEV, "Invalid cross-device link"},
        {"folder without write permission", Fault::Create, EACCES,
         "the folder " + m_folder.string() + folderReason},
        {"folder on a read-only file system", Fault::Create, EROFS,
         "the folder " + m_folder.string() +
             " cannot be written to (Read-only file system), so the file cannot be replaced "
             "safely and has been left as it was; save the model into another folder with "
             "Save As"},
    };
    const fs::path path = m_folder / "truss.kvn";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put(path, "previous model");
        FaultyCalls calls(c.fault, c.code);
        std::string error;
        EXPECT_FALSE(replaceFile(path.string(), newBytes, error, calls));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(contents(path), "previous model");
        EXPECT_EQ(names(), (std::set<std::string>{"truss.kvn"}));
    }

    // Without a file to keep, a folder that cannot be written gives the plain reason.
    FaultyCalls calls(Fault::Create, EACCES);
    std::string error;
    EXPECT_FALSE(replaceFile((m_folder / "new.kvn").string(), newBytes, error, calls));
    EXPECT_EQ(error, "Permission denied");
}

TEST_F(SafeFileTest, ReplacesTheWholeFileAndKeepsItsPermissions)
{
    const fs::path path = m_folder / "truss.kvn";
    put(path, std::string(5000, 'x'));
    ::chmod(path.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(replaceFile(path.string(), newBytes, error)) << error;
    EXPECT_EQ(contents(path), std::string(newBytes.begin(), newBytes.end()));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(names(), (std::set<std::string>{"truss.kvn"}));
}

TEST_F(SafeFileTest, ANameOfMoreThan240BytesSaves)
{
    // The temporary name is short whatever the model's name, so a name near
    // the file system's limit of 255 bytes saves like any other.
    for (const std::size_t length : {241u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".kvn";
        std::string error;
        ASSERT_TRUE(replaceFile((m_folder / name).string(), newBytes, error)) << error;
        ASSERT_TRUE(replaceFile((m_folder / name).string(), newBytes, error)) << error;
        EXPECT_EQ(fs::file_size(m_folder / name), newBytes.size());
    }
    EXPECT_EQ(names().size(), 2u);
}

TEST_F(SafeFileTest, OnlyRegularFilesAreReplaced)
{
    ASSERT_EQ(::mkfifo((m_folder / "pipe.kvn").c_str(), 0600), 0);
    fs::create_directory(m_folder / "folder.kvn");
    std::string error;
    EXPECT_FALSE(replaceFile((m_folder / "pipe.kvn").string(), newBytes, error));
    EXPECT_EQ(error, "it is not a regular file (a pipe, device or socket)");
    EXPECT_FALSE(replaceFile((m_folder / "folder.kvn").string(), newBytes, error));
    EXPECT_EQ(error, "it is a folder, not a file");
    EXPECT_TRUE(fs::is_fifo(m_folder / "pipe.kvn"));
    EXPECT_EQ(names(), (std::set<std::string>{"pipe.kvn", "folder.kvn"}));
}

TEST_F(SafeFileTest, ASaveRemovesAbandonedTemporariesAndNothingElse)
{
    const std::string stale = ".kvn-0abcdefghz.tmp";
    const std::string held = ".kvn-held000000.tmp";
    put(m_folder / stale, "left by a killed save");
    put(m_folder / held, "a save in progress");
    const std::set<std::string> others = {".kvn-ABCDEFGHIJ.tmp",  ".kvn-abc.tmp",
                                          "x.kvn-abcdefghij.tmp", ".kvn-abcdefghij.tmp~",
                                          ".kvn-abcdefghij.tm",   "truss.kvn.tmp"};
    for (const auto &name : others)
        put(m_folder / name, "not ours");
    fs::create_directory(m_folder / ".kvn-folder0000.tmp");
    fs::create_symlink(m_folder / "truss.kvn", m_folder / ".kvn-link000000.tmp");

    // Another save still writing holds its file locked.
    const int fd = ::open((m_folder / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    std::string error;
    ASSERT_TRUE(replaceFile((m_folder / "truss.kvn").string(), newBytes, error)) << error;
    ::close(fd);

    std::set<std::string> expected = others;
    expected.insert({held, ".kvn-folder0000.tmp", ".kvn-link000000.tmp", "truss.kvn"});
    EXPECT_EQ(names(), expected);

    // Once the other save has gone, its file is abandoned too.
    removeStaleTemporaries(m_folder.string());
    expected.erase(held);
    EXPECT_EQ(names(), expected);
}

TEST(SafeFileNames, OnlyThisProgramsTemporaryNamesMatch)
{
    EXPECT_TRUE(isSaveTemporaryName(".kvn-a1b2c3d4e5.tmp"));
    for (const char *name :
         {"", ".kvn-.tmp", ".kvn-a1b2c3d4e5.tmpx", "a.kvn-a1b2c3d4e5.tmp", ".kvn-a1b2c3d4e.tmp",
          ".kvn-a1b2c3d4e5f.tmp", ".kvn-a1b2c3d4E5.tmp", ".kvn-a1b2c3d4-5.tmp", "truss.kvn"})
        EXPECT_FALSE(isSaveTemporaryName(name)) << name;
}

}  // namespace
}  // namespace kelvane
