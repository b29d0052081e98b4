#pragma once
// A messenger for work without a person at the screen (the command line, a
// background check): a question is passed on as a message and answered No, a
// file dialog is cancelled, the clipboard is empty and nothing is started.
// Subclasses decide where the messages go.

#include "platform/messenger.h"

namespace kelvane {

class HeadlessMessenger : public Messenger {
public:
    bool askYesNo(const std::string &text, MessageIcon icon, const std::string &title) override
    {
        message(text, icon, title);
        return false;
    }
    std::optional<std::string> openFileName(const FileDialogRequest &) override { return {}; }
    std::optional<std::string> saveFileName(const FileDialogRequest &) override { return {}; }
    std::string clipboardText() override { return {}; }
    void setClipboardText(const std::string &) override {}
    bool launchProgram(const std::string &) override { return false; }
};

}  // namespace kelvane
