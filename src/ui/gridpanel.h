// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grids' place on the control board: the four grid views stacked in one
// rectangle (only the chosen one visible), the in-cell editor grTxtBox that
// opens over a data cell, and the grid popup menu with its shortcuts. Every
// command acts on the grid shown; the cell logic is the model library's.

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "model/gridops.h"
#include "model/units.h"

class QAction;
class QLineEdit;
class QMenu;
class QStackedWidget;

namespace kelvane {

struct ProgramState;
class GridView;
class TrussDocument;

class GridPanel : public QWidget {
    Q_OBJECT
public:
    // The grids are the document's; the grid commands make its undo steps
    // (one a command).
    explicit GridPanel(TrussDocument &document, QWidget *parent = nullptr);

    // viewOpt k: 0 joints, 1 members, 2 joint results, 3 member results. An
    // open editor is committed into its own grid first, so nothing typed is
    // lost.
    void selectView(int k);
    int currentView() const;
    Grid &activeGrid();
    GridView *view(int k) const { return m_views[k]; }
    GridView *viewOf(const Grid &grid) const;

    // The units the grids show and the editor reads; the grids keep the
    // model's own.
    void setUnits(const Units &units);

    // The in-cell editor.
    QLineEdit *grTxtBox() const { return m_editor; }
    bool editorOpen() const;
    Grid *editedGrid() const { return m_editedGrid; }
    void placeGridEditor(Grid &grid, char32_t keyCode);
    // Stores the editor's text into the cell it was opened on and hides it;
    // nothing when it is not open.
    void commitGridEditor();
    // Hides the editor without storing its text (the grids are being rebuilt).
    void discardEditor();

    // The popup menu mnuGrid and its items, enabled for the grid shown.
    QMenu *gridMenu() const { return m_menu; }
    QAction *copyAction() const { return m_copy; }
    QAction *cutAction() const { return m_cut; }
    QAction *pasteAction() const { return m_paste; }
    QAction *deleteAction() const { return m_delete; }
    QAction *selectAllAction() const { return m_selectAll; }
    QAction *compressAction() const { return m_compress; }
    void updateMenuFor(const Grid &grid);

signals:
    void viewChanged(int k);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createMenu();
    void finishEdit(EditorKey key);
    void cancelEdit();
    // Runs one grid command as one undo step.
    void asStep(const std::string &name, const std::function<void()> &command);
    std::string editStepName() const;

    TrussDocument &m_document;
    ProgramState &m_state;
    QStackedWidget *m_stack;
    GridView *m_views[4];
    Units m_editUnits;            // of the open editor
    std::string m_editStartCell;  // the cell's text when the editor opened
    // The editor's text then, when it opened on the cell's text.
    std::optional<std::string> m_editStartShown;
    QLineEdit *m_editor;
    Grid *m_editedGrid = nullptr;
    int m_editRow = 0;
    int m_editColumn = 0;
    QMenu *m_menu = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_compress = nullptr;
};

}  // namespace kelvane
