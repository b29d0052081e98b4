// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ruf.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "model/numbertext.h"

namespace kelvane {

namespace {

std::string entryKey(int i)
{
    return intText(i);
}

std::string storedEntry(const RecentFiles &ruf, int i)
{
    return ruf.store.getSetting(rufSection, entryKey(i), {});
}

void storeCount(RecentFiles &ruf)
{
    ruf.store.saveSetting(configSection, "noRUF", intText(ruf.rufCount));
}

void storeMaxFiles(RecentFiles &ruf)
{
    ruf.store.saveSetting(configSection, "MAX_FILES", intText(ruf.rufMaxFiles));
}

// A stored count as a 16-bit integer, or nullopt when missing or not a number.
std::optional<std::int16_t> storedInt(const RecentFiles &ruf, const char *key)
{
    return toInt16(ruf.store.getSetting(configSection, key, {}));
}

// rufTrim without the flush, for the operations that trim on the way.
void trimList(RecentFiles &ruf)
{
    rufReadMaxFiles(ruf);
    if (ruf.rufCount <= ruf.rufMaxFiles)
        return;
    storeMaxFiles(ruf);
    for (int i = ruf.rufMaxFiles + 1; i <= ruf.rufCount; ++i)
        ruf.store.deleteSetting(rufSection, entryKey(i));
    ruf.menu.setItemCount(std::max<int>(1, ruf.rufMaxFiles));
    ruf.rufCount = ruf.rufMaxFiles;
    storeCount(ruf);
}

// The list's section keeps the keys "1" up to the length and nothing else,
// so entries piled up by hand or by another program go at the next start.
void pruneEntries(RecentFiles &ruf)
{
    for (const std::string &key : ruf.store.keys(rufSection)) {
        const auto number = toInt16(key);
        if (!number || *number < 1 || *number > ruf.rufMaxFiles || key != entryKey(*number))
            ruf.store.deleteSetting(rufSection, key);
    }
}

// Characters of UTF-8 text: every byte that does not continue a sequence.
int characterCount(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

void rufLoad(RecentFiles &ruf)
{
    if (storedEntry(ruf, 1).empty()) {
        if (ruf.registerFileType)
            ruf.registerFileType();
        if (ruf.showWelcome)
            ruf.showWelcome();
        storeCount(ruf);
        ruf.rufMaxFiles = rufFirstRunMaxFiles;
        storeMaxFiles(ruf);
        ruf.field.setMaxFilesText(intText(ruf.rufMaxFiles));
        ruf.store.flush();
        return;
    }

    // Values edited by hand or left by another version are ignored unless
    // they are numbers in range: a length outside 1..20 gives the usual
    // fallback, a count is cut to the length.
    const auto maxFiles = storedInt(ruf, "MAX_FILES");
    ruf.rufMaxFiles =
        maxFiles && *maxFiles >= 1 && *maxFiles <= rufLimit ? *maxFiles : rufFallbackMaxFiles;
    const std::string countText = ruf.store.getSetting(configSection, "noRUF", {});
    if (const auto count = parseNumber(countText); count && *count >= 0) {
        ruf.rufCount =
            static_cast<std::int16_t>(std::min<double>(roundHalfEven(*count), ruf.rufMaxFiles));
        if (countText != intText(ruf.rufCount))
            storeCount(ruf);
    }
    pruneEntries(ruf);
    ruf.field.setMaxFilesText(intText(ruf.rufMaxFiles));
    ruf.menu.setBar3Visible(true);

    for (int i = 1; i <= ruf.rufCount; ++i) {
        const std::string path = storedEntry(ruf, i);
        if (i > 1)
            ruf.menu.setItemCount(i);
        rufSetItem(ruf, i, path);
        ruf.menu.setItemVisible(i, true);
    }
    ruf.store.flush();
}

void rufReload(RecentFiles &ruf)
{
    ruf.store.reload();
    const auto count = parseNumber(ruf.store.getSetting(configSection, "noRUF", {}));
    if (!count || !(*count >= 0))
        return;
    const int stored = static_cast<int>(std::min<double>(roundHalfEven(*count), rufLimit));
    std::vector<std::string> paths;
    for (int i = 1; i <= stored; ++i) {
        std::string path = storedEntry(ruf, i);
        if (path.empty() || std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    }
    const int n = static_cast<int>(paths.size());
    bool same = n == ruf.rufCount && n <= ruf.menu.itemCount();
    for (int i = 1; same && i <= n; ++i)
        same = ruf.menu.itemPath(i) == paths[static_cast<std::size_t>(i - 1)];
    if (same && n == stored)
        return;
    ruf.rufCount = static_cast<std::int16_t>(n);
    ruf.menu.setItemCount(std::max(1, n));
    for (int i = 1; i <= n; ++i) {
        const std::string &path = paths[static_cast<std::size_t>(i - 1)];
        if (n != stored)
            ruf.store.saveSetting(rufSection, entryKey(i), path);
        rufSetItem(ruf, i, path);
        ruf.menu.setItemVisible(i, true);
    }
    if (n != stored) {
        for (int i = n + 1; i <= stored; ++i)
            ruf.store.deleteSetting(rufSection, entryKey(i));
        storeCount(ruf);
    }
    if (n > 0) {
        ruf.menu.setBar3Visible(true);
        ruf.menu.setBar4Visible(true);
    }
}

void rufAddFile(RecentFiles &ruf, const std::string &path)
{
    rufReload(ruf);
    int match = 0;
    for (int i = 1; i <= ruf.rufCount && i <= ruf.menu.itemCount(); ++i) {
        if (ruf.menu.itemPath(i) == path) {
            match = i;
            break;
        }
    }
    if (match == 0) {
        rufAddNew(ruf, path);
    } else {
        for (int j = match - 1; j >= 1; --j)
            rufSetItem(ruf, j + 1, ruf.menu.itemPath(j));
        rufSetItem(ruf, 1, path);
        for (int i = 1; i <= match; ++i)
            ruf.store.saveSetting(rufSection, entryKey(i), ruf.menu.itemPath(i));
    }
    trimList(ruf);
    ruf.store.flush();
}

void rufAddNew(RecentFiles &ruf, const std::string &path)
{
    rufMakeRoom(ruf);
    rufShiftStored(ruf, path);
    rufRefreshMenu(ruf);
}

void rufMakeRoom(RecentFiles &ruf)
{
    rufReadMaxFiles(ruf);
    if (ruf.rufCount >= ruf.rufMaxFiles)
        return;  // full: the last entry falls off
    ruf.menu.setBar4Visible(true);
    ruf.menu.setItemVisible(1, true);
    ++ruf.rufCount;
    if (ruf.rufCount != 1) {
        ruf.menu.setItemCount(ruf.rufCount);
        ruf.menu.setItemVisible(ruf.rufCount, true);
    }
    storeCount(ruf);
}

void rufShiftStored(RecentFiles &ruf, const std::string &path)
{
    if (storedEntry(ruf, 1) == path)
        return;
    for (int i = ruf.rufMaxFiles - 1; i >= 1; --i)
        ruf.store.saveSetting(rufSection, entryKey(i + 1), storedEntry(ruf, i));
    ruf.store.saveSetting(rufSection, entryKey(1), path);
}

void rufRefreshMenu(RecentFiles &ruf)
{
    // rufTrim leaves rufCount at rufMaxFiles, so one trim is enough.
    if (ruf.rufCount > ruf.rufMaxFiles)
        rufTrim(ruf);
    for (int i = 1; i <= ruf.rufCount; ++i)
        rufSetItem(ruf, i, storedEntry(ruf, i));
}

void rufSetItem(RecentFiles &ruf, int item, const std::string &path)
{
    ruf.menu.setItemPath(item, path);
    ruf.menu.setItemCaption(item, rufCaption(item, path));
}

void rufTrim(RecentFiles &ruf)
{
    rufReload(ruf);
    trimList(ruf);
    ruf.store.flush();
}

void rufReadMaxFiles(RecentFiles &ruf)
{
    const std::string text = ruf.field.maxFilesText();
    double value = rufFallbackMaxFiles;
    if (const auto number = parseNumber(text)) {
        value = roundHalfEven(*number);
    } else {
        ruf.messenger.message("Please input a number in future, ok", MessageIcon::None);
    }
    if (!(value >= 1 && value <= rufLimit))
        value = rufFallbackMaxFiles;
    ruf.rufMaxFiles = static_cast<std::int16_t>(value);

    storeMaxFiles(ruf);
    if (const auto stored = storedInt(ruf, "MAX_FILES");
        stored && *stored >= 1 && *stored <= rufLimit)
        ruf.rufMaxFiles = *stored;
    ruf.field.setMaxFilesText(intText(ruf.rufMaxFiles));
}

bool rufKeepsSetting(const std::string &section, const std::string &key)
{
    if (section == configSection)
        return key == "noRUF" || key == "MAX_FILES";
    if (section != rufSection)
        return false;
    const auto number = toInt16(key);
    return number && *number >= 1 && *number <= rufLimit && key == entryKey(*number);
}

std::string rufDisplayedPath(const std::string &path)
{
    const int length = characterCount(path);
    if (length <= rufCaptionLimit)
        return path;

    // Scan from the end; charactersAfter counts what follows position k.
    std::optional<std::size_t> remembered;
    int charactersAfter = 0;
    for (std::size_t k = path.size(); k-- > 0;) {
        if (path[k] == '/') {
            if (charactersAfter > rufCaptionLimit)
                return "..." + path.substr(remembered.value_or(k));
            remembered = k;
        }
        if ((static_cast<unsigned char>(path[k]) & 0xC0) != 0x80)
            ++charactersAfter;
    }
    return path;
}

std::string rufCaption(int item, const std::string &path)
{
    std::string shown;
    for (char c : rufDisplayedPath(path)) {
        shown += c;
        if (c == '&')
            shown += '&';
    }
    return "&" + intText(item) + "   " + shown;
}

}  // namespace kelvane
