// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Import DXF: which layers hold the members, the joints, the supports and
// the loads, the drawing's unit, the tolerance within which ends are one
// joint, the values for supports and loads the drawing does not give, and
// whether the import replaces the open model or is added to it. The counts
// and the preview follow every change; OK takes the model shown.

#include <QDialog>

#include "exchange/dxfdrawing.h"
#include "exchange/dxfimport.h"
#include "model/truss.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kelvane {

class ImportPreview;

class DxfImportDialog : public QDialog {
public:
    // open: the model as the grids hold it, for an import added to it.
    DxfImportDialog(DxfDrawing drawing, const TrussModel &open, QWidget *parent = nullptr);

    // The model OK takes, and whether it replaces the open one (else it
    // holds the open model with the import added).
    const TrussModel &model() const { return m_model; }
    bool replaces() const;
    // The import may only be added: the open project's other load cases
    // name its joints by number, which a new model would give to others.
    void addOnly(const QString &why);
    bool acceptable() const { return m_acceptable; }
    QString summary() const;

private:
    void update();
    bool readOptions(DxfImportOptions &options, QString &problem) const;

    DxfDrawing m_drawing;
    TrussModel m_open;
    TrussModel m_model;
    bool m_acceptable = false;

    QListWidget *m_layers;
    QComboBox *m_jointLayer;
    QComboBox *m_supportLayer;
    QComboBox *m_loadLayer;
    QComboBox *m_unit;
    QLineEdit *m_tolerance;
    QComboBox *m_supportCode;
    QLineEdit *m_loadFx;
    QLineEdit *m_loadFy;
    QLineEdit *m_memberE;
    QLineEdit *m_memberA;
    QRadioButton *m_replace;
    QRadioButton *m_add;
    QLabel *m_summary;
    QListWidget *m_notes;
    ImportPreview *m_preview;
    QPushButton *m_ok;
};

}  // namespace kelvane
