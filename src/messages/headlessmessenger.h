// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A messenger for work without a person at the screen (the command line, a
// background check): a question is passed on as a message and answered No, a
// file dialog is cancelled, the clipboard is empty and nothing is started.
// Subclasses decide where the messages go.

#include "messages/messenger.h"

namespace kelvane {

class HeadlessMessenger : public Messenger {
public:
    bool askYesNo(const std::string &text, MessageIcon icon, const std::string &title) override;
    // Nobody can answer: Cancel, so nothing is lost.
    SaveAnswer askSaveChanges(const std::string &text, const std::string &title) override;
    std::optional<std::string> openFileName(const FileDialogRequest &request) override;
    std::optional<std::string> saveFileName(const FileDialogRequest &request) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string &text) override;
    bool launchProgram(const std::string &path) override;
};

}  // namespace kelvane
