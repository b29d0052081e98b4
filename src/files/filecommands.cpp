// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filecommands.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "files/modelfile.h"
#include "files/projectfile.h"

namespace kelvane {

namespace {

constexpr const char *pleaseNameAFile = "Please Name a File";

FileDialogRequest dialog(const FileContext &context, const char *title, const char *filter,
                         const char *suffix, bool confirmOverwrite, bool mustExist)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultSuffix = suffix;
    request.initialFolder = context.dialogFolder;
    request.confirmOverwrite = confirmOverwrite;
    request.mustExist = mustExist;
    return request;
}

void run(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

// A reason on a line of its own under a message starts with a capital.
std::string reasonLine(std::string reason)
{
    if (!reason.empty() && reason.front() >= 'a' && reason.front() <= 'z')
        reason.front() = static_cast<char>(reason.front() - 'a' + 'A');
    return reason;
}

// Empty when the folder exists or was made, else why it could not be made.
std::string makeDataFolder(const FileContext &context)
{
    if (context.dataFolder.empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(context.dataFolder, error);
    if (error)
        return "The folder " + context.dataFolder + " could not be created: " + error.message();
    return {};
}

Project projectOfContext(const FileContext &context)
{
    return projectOf(context.model, context.project ? *context.project : ProjectData{});
}

// Before a model file drops part of the project: true to write the project
// file beside it instead (currentFileName then names it), false to write the
// model file as asked; nullopt when nothing is to be written.
std::optional<bool> askForProjectFile(FileContext &context, const Project &project)
{
    const std::vector<std::string> dropped = beyondModelFile(project);
    if (dropped.empty())
        return false;
    const std::string projectName = projectFileName(context.currentFileName);
    std::string text = "The model file " + fileNamePart(context.currentFileName) +
                       " holds the model and load case 1 only. Saving it drops:\n";
    for (const std::string &part : dropped)
        text += "  " + part + "\n";
    text += "\nSave everything in the project file " + fileNamePart(projectName) + " instead?";
    if (!context.messenger.askYesNo(text, MessageIcon::Question))
        return false;
    std::error_code error;
    if (std::filesystem::exists(projectName, error) &&
        !context.messenger.askYesNo(fileNamePart(projectName) +
                                        " already exists.\nDo you want to replace it?",
                                    MessageIcon::Warning))
        return std::nullopt;
    context.currentFileName = projectName;
    return true;
}

}  // namespace

std::string fileNamePart(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinPath(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

FileDialogRequest saveAsDialog(const FileContext &context)
{
    FileDialogRequest request = dialog(context, "Save As", modelFilter, "kvn", true, false);
    request.fileName = context.offeredName;
    return request;
}

FileDialogRequest openDialog(const FileContext &context)
{
    return dialog(context, "Open", openFilter, "kvn", false, true);
}

FileDialogRequest savePictureDialog(const FileContext &context)
{
    return dialog(context, "Save Truss Display As", pictureFilter, "bmp", true, false);
}

bool saveModel(FileContext &context, bool saveToCurrent)
{
    if (saveToCurrent && context.currentFileName.empty()) {
        return saveModel(context, false);
    }
    if (!saveToCurrent) {
        // An empty name asks again; a loop rather than recursion, so a dialog
        // that keeps returning nothing cannot exhaust the stack.
        for (;;) {
            const auto name = context.messenger.saveFileName(saveAsDialog(context));
            if (!name)
                return false;
            if (!name->empty()) {
                context.currentFileName = *name;
                break;
            }
            context.messenger.message(pleaseNameAFile, MessageIcon::Information);
        }
    }
    std::string error;
    bool saved = false;
    try {
        run(context.hooks.gridsToModel);
        if (context.currentFileName == joinPath(context.dataFolder, newModelFileName))
            error = makeDataFolder(context);
        if (error.empty()) {
            const Project project = projectOfContext(context);
            std::optional<bool> asProject =
                formatForName(context.currentFileName) == FileFormat::Project
                    ? std::optional<bool>(true)
                    : askForProjectFile(context, project);
            if (!asProject)
                return false;
            saved = saveAnyFile(context.currentFileName, project,
                                *asProject ? FileFormat::Project : FileFormat::Model, error);
        }
        error = reasonLine(error);
    } catch (const std::exception &failure) {
        error = failure.what();
    }
    if (!saved)
        context.messenger.message(
            "Error while saving file " + context.currentFileName + "\n" + error, MessageIcon::None);
    return saved;
}

bool openModel(FileContext &context, const std::string &fileName)
{
    if (fileName.empty()) {
        const auto name = context.messenger.openFileName(openDialog(context));
        if (!name)
            return false;
        context.currentFileName = *name;
    } else {
        context.currentFileName = fileName;
    }

    bool ok = false;
    std::string error = "no file name was given";
    try {
        Project read;
        FileFormat format = FileFormat::Model;
        if (!context.currentFileName.empty() &&
            loadAnyFile(context.currentFileName, read, format, error)) {
            const std::string zeroed = takeModelNumbers(read.model);
            read.model.analysisDone = context.model.analysisDone;
            context.model = std::move(read.model);
            if (context.project)
                *context.project = std::move(static_cast<ProjectData &>(read));
            if (context.hooks.addRecentFile)
                context.hooks.addRecentFile(context.currentFileName);
            run(context.hooks.refreshAfterOpen);
            ok = true;
            if (!zeroed.empty())
                context.messenger.message(zeroed, MessageIcon::Warning);
        }
    } catch (const std::exception &failure) {
        error = failure.what();
        ok = false;
    }
    if (!ok) {
        // The reason goes on a line of its own under the usual message.
        context.messenger.message("Unkown error while opening file " + context.currentFileName +
                                      (error.empty() ? "" : "\n" + reasonLine(error)),
                                  MessageIcon::None);
        context.currentFileName.clear();
    }
    return ok;
}

void newModel(FileContext &context)
{
    run(context.hooks.startUp);
    run(context.hooks.clearDisplay);
    makeDataFolder(context);
    context.currentFileName = joinPath(context.dataFolder, newModelFileName);
    if (context.project)
        *context.project = ProjectData{};
    run(context.hooks.clearGrids);
}

bool checkpointModel(FileContext &context)
{
    try {
        if (!makeDataFolder(context).empty())
            return false;
        const std::string path = joinPath(context.dataFolder, context.checkpointName);
        std::string error;
        if (!saveKeepingAll(path, projectOfContext(context), error))
            return false;
        Project project;
        FileFormat format = FileFormat::Model;
        if (!loadAnyFile(path, project, format, error))
            return false;
        TrussModel &read = project.model;
        context.model.maxNodesOrMembers = read.maxNodesOrMembers;
        context.model.nodeCount = read.nodeCount;
        context.model.memberCount = read.memberCount;
        context.model.nodes = std::move(read.nodes);
        context.model.members = std::move(read.members);
        return true;
    } catch (const std::exception &) {
        // The model has not been touched: the analysis goes on without it.
        return false;
    }
}

void saveDisplayPicture(FileContext &context)
{
    std::string name;
    for (;;) {
        const auto chosen = context.messenger.saveFileName(savePictureDialog(context));
        if (!chosen)
            return;
        if (!chosen->empty()) {
            name = *chosen;
            break;
        }
        context.messenger.message(pleaseNameAFile, MessageIcon::Information);
    }
    std::string error;
    try {
        error = context.hooks.savePicture ? context.hooks.savePicture(name) : "No picture to save";
    } catch (const std::exception &failure) {
        error = failure.what();
        if (error.empty())
            error = "The picture could not be written";
    }
    if (!error.empty())
        context.messenger.message("Error while saving file " + name + "\n" + error,
                                  MessageIcon::None);
}

}  // namespace kelvane
