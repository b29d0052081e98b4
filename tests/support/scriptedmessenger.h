// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Messenger for tests: records every message and question, answers
// questions and file dialogs from queues set up in advance, and fails the
// running test on a question or dialog nobody scripted.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "messages/messenger.h"

namespace kelvane::testing {

struct RecordedMessage {
    std::string text;
    MessageIcon icon;
    std::string title;
    bool question = false;
};

class ScriptedMessenger : public Messenger {
public:
    void message(const std::string &text, MessageIcon icon, const std::string &title) override;
    bool askYesNo(const std::string &text, MessageIcon icon, const std::string &title) override;
    SaveAnswer askSaveChanges(const std::string &text, const std::string &title) override;
    std::optional<std::string> openFileName(const FileDialogRequest &request) override;
    std::optional<std::string> saveFileName(const FileDialogRequest &request) override;
    std::string clipboardText() override { return clipboard; }
    void setClipboardText(const std::string &text) override { clipboard = text; }
    bool launchProgram(const std::string &path) override;

    // Scripted answers, used first in first out.
    void answerYes() { yesNoAnswers.push_back(true); }
    void answerNo() { yesNoAnswers.push_back(false); }
    void answerSave(SaveAnswer answer) { saveAnswers.push_back(answer); }
    void answerFileDialog(std::optional<std::string> name)
    {
        fileAnswers.push_back(std::move(name));
    }

    // Texts of the messages and questions so far, in order.
    std::vector<std::string> texts() const;
    void clear() { recorded.clear(); }

    std::vector<RecordedMessage> recorded;
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::string> launched;
    std::deque<bool> yesNoAnswers;
    std::deque<SaveAnswer> saveAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::string clipboard;
};

}  // namespace kelvane::testing
