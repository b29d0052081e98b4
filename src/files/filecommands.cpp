#include "files/filecommands.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "files/modelfile.h"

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
    return dialog(context, "Open", modelFilter, "kvn", false, true);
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
        if (error.empty())
            saved = saveModelFile(context.currentFileName, context.model, error);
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
        TrussModel read = context.model;
        if (!context.currentFileName.empty() &&
            loadModelFile(context.currentFileName, read, error)) {
            const std::string zeroed = takeModelNumbers(read);
            context.model = std::move(read);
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
    run(context.hooks.clearGrids);
}

bool checkpointModel(FileContext &context)
{
    try {
        if (!makeDataFolder(context).empty())
            return false;
        const std::string path = joinPath(context.dataFolder, context.checkpointName);
        std::string error;
        if (!saveModelFile(path, context.model, error))
            return false;
        TrussModel read = context.model;
        if (!loadModelFile(path, read, error))
            return false;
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
