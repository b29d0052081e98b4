// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Registering the model and project file types with the desktop, and the first-run
// welcome. On a freedesktop system the association is a shared-mime-info
// package (mime/packages/<class>.xml) naming the type, its glob and icon, and
// a desktop entry (applications/<class>.desktop) that opens such files with
// the program; both go into the user's data folder ($XDG_DATA_HOME), then
// the desktop's caches are rebuilt. Failures to write are ignored, so a
// start never stops on them.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "messages/messenger.h"

namespace kelvane {

// Runs an update tool with its arguments (no shell); the result is ignored.
using ToolRunner =
    std::function<void(const std::string &program, const std::vector<std::string> &arguments)>;

// A missing value detected by CAssociate::Associate.
class AssociateError : public std::runtime_error {
public:
    AssociateError(int number, const std::string &description);
    int number() const;
    const std::string &source() const;
    const std::string &description() const;

private:
    int m_number;
    std::string m_source = "Associate Class";
    std::string m_description;
};

class CAssociate {
public:
    // dataFolder: where the mime and applications folders live;
    // runTool: update-mime-database and update-desktop-database (may be empty).
    CAssociate(std::string dataFolder, ToolRunner runTool);

    // The five values, set before Associate.
    const std::string &Title() const;
    const std::string &Class() const;
    const std::string &Extension() const;
    const std::string &AppCommand() const;
    const std::string &DefaultIcon() const;
    void setTitle(const std::string &value);
    void setClass(const std::string &value);
    void setExtension(const std::string &value);
    void setAppCommand(const std::string &value);
    void setDefaultIcon(const std::string &value);

    // Throws AssociateError 922, 926 or 930 when the title, class name or
    // command line is empty; otherwise writes the association.
    void Associate();

    // "application/x-" + the class name in lower case, "." as "-".
    std::string mimeType() const;
    std::string mimePackagePath() const;
    std::string desktopEntryPath() const;

private:
    std::string m_dataFolder;
    ToolRunner m_runTool;
    std::string m_title;
    std::string m_class;
    std::string m_extension;
    std::string m_appCommand;
    std::string m_defaultIcon;
};

// The texts of the two files, for the class's values.
std::string mimePackageText(const std::string &mimeType, const std::string &title,
                            const std::string &extension, const std::string &icon);
std::string desktopEntryText(const std::string &title, const std::string &command,
                             const std::string &icon, const std::string &mimeType);
// A program path as one argument of a desktop entry's Exec key: quoted,
// with the quoting and the string escapes of the desktop-entry format.
std::string desktopExecArgument(const std::string &program);
// The whole Exec value that opens a file with the program: its quoted path
// and " %f"; a path holding "%" is started through /bin/sh, since launchers
// look the program up before they undo the "%%".
std::string desktopExecLine(const std::string &program);

// Where the association goes and what it names.
struct AssociationPlace {
    std::string programFolder;  // the folder of the executable
    std::string programPath;    // the executable itself
    std::string dataFolder;     // $XDG_DATA_HOME, by default ~/.local/share
    ToolRunner runTool;
    // The mime package an installation puts under its prefix beside the
    // program; when it exists the desktop knows the type from the system
    // data folders and nothing is registered per user.
    std::string installedMimePackage;
    // The file type's scalable icon (SVG text), written into the user's icon
    // theme so that the icon name of the type resolves; may be empty.
    std::string fileIconSvg;
};

// The icon-theme name of the file type's icon, as the desktop looks it up.
inline constexpr const char *fileIconName = "application-x-kelvane-file";

inline constexpr const char *homePageAddress = "https://kelvane.org";

// Associates "Kelvane File" (class "Kelvane.File", ".kvn") and "Kelvane
// Project" (class "Kelvane.Project", ".kvnp") with the program and the icon
// fileIconName, for a program run from its build folder. An
// installed program (its mime package present) registers nothing. Never
// throws: without a program path nothing is written.
void registerFileType(const AssociationPlace &place);
// Whether place names an installed program, whose file type the system
// data folders already hold.
bool isInstalledProgram(const AssociationPlace &place);

// The first-run welcome, an information message.
void showWelcome(Messenger &messenger);
std::string welcomeText();

}  // namespace kelvane
