// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file commands behind New, Open, Save, Save As and Save Picture, and the
// checkpoint the analysis passes the model through. They talk to the user
// only through the Messenger and reach the windows through hooks, so they run
// without a display.

#include <functional>
#include <string>

#include "messages/messenger.h"
#include "model/project.h"
#include "model/truss.h"

namespace kelvane {

inline constexpr const char *modelFilter =
    "Kelvane files|*.kvn|Kelvane projects|*.kvnp|All files|*.*";
// Open reads either format, whatever the name.
inline constexpr const char *openFilter =
    "Kelvane files and projects|*.kvn *.kvnp|Kelvane files|*.kvn|Kelvane projects|*.kvnp|"
    "All files|*.*";
inline constexpr const char *pictureFilter = "Bitmap files|*.bmp|All files|*.*";
inline constexpr const char *newModelFileName = "newTruss.kvn";
inline constexpr const char *checkpointFileName = "temp_truss.kvn";

// What the windows do on behalf of a file command. Any hook may be left empty.
struct FileHooks {
    std::function<void()> gridsToModel;  // the tables from the data grids
    // rufAddFile: the file just read becomes the most recent one.
    std::function<void(const std::string &path)> addRecentFile;
    // Grids, equations window, caption, scales, view switches, status bar and
    // a fitted redraw after a successful read.
    std::function<void()> refreshAfterOpen;
    std::function<void()> startUp;       // MDIForm_Load, run again by New
    std::function<void()> clearDisplay;  // clears the drawing on the display surface
    std::function<void()> clearGrids;    // clearGrid on the four grids
    // Writes the display's picture as a bitmap; empty on success, else the
    // description of the failure.
    std::function<std::string(const std::string &path)> savePicture;
};

struct FileContext {
    TrussModel &model;
    std::string &currentFileName;  // full path of the current model file, empty when none
    Messenger &messenger;
    std::string dataFolder;    // per-user data folder: newTruss.kvn and the checkpoint
    std::string dialogFolder;  // the dialogs' start folder; empty for the dialog's own
    FileHooks hooks;
    // The checkpoint's name in the data folder; each running program has its
    // own, so that one never reads back another's model.
    std::string checkpointName = checkpointFileName;
    std::string offeredName{};  // the name Save As offers; empty for none
    // What the open project holds besides the model (load cases,
    // combinations, details): read by Open, written by Save. Without it only
    // the model is read and written.
    ProjectData *project = nullptr;
};

// Dialog settings of Save As, Open and Save Picture.
FileDialogRequest saveAsDialog(const FileContext &context);
FileDialogRequest openDialog(const FileContext &context);
FileDialogRequest savePictureDialog(const FileContext &context);

// saveToCurrent true is Save (Save As when there is no current name), false
// is Save As. The name's extension chooses the format: ".kvnp" a project
// file, else a model file; before a model file would drop part of the
// project, a question names what and offers the project file beside it. A failure, the write's or
// any other on the way (an exception included), shows "Error while saving file <name>\n<reason>".
// True when the file was written; false after a failure or a cancelled dialog.
bool saveModel(FileContext &context, bool saveToCurrent);

// An empty name asks with the Open dialog. Either format is read, told apart
// by its content. The file is read into a new model
// that replaces the current one only when the whole read succeeded; any
// failure shows "Unkown error while opening file <name>" with the reason on a
// second line ("It is a folder, not a file"), empties currentFileName and
// leaves the model as it was. True when the model was read and the windows
// refreshed.
bool openModel(FileContext &context, const std::string &fileName);

// Start-up again, the display cleared, currentFileName the data folder's
// newTruss.kvn, the four grids cleared, the project's own data back to one
// empty case.
void newModel(FileContext &context);

// Writes the model to the checkpoint file and reads it straight back, so the
// analysis runs on the tables as a model file reproduces them. The file is
// a project file when the project holds more than a model file can. A checkpoint
// that cannot be written or read is no reason to stop an analysis: the model
// is then left as it is, nothing is shown, and false is returned.
bool checkpointModel(FileContext &context);

// Asks for a name and writes the display's picture there as a bitmap.
void saveDisplayPicture(FileContext &context);

// The part of a path after its last "/" (the whole text when there is none).
std::string fileNamePart(const std::string &path);

// folder + "/" + name.
std::string joinPath(const std::string &folder, const std::string &name);

}  // namespace kelvane
