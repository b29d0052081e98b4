#pragma once
// The control board CBpic along the bottom of the main window: the grids with
// their selector, "Member Data" (E and A for a list of members), "Node Data"
// (node loads for a list of nodes and the node line generator), and the view
// group with the display switches, the two scale up-downs and "Animate".
// The commands are the model library's; the board reads its boxes and calls
// them through the main window.

#include <QFrame>

#include "model/boardops.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvane {

struct ProgramState;
class frmMain;
class GridPanel;
class ScaleUpDown;

class ControlBoard : public QFrame {
    Q_OBJECT
public:
    ControlBoard(ProgramState &state, frmMain &main, QWidget *parent = nullptr);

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

    // The scale labels from the current scales.
    void showScales();

signals:
    void minimiseRequested();

private:
    QWidget *buildMemberData();
    QWidget *buildNodeData();
    QWidget *buildViewGroup();
    QWidget *buildGridSide();
    void connectHandlers();
    void resultBoxChanged(QCheckBox *box, bool &displaySwitch, bool &guard);
    void viewSwitchChanged();
    void deflectionUpDownChanged(int value);
    void loadsUpDownChanged(int value);

    ProgramState &m_state;
    frmMain &m_main;
    GridPanel *m_grids = nullptr;
    UpDownTracker m_deflectionTracker;
    UpDownTracker m_loadsTracker;
    bool m_reactionsGuard = false;
    bool m_forcesGuard = false;
    bool m_deflectedGuard = false;
};

} // namespace kelvane
