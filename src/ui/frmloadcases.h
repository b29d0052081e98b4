// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Load Cases window: the project's load cases with their kinds; Add,
// Duplicate, Delete, a name and a kind for the current case, and Show to
// put the current case in the grids and the drawing. Each edit is one step
// to undo in the document; the window shows the document again after any
// change (refresh).

#include <QDialog>

#include "ui/casehost.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kelvane {

class frmLoadCases : public QDialog {
    Q_OBJECT
public:
    explicit frmLoadCases(CaseHost &host, QWidget *parent = nullptr);

    // The cases as the document holds them now; the current row stays.
    void refresh();
    // The current case's number (1-based), 0 when there is none.
    int currentCase() const;
    void setCurrentCase(int number);

private:
    void addCase();
    void duplicateCase();
    void deleteCase();
    void renameCase();
    void setKind(int index);
    void showCase();
    void currentChanged();

    CaseHost &m_host;
    QTableWidget *m_table;
    QLineEdit *m_name;
    QComboBox *m_kind;
    QAction *m_add;
    QAction *m_duplicate;
    QAction *m_delete;
    QAction *m_rename;
    QAction *m_show;
    bool m_filling = false;
};

}  // namespace kelvane
