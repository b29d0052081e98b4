// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control board CBpic along the bottom of the main window: the grids with
// their selector, "Member Data" (E and A for a list of members), "Node Data"
// (node loads for a list of nodes and the node line generator), and the view
// group with the display switches, the two scale up-downs and "Animate".
// The board reads its boxes and hands them to the document's commands; the
// boxes only show the document's state. On a short or narrow window the
// three groups scroll, and the grids keep the width to show their columns.

#include <QFrame>

#include "model/units.h"

#include "model/boardops.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace kelvane {

class GridPanel;
class TrussDocument;
class ScaleUpDown;

class ControlBoard : public QFrame {
    Q_OBJECT
public:
    ControlBoard(TrussDocument &document, QWidget *parent = nullptr);

    // The designed board is 4935 twips high: 329 pixels. The main window
    // gives it less on a short screen.
    static constexpr int designedHeight = 329;

    GridPanel *grids() const { return m_grids; }

    // Controls, named as the program knows them.
    QPushButton *DBbtn;
    QLineEdit *memTxt, *eTxt, *aTxt;
    QPushButton *EABtn;
    QLineEdit *xnlTxt, *ynlTxt, *nodesTxt;
    QPushButton *nodeLoadBtn;
    QLineEdit *nLineNoTxt, *nLineX1Txt, *nLineY1Txt, *nLineX2Txt, *nLineY2Txt;
    QPushButton *nLineBtn;
    QCheckBox *SupportsChk, *ReactionsChk, *MbrForcesChk, *DSDchk;
    QCheckBox *loadsChk, *gridChk, *memberChk, *nodeChk;
    QPushButton *animateBtn;
    ScaleUpDown *udLoadsScale, *udDeflectionScale;
    QLabel *lblLoadsScale, *lblDeflectionScale;
    QRadioButton *viewOpt[4];

    // The units the fields are shown and typed in: numbers already typed are
    // shown again in the new units, and the labels name them. The document
    // gets every typed number in the model's own units.
    void setUnits(const Units &units);
    const Units &units() const { return m_units; }
    // The Member Data E and A texts in the model's units (kN/mm2, mm2).
    void memberDataFields(std::string &e, std::string &a) const;
    // The load-case selector, beside Minimise Control Board.
    void addCaseSelector(QWidget *selector);

    // The scale labels from the current scales.
    void showScales();
    // The scale labels' texts; the steppers announce them as their values.
    void showScaleTexts(const QString &loads, const QString &deflection);

signals:
    void minimiseRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Tab and Shift+Tab go round the board's own controls, so they never
    // wander into the child windows above.
    bool focusNextPrevChild(bool next) override;

private:
    void nameFields();
    QWidget *buildMemberData();
    QWidget *buildNodeData();
    QWidget *buildViewGroup();
    QWidget *buildGridSide();
    void connectHandlers();
    void viewSwitchChanged();
    // The width the data grids need to show every column.
    int gridsWidthNeeded() const;

    // A field's text in the model's unit of quantity.
    std::string stored(const QLineEdit *field, Quantity quantity) const;
    void nameUnits();

    TrussDocument &m_document;
    Units m_units;
    QLabel *m_lblE = nullptr, *m_lblA = nullptr, *m_lblNodeLoad = nullptr;
    QLabel *m_lblLineX = nullptr, *m_lblLineY = nullptr;
    GridPanel *m_grids = nullptr;
    QHBoxLayout *m_topRow = nullptr;
    QScrollArea *m_gridSide = nullptr;
    QScrollArea *m_groups = nullptr;
};

}  // namespace kelvane
