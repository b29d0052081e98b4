// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clipboard of a data grid shown in other units: Copy and Cut give the
// numbers as the grid shows them, Paste reads them in the units shown, so a
// block copied to a spreadsheet and back means what the user saw. Every
// other call goes to the messenger it wraps.

#include "messages/messenger.h"
#include "model/grid.h"
#include "model/units.h"

namespace kelvane {

class UnitClipboard : public Messenger {
public:
    UnitClipboard(Messenger &inner, const Grid &grid, const Units &units);

    void message(const std::string &text, MessageIcon icon, const std::string &title) override;
    bool askYesNo(const std::string &text, MessageIcon icon, const std::string &title) override;
    SaveAnswer askSaveChanges(const std::string &text, const std::string &title) override;
    std::optional<std::string> openFileName(const FileDialogRequest &request) override;
    std::optional<std::string> saveFileName(const FileDialogRequest &request) override;
    // Pasted cells land from column 1; copied ones start at the selection's
    // left column.
    std::string clipboardText() override;
    void setClipboardText(const std::string &text) override;
    bool launchProgram(const std::string &path) override;

    // After a paste from firstRow: the numbers read in other units keep the
    // digits that give their floats back, where the standard text's seven
    // would round them.
    void keepPastedDigits(Grid &grid, int firstRow) const;

private:
    Messenger &m_inner;
    const Grid &m_grid;
    Units m_units;
    std::string m_pasted;  // the clipboard as last read, in the model's units
};

}  // namespace kelvane
