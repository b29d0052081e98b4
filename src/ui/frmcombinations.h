// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Combinations window: one row per combination with its name, its kind
// (ultimate or serviceability) and its factor on each load case, typed in
// the table (an empty cell takes the case out). Add makes a combination of
// every case with factor 1; Generate adds the standard combinations of the
// chosen rule, made from the cases by their kinds, to edit from there. Each
// edit is one step to undo in the document.

#include <QDialog>

#include "ui/casehost.h"

class QAction;
class QComboBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kelvane {

class frmCombinations : public QDialog {
    Q_OBJECT
public:
    explicit frmCombinations(CaseHost &host, QWidget *parent = nullptr);

    void refresh();
    // The current combination's number (1-based), 0 when there is none.
    int currentCombination() const;
    void setCurrentCombination(int number);

    // The table's first factor column; case c is in column factorColumn + c - 1.
    static constexpr int factorColumn = 2;

private:
    void addCombination();
    void generate();
    void deleteCombination();
    void showCombination();
    void setKind(int index);
    void cellEdited(QTableWidgetItem *item);
    void currentChanged();

    CaseHost &m_host;
    QTableWidget *m_table;
    QComboBox *m_kind;
    QComboBox *m_rule;
    QAction *m_add;
    QAction *m_generate;
    QAction *m_delete;
    QAction *m_show;
    bool m_filling = false;
};

}  // namespace kelvane
