// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cutting back a settings file that has grown far beyond anything Kelvane
// writes (its recent-files list holds at most 20 paths), before the settings
// store reads it. Such a file, piled up by hand or by another program, would
// otherwise take seconds to read at every start. Only the entries the filter
// keeps survive, as the lines they were; comments and everything else go.
//
// The file is INI text as the desktop's store writes it: "[Section]" lines,
// "key=value" lines under them, a line ending in an odd number of
// backslashes continued on the next one, "%20"-style escapes in section
// names and keys (the filter sees them decoded).

#include <cstddef>
#include <functional>
#include <string>

namespace kelvane {

using SettingFilter = std::function<bool(const std::string &section, const std::string &key)>;

// Files up to this size are left alone.
inline constexpr std::size_t settingsSizeLimit = 1024 * 1024;
// Bytes read at most; a file larger still loses what lies beyond.
inline constexpr std::size_t settingsReadLimit = 64 * 1024 * 1024;

// The kept lines of an INI text.
std::string keptSettingsText(const std::string &text, const SettingFilter &keep);

// When the regular file at `path` is larger than `sizeLimit`, replaces it by
// its kept lines. True when the file was cut.
bool cutOversizedSettingsFile(const std::string &path, const SettingFilter &keep,
                              std::size_t sizeLimit = settingsSizeLimit,
                              std::size_t readLimit = settingsReadLimit);

}  // namespace kelvane
