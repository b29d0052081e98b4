// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/modelfile.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "files/safefile.h"

namespace kelvane {

namespace {

constexpr std::size_t headerSize = 6;                         // three 16-bit integers
constexpr std::size_t nodeRowSize = 4 * nodeColumnCount;      // bytes per node row
constexpr std::size_t memberRowSize = 4 * memberColumnCount;  // bytes per member row

const char *const emptyFile = "the file is empty";
const char *const endsEarlyCounts = "the file ends before the counts are complete";

std::string endsEarlyTables(int nodeCount, int memberCount, std::size_t size)
{
    return "the file ends before the tables are complete (" + std::to_string(nodeCount) +
           " nodes and " + std::to_string(memberCount) + " members take " +
           std::to_string(modelFileSize(nodeCount, memberCount)) + " bytes; the file holds " +
           std::to_string(size) + ")";
}

std::string negativeCount(const char *what, int count)
{
    return std::string("the ") + what + " count is negative (" + std::to_string(count) + ")";
}

std::string errnoText(int code)
{
    return std::error_code(code, std::generic_category()).message();
}

void putInt16(std::vector<unsigned char> &bytes, std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    bytes.push_back(static_cast<unsigned char>(bits & 0xFFu));
    bytes.push_back(static_cast<unsigned char>(bits >> 8));
}

void putFloat(std::vector<unsigned char> &bytes, float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>((bits >> shift) & 0xFFu));
}

std::int16_t getInt16(const unsigned char *p)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

float getFloat(const unsigned char *p)
{
    const std::uint32_t bits = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                               (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
    return std::bit_cast<float>(bits);
}

// Rows 0..lastRow of a table, column by column; rows the table lacks are 0.
void putTable(std::vector<unsigned char> &bytes, const FloatTable &table, int lastRow)
{
    for (int column = 0; column < table.columnCount(); ++column) {
        for (int row = 0; row <= lastRow; ++row)
            putFloat(bytes, row <= table.lastRow() ? table(row, column) : 0.0f);
    }
}

const unsigned char *getTable(const unsigned char *p, FloatTable &table)
{
    for (int column = 0; column < table.columnCount(); ++column) {
        for (int row = 0; row <= table.lastRow(); ++row, p += 4)
            table(row, column) = getFloat(p);
    }
    return p;
}

void setError(std::string *error, std::string text)
{
    if (error)
        *error = std::move(text);
}

// Where the bytes of a model file come from: a stream or a C file. read()
// returns the number of bytes it got; failure() tells a read error from a
// plain end of file (empty text).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t read(unsigned char *buffer, std::size_t count) = 0;
    virtual std::string failure() = 0;
};

class StreamSource : public ByteSource {
public:
    explicit StreamSource(std::istream &in) : m_in(in) {}
    std::size_t read(unsigned char *buffer, std::size_t count) override
    {
        m_in.read(reinterpret_cast<char *>(buffer), static_cast<std::streamsize>(count));
        return static_cast<std::size_t>(m_in.gcount());
    }
    std::string failure() override { return m_in.bad() ? "read error" : ""; }

private:
    std::istream &m_in;
};

class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE *file) : m_file(file) {}
    std::size_t read(unsigned char *buffer, std::size_t count) override
    {
        errno = 0;
        const std::size_t got = std::fread(buffer, 1, count, m_file);
        m_errno = errno;
        return got;
    }
    std::string failure() override
    {
        if (!std::ferror(m_file))
            return "";
        return m_errno != 0 ? errnoText(m_errno) : "read error";
    }

private:
    std::FILE *m_file;
    int m_errno = 0;
};

// Reads exactly one model image: the counts first, then just the bytes they
// call for (at most about 2 MB, since counts are 16-bit), nothing beyond.
bool readImage(ByteSource &source, std::vector<unsigned char> &image, std::string *error)
{
    image.assign(headerSize, 0);
    const std::size_t gotHeader = source.read(image.data(), headerSize);
    if (gotHeader != headerSize) {
        const std::string failure = source.failure();
        setError(error, !failure.empty() ? failure : gotHeader == 0 ? emptyFile : endsEarlyCounts);
        return false;
    }
    const int nodeCount = getInt16(image.data() + 2);
    const int memberCount = getInt16(image.data() + 4);
    if (nodeCount < 0) {
        setError(error, negativeCount("node", nodeCount));
        return false;
    }
    if (memberCount < 0) {
        setError(error, negativeCount("member", memberCount));
        return false;
    }
    const std::size_t size = modelFileSize(nodeCount, memberCount);
    image.resize(size);
    const std::size_t got = source.read(image.data() + headerSize, size - headerSize);
    if (got != size - headerSize) {
        const std::string failure = source.failure();
        setError(error, !failure.empty()
                            ? failure
                            : endsEarlyTables(nodeCount, memberCount, headerSize + got));
        return false;
    }
    return true;
}

}  // namespace

std::size_t modelFileSize(int nodeCount, int memberCount)
{
    return headerSize + nodeRowSize * static_cast<std::size_t>(nodeCount + 1) +
           memberRowSize * static_cast<std::size_t>(memberCount + 1);
}

std::vector<unsigned char> modelFileBytes(const TrussModel &model)
{
    // A negative count would make a file no reader accepts; such a model has
    // row 0 only (resetTables), and that is what is written.
    const std::int16_t nodeCount = model.nodeCount < 0 ? std::int16_t{0} : model.nodeCount;
    const std::int16_t memberCount = model.memberCount < 0 ? std::int16_t{0} : model.memberCount;
    std::vector<unsigned char> bytes;
    bytes.reserve(modelFileSize(nodeCount, memberCount));
    putInt16(bytes, model.maxNodesOrMembers);
    putInt16(bytes, nodeCount);
    putInt16(bytes, memberCount);
    putTable(bytes, model.nodes, nodeCount);
    putTable(bytes, model.members, memberCount);
    return bytes;
}

bool writeModelFile(std::ostream &out, const TrussModel &model)
{
    const std::vector<unsigned char> bytes = modelFileBytes(model);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool modelFromBytes(const std::vector<unsigned char> &bytes, TrussModel &model, std::string *error)
{
    if (bytes.size() < headerSize) {
        setError(error, bytes.empty() ? emptyFile : endsEarlyCounts);
        return false;
    }
    TrussModel read;
    read.maxNodesOrMembers = getInt16(bytes.data());
    read.nodeCount = getInt16(bytes.data() + 2);
    read.memberCount = getInt16(bytes.data() + 4);
    if (read.nodeCount < 0) {
        setError(error, negativeCount("node", read.nodeCount));
        return false;
    }
    if (read.memberCount < 0) {
        setError(error, negativeCount("member", read.memberCount));
        return false;
    }
    if (bytes.size() < modelFileSize(read.nodeCount, read.memberCount)) {
        setError(error, endsEarlyTables(read.nodeCount, read.memberCount, bytes.size()));
        return false;
    }
    read.resetTables();
    const unsigned char *p = getTable(bytes.data() + headerSize, read.nodes);
    getTable(p, read.members);

    // Only now, with everything read, does the model change.
    model.maxNodesOrMembers = read.maxNodesOrMembers;
    model.nodeCount = read.nodeCount;
    model.memberCount = read.memberCount;
    model.nodes = std::move(read.nodes);
    model.members = std::move(read.members);
    return true;
}

std::string takeModelNumbers(TrussModel &model)
{
    static const char *const nodeEntries[] = {"",          "x coordinate", "y coordinate",
                                              "load in x", "load in y",    "support code"};
    static const char *const memberEntries[] = {"", "node i", "node j", "E", "A", "initial force"};
    constexpr int listed = 8;  // entries named in the message; the rest are counted
    std::string named;
    int count = 0;
    const auto take = [&](FloatTable &table, int entries, const char *const *what,
                          const char *row) {
        for (int r = 0; r <= table.lastRow(); ++r) {
            for (int c = 0; c < table.columnCount(); ++c) {
                float &value = table(r, c);
                const bool entry = r >= 1 && r <= entries && c >= 1 && c <= 5;
                if (!entry) {
                    value = 0.0f;
                    continue;
                }
                if (std::isfinite(value))
                    continue;
                if (count++ < listed)
                    named += std::string("\nthe ") + what[c] + " of " + row + " " +
                             std::to_string(r) + " (" +
                             (std::isnan(value) ? "nan"
                              : value > 0       ? "inf"
                                                : "-inf") +
                             ")";
                value = 0.0f;
            }
        }
    };
    take(model.nodes, model.nodeCount, nodeEntries, "joint");
    take(model.members, model.memberCount, memberEntries, "member");
    if (count == 0)
        return {};
    if (count > listed)
        named += "\nand " + std::to_string(count - listed) + " more";
    return "Values of the model file that are not numbers are read as 0:" + named;
}

bool readModelFile(std::istream &in, TrussModel &model, std::string *error)
{
    StreamSource source(in);
    std::vector<unsigned char> image;
    return readImage(source, image, error) && modelFromBytes(image, model, error);
}

bool loadModelFile(const std::string &path, TrussModel &model, std::string &error)
{
    std::FILE *file = openRegularFile(path, error);
    if (!file)
        return false;
    FileSource source(file);
    std::vector<unsigned char> image;
    const bool ok = readImage(source, image, &error) && modelFromBytes(image, model, &error);
    std::fclose(file);
    return ok;
}

bool saveModelFile(const std::string &path, const TrussModel &model, std::string &error)
{
    return replaceFile(path, modelFileBytes(model), error);
}

}  // namespace kelvane
