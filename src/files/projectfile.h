// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project file (".kvnp"): a UTF-8 JSON document with a format name and a
// version that holds a whole Project, the model and everything the model
// file cannot hold. The manual's page on the project file describes it field
// by field, and a JSON Schema of it is installed beside the manual.
//
// Numbers are written so that they read back bit for bit: a value of the
// model's 32-bit tables as the shortest text of that float, a double (the
// loads of the other cases, the factors) as the shortest text of the double,
// an integral value without a decimal point.
//
// A reader refuses a bad file as a whole, with the place and the reason
// ("members[12].e: not a number"); places count array entries from 0, the
// numbers of joints, members and load cases inside count from 1 as the
// program does. Fields it does not know are kept (Project's unknown fields);
// a file of a newer major version is refused with a message that names it.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/project.h"

namespace kelvane {

inline constexpr const char *projectFormatName = "kelvane-project";
inline constexpr int projectFormatMajor = 1;
// 1.1 adds the project's revision, the support details, the member design and the extra
// actions of the load cases; a project without them is written as 1.0.
inline constexpr int projectFormatMinor = 1;
inline constexpr const char *projectExtension = ".kvnp";
inline constexpr const char *modelExtension = ".kvn";
// Far more than any model of 32767 joints and members with a hundred load
// cases takes; a larger file is refused before it is read.
inline constexpr std::size_t projectFileSizeLimit = std::size_t{256} << 20;
// Deeper nesting than any project needs, even in fields of newer versions.
inline constexpr int projectNestingLimit = 64;

// The file's text. Fails only on a value JSON cannot hold (infinite or not a
// number, which only a model file from elsewhere can bring), naming its place.
bool projectFileText(const Project &project, std::string &text, std::string &error);

// Reads a whole project file text into `project`, which is replaced only
// when everything was read; else false with "place: reason" in `error`.
bool projectFromText(std::string_view text, Project &project, std::string &error);

// Written safely (replaceFile) and read only from a regular file, as model
// files are.
bool saveProjectFile(const std::string &path, const Project &project, std::string &error);
bool loadProjectFile(const std::string &path, Project &project, std::string &error);

enum class FileFormat { Model, Project };

// By content: a project file starts, after an optional byte order mark and
// white space, with "{" and then "\"" or "}"; anything else is a model file.
bool looksLikeProjectFile(std::string_view start);

// By name, for writing: ".kvnp" (any case) is a project file, else a model file.
FileFormat formatForName(const std::string &path);

// Reads a file of either format, told apart by its content, into `project`
// (a model file gives a project of one case). `format` gets the format read.
bool loadAnyFile(const std::string &path, Project &project, FileFormat &format, std::string &error);

// Writes the project in `format`; the model file keeps only the model.
bool saveAnyFile(const std::string &path, const Project &project, FileFormat format,
                 std::string &error);

// For the program's own copies (the checkpoint, the recovery copy): a model
// file while the model file holds all of the project, so a model of one case
// gives the same file as ever, else a project file; a model file too when
// the project file cannot hold a value (not finite), since the model is then
// all that was ever read.
bool saveKeepingAll(const std::string &path, const Project &project, std::string &error);

// The name a project file takes beside a model file: ".kvn" (any case)
// becomes ".kvnp", any other name gets ".kvnp" added.
std::string projectFileName(const std::string &path);

}  // namespace kelvane
