// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Import Tables: joints and members from text a spreadsheet saved. Each
// table has its file, its heading row, what each column holds and in which
// unit, a preview of its lines (the ones that cannot be read marked) and
// the list of those lines with the reason. OK takes the model shown,
// replacing the open one or added to it.

#include <QDialog>
#include <array>
#include <string>

#include "exchange/csvimport.h"
#include "model/truss.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace kelvane {

class ImportPreview;
class Messenger;

class CsvImportDialog : public QDialog {
public:
    CsvImportDialog(Messenger &messenger, const TrussModel &open, QWidget *parent = nullptr);

    // Asks for a table's file and reads it; false when cancelled or unreadable.
    bool chooseFile(bool members);
    // A table's text, as read from the file called name.
    void setTable(bool members, const std::string &text, const QString &name);

    const TrussModel &model() const { return m_model; }
    bool replaces() const;
    // The import may only be added: the open project's other load cases
    // name its joints by number, which a new model would give to others.
    void addOnly(const QString &why);
    bool acceptable() const { return m_acceptable; }
    QString summary() const;

private:
    struct Side {
        bool members = false;
        CsvTable table;
        CsvMapping mapping;
        QLabel *file = nullptr;
        QSpinBox *heading = nullptr;
        QTableWidget *columns = nullptr;
        QTableWidget *preview = nullptr;
        QListWidget *problems = nullptr;
    };

    QWidget *buildSide(Side &side);
    void showMapping(Side &side);
    void showPreview(Side &side, const CsvRows &rows);
    void mappingEdited(Side &side);
    void update();

    Messenger &m_messenger;
    TrussModel m_open;
    TrussModel m_model;
    bool m_acceptable = false;
    bool m_filling = false;  // while the widgets are being filled from the mapping
    std::array<Side, 2> m_sides;
    QRadioButton *m_replace;
    QRadioButton *m_add;
    QLabel *m_summary;
    ImportPreview *m_preview;
    QPushButton *m_ok;
};

}  // namespace kelvane
