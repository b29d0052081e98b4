// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notes a Run Analysis leaves without stopping: a warning that the results
// miss equilibrium, a member ignored for its properties. Shown as boxes they
// would have to be dismissed on every run before the drawing appears, so the
// document collects them while it analyses and hands them to the windows
// once, for a message bar over the display. Errors that stop the analysis and
// every question still go to the user's messenger as they are.

#include <string>
#include <vector>

#include "messages/messenger.h"

namespace kelvane {

class AnalysisNotes : public Messenger {
public:
    explicit AnalysisNotes(Messenger &user) : m_user(user) {}

    // The warnings and information notes collected, in the order raised.
    const std::vector<std::string> &notes() const { return m_notes; }

    void message(const std::string &text, MessageIcon icon,
                 const std::string &title = programTitle) override;
    bool askYesNo(const std::string &text, MessageIcon icon = MessageIcon::Question,
                  const std::string &title = programTitle) override;
    SaveAnswer askSaveChanges(const std::string &text,
                              const std::string &title = programTitle) override;
    std::optional<std::string> openFileName(const FileDialogRequest &request) override;
    std::optional<std::string> saveFileName(const FileDialogRequest &request) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string &text) override;
    bool launchProgram(const std::string &path) override;

private:
    Messenger &m_user;
    std::vector<std::string> m_notes;
};

}  // namespace kelvane
