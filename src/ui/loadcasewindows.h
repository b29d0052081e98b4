// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's load-case parts: the Tools menu's Load Cases,
// Combinations and Choose Load Case items, the selectors on the toolbar and
// the control board, and the two windows, made when first asked for and
// kept for the run. refresh() shows the document's cases again in all of
// them (after an edit, Undo, Redo, New or Open).

#include <QObject>

#include "ui/casehost.h"

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace kelvane {

class CaseSelector;
class frmCombinations;
class frmLoadCases;

class LoadCaseWindows : public QObject {
    Q_OBJECT
public:
    LoadCaseWindows(CaseHost &host, QWidget *window);

    // mnuLoadCases, mnuCombinations and mnuChooseLoadCase (Ctrl+L: the
    // focus to the board's selector, else the toolbar's).
    void addMenuItems(QMenu *menu);
    // The selector on a toolbar of its own (bar), beside the main one.
    CaseSelector *addToolBarSelector(QToolBar *bar);
    CaseSelector *makeBoardSelector(QWidget *parent);

    void refresh();
    void showLoadCases();
    void showCombinations();
    frmLoadCases *loadCasesWindow() const { return m_loadCases; }
    frmCombinations *combinationsWindow() const { return m_combinations; }
    CaseSelector *toolBarSelector() const { return m_barSelector; }
    CaseSelector *boardSelector() const { return m_boardSelector; }

private:
    void chooseLoadCase();

    CaseHost &m_host;
    QWidget *m_window;
    frmLoadCases *m_loadCases = nullptr;
    frmCombinations *m_combinations = nullptr;
    CaseSelector *m_barSelector = nullptr;
    CaseSelector *m_boardSelector = nullptr;
};

}  // namespace kelvane
