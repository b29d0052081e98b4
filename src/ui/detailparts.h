#pragma once
// Pieces the member and node details dialogs share: a headed grid sized to
// its contents, and the row of "Delete ..." and "OK" buttons under the grids.

class QDialog;
class QGridLayout;
class QPushButton;
class QWidget;

namespace kelvane {

class HeadedGridView;
class TextGridModel;

HeadedGridView *detailsGrid(QWidget *parent, const char *name, TextGridModel *model,
                            int columnWidth);

struct DetailButtons {
    QPushButton *cmdDelete;
    QPushButton *cmdOK;
};

// Adds the two buttons at the right of `row`, spanning both columns, fixes the
// dialog to its laid-out size and makes OK close (and so discard) it.
DetailButtons addDetailButtons(QDialog &dialog, QGridLayout &layout, int row,
                               const char *deleteCaption);

}  // namespace kelvane
