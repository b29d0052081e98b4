// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/settingsfile.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "files/safefile.h"

namespace kelvane {

namespace {

constexpr std::size_t maxKeptLine = 64 * 1024;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string decoded(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            result += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// True when the line goes on: it ends in an odd number of backslashes.
bool continues(std::string_view line)
{
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\r')
        --end;
    std::size_t backslashes = 0;
    while (backslashes < end && line[end - 1 - backslashes] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

// Writes one logical line. One that ends in a continuation with nothing
// after it (the file's last line, or the last before a cut) gets the empty
// line it continues into, so that it does not swallow the line written after
// it: reading the kept text again gives the same lines.
void writeLine(std::string &out, std::string_view line)
{
    out += line;
    out += '\n';
    if (continues(line))
        out += '\n';
}

}  // namespace

std::string keptSettingsText(const std::string &text, const SettingFilter &keep)
{
    const std::string_view all(text);
    std::string result;
    std::string header;   // the current section's line as written
    std::string section;  // its decoded name
    bool headerWritten = false;
    std::string joined;  // a logical line that spans physical lines
    std::size_t start = 0;
    while (start < all.size()) {
        // One logical line: physical lines joined while they continue.
        auto newline = all.find('\n', start);
        std::string_view line = all.substr(start, newline == all.npos ? all.npos : newline - start);
        start = newline == all.npos ? all.size() : newline + 1;
        if (newline != all.npos && continues(line)) {
            joined.assign(line);
            while (newline != all.npos && continues(line)) {
                newline = all.find('\n', start);
                line = all.substr(start, newline == all.npos ? all.npos : newline - start);
                start = newline == all.npos ? all.size() : newline + 1;
                joined += '\n';
                joined += line;
            }
            line = joined;
        }

        const std::string_view content = trimmed(line);
        if (content.empty() || content[0] == ';' || content[0] == '#')
            continue;
        if (content[0] == '[') {
            const auto close = content.find(']');
            header.assign(content);
            section = decoded(content.substr(1, close == content.npos ? content.npos : close - 1));
            headerWritten = false;
            continue;
        }
        const auto equals = content.find('=');
        if (equals == content.npos)
            continue;
        // No path Kelvane keeps comes near this length; a line longer still
        // is not one of its entries, whatever its key.
        if (content.size() > maxKeptLine ||
            !keep(section, decoded(trimmed(content.substr(0, equals)))))
            continue;
        if (!headerWritten && !header.empty()) {
            writeLine(result, header);
            headerWritten = true;
        }
        writeLine(result, content);
    }
    return result;
}

bool cutOversizedSettingsFile(const std::string &path, const SettingFilter &keep,
                              std::size_t sizeLimit, std::size_t readLimit)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) <= sizeLimit)
        return false;
    std::string error;
    std::FILE *file = openRegularFile(path, error);
    if (!file)
        return false;
    std::string text;
    std::vector<char> buffer(1 << 20);
    while (text.size() < readLimit) {
        const std::size_t want = std::min(buffer.size(), readLimit - text.size());
        const std::size_t got = std::fread(buffer.data(), 1, want, file);
        text.append(buffer.data(), got);
        if (got < want)
            break;
    }
    std::fclose(file);
    // A file cut short by the read limit ends with a line that may be partial.
    if (text.size() >= readLimit)
        text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    const std::string kept = keptSettingsText(text, keep);
    return replaceFile(path, std::vector<unsigned char>(kept.begin(), kept.end()), error);
}

}  // namespace kelvane
