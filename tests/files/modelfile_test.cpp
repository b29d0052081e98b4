// SPDX-License-Identifier: GPL-3.0-or-later
// The model file: its exact byte layout, round trips, damaged files that must
// leave the model as it was, and saves that never lose the previous file.

#include "files/modelfile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

float floatAt(const std::vector<unsigned char> &bytes, std::size_t offset)
{
    float value;
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | bytes.at(offset + static_cast<std::size_t>(i));
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string text(const std::vector<unsigned char> &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Three nodes and three members, every cell (row 0 and column 0 too) holding
// a value of its own so that a misplaced cell shows.
TrussModel threeByThree()
{
    TrussModel model;
    model.maxNodesOrMembers = 20;
    model.nodeCount = 3;
    model.memberCount = 3;
    model.resetTables();
    for (int r = 0; r <= 3; ++r) {
        for (int c = 0; c < nodeColumnCount; ++c)
            model.nodes(r, c) = static_cast<float>(100 + 10 * r + c) + 0.25f;
        for (int c = 0; c < memberColumnCount; ++c)
            model.members(r, c) = -static_cast<float>(1000 + 10 * r + c) - 0.5f;
    }
    return model;
}

TEST(ModelFileTest, EmptyModelIsSeventyBytes)
{
    const std::vector<unsigned char> bytes = modelFileBytes(TrussModel{});
    ASSERT_EQ(bytes.size(), 70u);
    EXPECT_EQ(bytes[0], 20);  // maxNodesOrMembers, little-endian
    EXPECT_EQ(bytes[1], 0);
    for (std::size_t i = 2; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0) << "offset " << i;
}

TEST(ModelFileTest, LayoutIsColumnByColumnLittleEndian)
{
    TrussModel model = threeByThree();
    model.maxNodesOrMembers = 0x1234;
    model.nodes(2, NODE_X) = 1.0f;  // 00 00 80 3f
    const std::vector<unsigned char> bytes = modelFileBytes(model);
    ASSERT_EQ(bytes.size(), 262u);
    EXPECT_EQ(bytes[0], 0x34);
    EXPECT_EQ(bytes[1], 0x12);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 30, bytes.begin() + 34),
              (std::vector<unsigned char>{0x00, 0x00, 0x80, 0x3f}));

    // Every cell at 6 + 4 (c (N+1) + r), the member table from offset 102.
    for (int r = 0; r <= 3; ++r) {
        for (int c = 0; c < nodeColumnCount; ++c)
            EXPECT_EQ(floatAt(bytes, 6 + 4 * static_cast<std::size_t>(c * 4 + r)),
                      model.nodes(r, c));
        for (int c = 0; c < memberColumnCount; ++c)
            EXPECT_EQ(floatAt(bytes, 102 + 4 * static_cast<std::size_t>(c * 4 + r)),
                      model.members(r, c));
    }
    EXPECT_EQ(floatAt(bytes, 102), model.members(0, 0));
    EXPECT_EQ(floatAt(bytes, 154), model.members(1, MEMBER_E));
}

TEST(ModelFileTest, RoundTripIsByteForByte)
{
    TrussModel model = threeByThree();
    model.members(2, MEMBER_FORCE) = -0.0f;
    model.nodes(1, NODE_SUPPORT) = 1.5f;
    std::ostringstream out;
    ASSERT_TRUE(writeModelFile(out, model));
    const std::string written = out.str();
    EXPECT_EQ(written, text(modelFileBytes(model)));

    TrussModel read;
    read.analysisDone = true;
    std::istringstream in(written);
    std::string error;
    ASSERT_TRUE(readModelFile(in, read, &error)) << error;
    EXPECT_TRUE(read.analysisDone);  // not the file's business
    read.analysisDone = false;
    EXPECT_EQ(read, model);
    EXPECT_EQ(text(modelFileBytes(read)), written);
}

TEST(ModelFileTest, TakingTheNumbersKeepsTheEntriesAndClearsTheRest)
{
    // Every entry finite: the entries stay bit for bit, row 0, column 0 and
    // the worked-out columns hold no entry and read as 0.
    const TrussModel file = threeByThree();
    TrussModel taken = file;
    EXPECT_EQ(takeModelNumbers(taken), "");
    for (int r = 0; r <= 3; ++r) {
        for (int c = 0; c < memberColumnCount; ++c) {
            const bool entry = r >= 1 && c >= 1 && c <= 5;
            if (c < nodeColumnCount) {
                EXPECT_EQ(taken.nodes(r, c), entry ? file.nodes(r, c) : 0.0f) << r << "," << c;
            }
            EXPECT_EQ(taken.members(r, c), entry ? file.members(r, c) : 0.0f) << r << "," << c;
        }
    }

    // Eight entries that are not numbers are named, the rest counted.
    TrussModel bad = file;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c)
            bad.members(r, c) = std::numeric_limits<float>::quiet_NaN();
    bad.nodes(0, NODE_X) = std::numeric_limits<float>::infinity();  // no entry: not named
    const std::string zeroed = takeModelNumbers(bad);
    EXPECT_EQ(zeroed.substr(0, zeroed.find("\nthe node j of member 2")),
              "Values of the model file that are not numbers are read as 0:\n"
              "the node i of member 1 (nan)\nthe node j of member 1 (nan)\n"
              "the E of member 1 (nan)\nthe A of member 1 (nan)\n"
              "the initial force of member 1 (nan)\nthe node i of member 2 (nan)");
    EXPECT_TRUE(zeroed.ends_with("\nthe E of member 2 (nan)\nand 7 more")) << zeroed;
    EXPECT_EQ(bad.members(3, MEMBER_PS), 0.0f);
    EXPECT_EQ(bad.nodes(0, NODE_X), 0.0f);
}

TEST(ModelFileTest, ExtraBytesAreIgnoredAndNotRead)
{
    const TrussModel model = threeByThree();
    std::istringstream in(text(modelFileBytes(model)) + "trailing bytes");
    TrussModel read;
    ASSERT_TRUE(readModelFile(in, read));
    EXPECT_EQ(read, model);
    EXPECT_EQ(in.tellg(), 262);
}

TEST(ModelFileTest, CountsAboveTheFilesMaximumAreReadUnchanged)
{
    TrussModel model = threeByThree();
    model.maxNodesOrMembers = 2;
    std::istringstream in(text(modelFileBytes(model)));
    TrussModel read;
    ASSERT_TRUE(readModelFile(in, read));
    EXPECT_EQ(read.maxNodesOrMembers, 2);
    EXPECT_EQ(read.nodeCount, 3);
    EXPECT_EQ(read.members.lastRow(), 3);
}

TEST(ModelFileTest, DamagedFilesFailAndLeaveTheModelAsItWas)
{
    const std::string good = text(modelFileBytes(threeByThree()));
    std::string negativeNodes = good;
    negativeNodes[2] = '\xff';  // nodeCount -1
    negativeNodes[3] = '\xff';
    std::string negativeMembers = good;
    negativeMembers[5] = '\x80';  // memberCount -32765, after a valid node table
    const std::string hugeCounts = std::string("\x14\x00\xff\x7f\xff\x7f", 6) + "short";

    const struct {
        const char *name;
        std::string bytes;
        const char *error;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"half a header", good.substr(0, 4), "the file ends before the counts are complete"},
        {"header only", good.substr(0, 6),
         "the file ends before the tables are complete (3 nodes and 3 members take 262 bytes; "
         "the file holds 6)"},
        {"one byte short", good.substr(0, good.size() - 1),
         "the file ends before the tables are complete (3 nodes and 3 members take 262 bytes; "
         "the file holds 261)"},
        {"counts of 32767, no tables", hugeCounts,
         "the file ends before the tables are complete (32767 nodes and 32767 members take "
         "2097158 bytes; the file holds 11)"},
        {"negative node count", negativeNodes, "the node count is negative (-1)"},
        {"negative member count", negativeMembers, "the member count is negative (-32765)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TrussModel model;
        model.nodeCount = 1;
        model.resetTables();
        model.nodes(1, NODE_X) = 4.0f;
        const TrussModel before = model;

        std::istringstream in(c.bytes);
        std::string error;
        EXPECT_FALSE(readModelFile(in, model, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(model, before);

        std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
        error.clear();
        EXPECT_FALSE(modelFromBytes(bytes, model, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(model, before);
    }

    std::istringstream broken(good);
    broken.setstate(std::ios::badbit);
    TrussModel model;
    std::string error;
    EXPECT_FALSE(readModelFile(broken, model, &error));
    EXPECT_EQ(error, "read error");
}

TEST(ModelFileTest, CountsOutOfStepWithTheTablesWriteZeroRows)
{
    // The header must always describe the tables that follow it.
    TrussModel model;
    model.nodeCount = 2;  // tables still hold row 0 only
    model.memberCount = -3;
    const std::vector<unsigned char> bytes = modelFileBytes(model);
    EXPECT_EQ(bytes.size(), modelFileSize(2, 0));
    EXPECT_EQ(bytes[4], 0);
    TrussModel read;
    ASSERT_TRUE(modelFromBytes(bytes, read));
    EXPECT_EQ(read.nodes.lastRow(), 2);
    EXPECT_EQ(read.memberCount, 0);
}

class ModelFileOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("kelvane_modelfile_" + std::string(info->name()) +
                                                "_" + std::to_string(std::random_device{}()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ec);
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
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_folder), {}));
    }

    fs::path m_folder;
};

TEST_F(ModelFileOnDiskTest, SaveOverALargerFileLeavesNoOldBytes)
{
    const fs::path path = m_folder / "truss.kvn";
    put(path, std::string(5000, 'x'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const TrussModel model = threeByThree();
    std::string error;
    ASSERT_TRUE(saveModelFile(path.string(), model, error)) << error;
    EXPECT_EQ(contents(path), text(modelFileBytes(model)));
    EXPECT_EQ(entries(), 1u);  // no temporary file left behind
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    TrussModel loaded;
    ASSERT_TRUE(loadModelFile(path.string(), loaded, error)) << error;
    EXPECT_EQ(loaded, model);
}

TEST_F(ModelFileOnDiskTest, SaveThroughALinkReplacesTheFileItPointsTo)
{
    const fs::path real = m_folder / "real.kvn";
    const fs::path link = m_folder / "link.kvn";
    put(real, "old");
    fs::create_symlink(real, link);
    std::string error;
    ASSERT_TRUE(saveModelFile(link.string(), TrussModel{}, error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::file_size(real), 70u);
}

TEST_F(ModelFileOnDiskTest, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    std::string error;
    EXPECT_FALSE(saveModelFile((m_folder / "missing" / "truss.kvn").string(), TrussModel{}, error));
    EXPECT_EQ(error, "No such file or directory");

    const fs::path plain = m_folder / "plain";
    put(plain, "not a folder");
    EXPECT_FALSE(saveModelFile((plain / "truss.kvn").string(), TrussModel{}, error));
    EXPECT_EQ(error, "Not a directory");
    EXPECT_EQ(contents(plain), "not a folder");
}

TEST_F(ModelFileOnDiskTest, FailedSaveInAReadOnlyFolderKeepsTheOldFile)
{
    const fs::path path = m_folder / "truss.kvn";
    put(path, "previous model");
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (std::ofstream(m_folder / "probe"))
        GTEST_SKIP() << "this user may write in read-only folders";
    std::string error;
    EXPECT_FALSE(saveModelFile(path.string(), threeByThree(), error));
    EXPECT_EQ(error, "the folder " + m_folder.string() +
                         " cannot be written to (Permission denied), so the file cannot be "
                         "replaced safely and has been left as it was; save the model into "
                         "another folder with Save As");
    EXPECT_EQ(contents(path), "previous model");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ModelFileOnDiskTest, SaveOverAReadOnlyFileFails)
{
    // Marking a file read-only protects it from a save, as from any overwrite.
    const fs::path path = m_folder / "truss.kvn";
    put(path, "protected model");
    fs::permissions(path, fs::perms::owner_read);
    if (std::ofstream(path, std::ios::app))
        GTEST_SKIP() << "this user may write read-only files";
    std::string error;
    EXPECT_FALSE(saveModelFile(path.string(), threeByThree(), error));
    EXPECT_EQ(error, "Permission denied");
    EXPECT_EQ(contents(path), "protected model");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ModelFileOnDiskTest, LoadFailuresLeaveTheModelAsItWas)
{
    put(m_folder / "short.kvn", text(modelFileBytes(threeByThree())).substr(0, 100));
    put(m_folder / "empty.kvn", "");
    // A named pipe nobody writes to: opening it must not wait for a writer.
    ASSERT_EQ(::mkfifo((m_folder / "pipe.kvn").c_str(), 0600), 0);
    const struct {
        fs::path path;
        const char *error;
    } cases[] = {
        {m_folder / "absent.kvn", "No such file or directory"},
        {m_folder, "it is a folder, not a file"},
        {m_folder / "pipe.kvn", "it is not a regular file (a pipe, device or socket)"},
        {"/dev/null", "it is not a regular file (a pipe, device or socket)"},
        {m_folder / "empty.kvn", "the file is empty"},
        {m_folder / "short.kvn", "the file ends before the tables are complete (3 nodes and 3 "
                                 "members take 262 bytes; the file holds 100)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.string());
        TrussModel model = threeByThree();
        const TrussModel before = model;
        std::string error;
        EXPECT_FALSE(loadModelFile(c.path.string(), model, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(model, before);
    }
}

}  // namespace
}  // namespace kelvane
