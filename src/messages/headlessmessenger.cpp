// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/headlessmessenger.h"

namespace kelvane {

bool HeadlessMessenger::askYesNo(const std::string &text, MessageIcon icon,
                                 const std::string &title)
{
    message(text, icon, title);
    return false;
}

SaveAnswer HeadlessMessenger::askSaveChanges(const std::string &text, const std::string &title)
{
    message(text, MessageIcon::Warning, title);
    return SaveAnswer::Cancel;
}

std::optional<std::string> HeadlessMessenger::openFileName(const FileDialogRequest &)
{
    return std::nullopt;
}

std::optional<std::string> HeadlessMessenger::saveFileName(const FileDialogRequest &)
{
    return std::nullopt;
}

std::string HeadlessMessenger::clipboardText()
{
    return {};
}

void HeadlessMessenger::setClipboardText(const std::string &) {}

bool HeadlessMessenger::launchProgram(const std::string &)
{
    return false;
}

}  // namespace kelvane
