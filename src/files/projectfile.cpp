// SPDX-License-Identifier: GPL-3.0-or-later
// The project file on disk, and telling the two file formats apart.

#include "files/projectfile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "files/modelfile.h"
#include "files/safefile.h"

namespace kelvane {

namespace {

// Reads at most `limit` bytes; more makes the read fail.
bool readAll(const std::string &path, std::size_t limit, std::string &bytes, std::string &error)
{
    std::FILE *file = openRegularFile(path, error);
    if (!file)
        return false;
    bytes.clear();
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        if (bytes.size() + got > limit) {
            error = "the file is larger than a project file can be (" +
                    std::to_string(limit >> 20) + " MB)";
            ok = false;
            break;
        }
        bytes.append(buffer, got);
        if (got < sizeof buffer) {
            if (std::ferror(file)) {
                error = "the file could not be read";
                ok = false;
            }
            break;
        }
    }
    std::fclose(file);
    return ok;
}

// The first bytes of a file, enough to tell its format.
std::string fileStart(const std::string &path, std::string &error)
{
    std::FILE *file = openRegularFile(path, error);
    if (!file)
        return {};
    char buffer[4096];
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return std::string(buffer, got);
}

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

bool saveProjectFile(const std::string &path, const Project &project, std::string &error)
{
    std::string text;
    if (!projectFileText(project, text, error))
        return false;
    return replaceFile(path, std::vector<unsigned char>(text.begin(), text.end()), error);
}

bool loadProjectFile(const std::string &path, Project &project, std::string &error)
{
    std::string text;
    return readAll(path, projectFileSizeLimit, text, error) &&
           projectFromText(text, project, error);
}

bool looksLikeProjectFile(std::string_view start)
{
    std::size_t i = start.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    const auto skipSpace = [&] {
        while (i < start.size() && isJsonSpace(start[i]))
            ++i;
    };
    skipSpace();
    if (i >= start.size() || start[i] != '{')
        return false;
    ++i;
    skipSpace();
    return i < start.size() && (start[i] == '"' || start[i] == '}');
}

FileFormat formatForName(const std::string &path)
{
    const std::string extension = projectExtension;
    if (path.size() < extension.size())
        return FileFormat::Model;
    std::string tail = path.substr(path.size() - extension.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == extension ? FileFormat::Project : FileFormat::Model;
}

bool loadAnyFile(const std::string &path, Project &project, FileFormat &format, std::string &error)
{
    std::string openError;
    const std::string start = fileStart(path, openError);
    if (!openError.empty()) {
        error = openError;
        return false;
    }
    if (looksLikeProjectFile(start)) {
        if (loadProjectFile(path, project, error)) {
            format = FileFormat::Project;
            return true;
        }
        // A model file whose counts happen to begin like JSON text: taken as
        // a model file only when its size is exactly that of one.
        TrussModel model;
        std::string modelError;
        std::string bytes;
        if (readAll(path, projectFileSizeLimit, bytes, modelError) &&
            modelFromBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()), model,
                           &modelError) &&
            bytes.size() == modelFileSize(model.nodeCount, model.memberCount)) {
            project = projectFromModel(std::move(model));
            format = FileFormat::Model;
            error.clear();
            return true;
        }
        return false;
    }
    TrussModel model;
    if (!loadModelFile(path, model, error))
        return false;
    project = projectFromModel(std::move(model));
    format = FileFormat::Model;
    return true;
}

bool saveAnyFile(const std::string &path, const Project &project, FileFormat format,
                 std::string &error)
{
    if (format == FileFormat::Project)
        return saveProjectFile(path, project, error);
    return saveModelFile(path, project.model, error);
}

bool saveKeepingAll(const std::string &path, const Project &project, std::string &error)
{
    if (beyondModelFile(project).empty())
        return saveModelFile(path, project.model, error);
    std::string text;
    if (!projectFileText(project, text, error))
        return saveModelFile(path, project.model, error);
    return replaceFile(path, std::vector<unsigned char>(text.begin(), text.end()), error);
}

std::string projectFileName(const std::string &path)
{
    const std::string model = modelExtension;
    if (path.size() > model.size()) {
        std::string tail = path.substr(path.size() - model.size());
        std::transform(tail.begin(), tail.end(), tail.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (tail == model)
            return path.substr(0, path.size() - model.size()) + projectExtension;
    }
    return path + projectExtension;
}

}  // namespace kelvane
