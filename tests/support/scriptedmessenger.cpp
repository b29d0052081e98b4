// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptedmessenger.h"

#include <gtest/gtest.h>

namespace kelvane::testing {

void ScriptedMessenger::message(const std::string &text, MessageIcon icon, const std::string &title)
{
    recorded.push_back({text, icon, title, false});
}

bool ScriptedMessenger::askYesNo(const std::string &text, MessageIcon icon,
                                 const std::string &title)
{
    recorded.push_back({text, icon, title, true});
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "Unexpected question: " << text;
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

SaveAnswer ScriptedMessenger::askSaveChanges(const std::string &text, const std::string &title)
{
    recorded.push_back({text, MessageIcon::Warning, title, true});
    if (saveAnswers.empty()) {
        ADD_FAILURE() << "Unexpected save question: " << text;
        return SaveAnswer::Cancel;
    }
    const SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedMessenger::openFileName(const FileDialogRequest &request)
{
    dialogs.push_back(request);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "Unexpected open dialog: " << request.title;
        return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedMessenger::saveFileName(const FileDialogRequest &request)
{
    dialogs.push_back(request);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "Unexpected save dialog: " << request.title;
        return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

bool ScriptedMessenger::launchProgram(const std::string &path)
{
    launched.push_back(path);
    return true;
}

std::vector<std::string> ScriptedMessenger::texts() const
{
    std::vector<std::string> result;
    for (const auto &m : recorded)
        result.push_back(m.text);
    return result;
}

}  // namespace kelvane::testing
