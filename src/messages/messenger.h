// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one seam between Kelvane and the person at the screen: message boxes,
// Yes/No questions, file dialogs, the clipboard and starting another program.
// The core and the windows talk to the user only through it, so that tests can
// install a scripted Messenger that records every message and answers every
// question without a display. The Qt implementation is QtMessenger.

#include <optional>
#include <string>

namespace kelvane {

enum class MessageIcon { None, Critical, Warning, Information, Question };

// A file dialog as the file commands describe it. The filter is written as
// description|pattern pairs ("Kelvane files|*.kvn|All files|*.*"); the first
// pair is selected when the dialog opens.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string defaultSuffix;  // added to a name typed without an extension
    std::string initialFolder;  // empty: the dialog's own default
    bool confirmOverwrite = false;
    bool mustExist = false;
    std::string fileName{};  // offered in the name field; empty for none
};

inline constexpr const char *programTitle = "Kelvane";

// The answers to the question before unsaved changes would be lost.
enum class SaveAnswer { Save, Discard, Cancel };

class Messenger {
public:
    virtual ~Messenger() = default;

    // A modal message box with an OK button. Line breaks are "\n".
    virtual void message(const std::string &text, MessageIcon icon,
                         const std::string &title = programTitle) = 0;
    // A modal question with Yes and No buttons; true means Yes.
    virtual bool askYesNo(const std::string &text, MessageIcon icon = MessageIcon::Question,
                          const std::string &title = programTitle) = 0;

    // A modal question with Save, Discard and Cancel buttons, asked before a
    // model with unsaved changes would be replaced or closed.
    virtual SaveAnswer askSaveChanges(const std::string &text,
                                      const std::string &title = programTitle) = 0;

    // Open and save dialogs. std::nullopt means Cancel; an empty string is a
    // dialog that returned an empty name.
    virtual std::optional<std::string> openFileName(const FileDialogRequest &request) = 0;
    virtual std::optional<std::string> saveFileName(const FileDialogRequest &request) = 0;

    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(const std::string &text) = 0;

    // Starts a program file directly (no shell, no arguments); the result is
    // reported but callers may ignore it.
    virtual bool launchProgram(const std::string &path) = 0;
};

}  // namespace kelvane
