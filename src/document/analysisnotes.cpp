// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/analysisnotes.h"

#include <algorithm>

namespace kelvane {

void AnalysisNotes::message(const std::string &text, MessageIcon icon, const std::string &title)
{
    if (icon != MessageIcon::Warning && icon != MessageIcon::Information) {
        m_user.message(text, icon, title);
        return;
    }
    // A note raised again (a member ignored each time its stretch is asked
    // for) is listed once.
    if (std::find(m_notes.begin(), m_notes.end(), text) == m_notes.end())
        m_notes.push_back(text);
}

bool AnalysisNotes::askYesNo(const std::string &text, MessageIcon icon, const std::string &title)
{
    return m_user.askYesNo(text, icon, title);
}

SaveAnswer AnalysisNotes::askSaveChanges(const std::string &text, const std::string &title)
{
    return m_user.askSaveChanges(text, title);
}

std::optional<std::string> AnalysisNotes::openFileName(const FileDialogRequest &request)
{
    return m_user.openFileName(request);
}

std::optional<std::string> AnalysisNotes::saveFileName(const FileDialogRequest &request)
{
    return m_user.saveFileName(request);
}

std::string AnalysisNotes::clipboardText()
{
    return m_user.clipboardText();
}

void AnalysisNotes::setClipboardText(const std::string &text)
{
    m_user.setClipboardText(text);
}

bool AnalysisNotes::launchProgram(const std::string &path)
{
    return m_user.launchProgram(path);
}

}  // namespace kelvane
