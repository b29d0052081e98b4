// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces the member and node details dialogs share: a headed grid sized to
// its contents, the row of "Delete ..." and "OK" buttons under the grids with
// the note shown once the node or member is gone, and the quiet messenger a
// dialog reads the model again with.

#include "messages/messenger.h"

class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace kelvane {

// A dialog following the model after every command reads it again; the
// member checks' messages belong to the user's own pick, not to each refill.
class QuietMessenger : public Messenger {
public:
    void message(const std::string &, MessageIcon, const std::string &) override {}
    bool askYesNo(const std::string &, MessageIcon, const std::string &) override { return false; }
    SaveAnswer askSaveChanges(const std::string &, const std::string &) override
    {
        return SaveAnswer::Cancel;
    }
    std::optional<std::string> openFileName(const FileDialogRequest &) override { return {}; }
    std::optional<std::string> saveFileName(const FileDialogRequest &) override { return {}; }
    std::string clipboardText() override { return {}; }
    void setClipboardText(const std::string &) override {}
    bool launchProgram(const std::string &) override { return false; }
};

class HeadedGridView;
class TextGridModel;

HeadedGridView *detailsGrid(QWidget *parent, const char *name, TextGridModel *model,
                            int columnWidth);

struct DetailButtons {
    QPushButton *cmdDelete;
    QPushButton *cmdOK;
    QLabel *lblGone;  // hidden while the node or member exists
};

// Adds the two buttons at the right of `row`, spanning both columns, fixes the
// dialog to its laid-out size and makes OK close (and so discard) it.
DetailButtons addDetailButtons(QDialog &dialog, QGridLayout &layout, int row,
                               const char *deleteCaption);

}  // namespace kelvane
