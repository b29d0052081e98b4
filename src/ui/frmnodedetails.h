// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmNodeDetails, "Node Details": one node's properties and, while an
// analysis is shown, its displacements (mm); it applies a load given as a
// force (kN) and an angle (degrees from +x towards +y), replacing or adding to
// the node's load in the joints grid, and offers deleting the node. Modeless;
// OK, "Delete node" and closing the window discard it (it deletes itself on
// close). The single instance is kept by DetailDialogs. It follows its node
// through every change of the model: a node renumbered by a deletion is still
// the one shown, loaded and deleted, and a node that is gone leaves the dialog
// saying so with Apply and Delete disabled (Undo may bring the node back).

#include <cstdint>

#include <QDialog>

#include "ui/headedgrid.h"
#include "ui/trusshost.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvane {

class ActionsPanel;

// The components (kN) of a force F (kN) at an angle (degrees): the angle is
// turned into radians with 2 pi held as a 32-bit float, the quotient and
// product formed in double precision and rounded to a float; Fx = F cos and
// Fy = F sin, each rounded to a float.
struct ForceComponents {
    float fx;
    float fy;
};
ForceComponents forceComponents(float force, float angleDegrees);

class frmNodeDetails : public QDialog {
    Q_OBJECT
public:
    explicit frmNodeDetails(TrussHost &host, QWidget *parent = nullptr);

    // Shows node `node` (1..nodeCount). The results grid is filled only while
    // analysisDone is set; otherwise its values are blank.
    void setNode(int node);
    // The model changed: the node's number and values as they are now.
    void follow();
    // The node's number now; 0 once it is gone.
    int node() const { return m_node; }

    // "Apply": the load by force and angle, into the joints grid and the model.
    void applyLoad();
    bool overwrite() const { return m_overwrite; }

    const TextGridModel &properties() const { return *m_properties; }
    const TextGridModel &results() const { return *m_results; }
    // optForce(0) "Overwrite previous loads", optForce(1) "Add to previous loads".
    QRadioButton *optForce(int index) const { return index == 0 ? m_optOverwrite : m_optAdd; }

private:
    void fillProperties();
    void fillResults();
    void deleteNodeClicked();

    void showGone();
    void showUnits();

    TrussHost &m_host;
    int m_node = 0;
    Units m_units;  // as the host had them at the last fill
    std::uint32_t m_identity = 0;
    QLabel *m_lblGone;
    bool m_overwrite = true;
    TextGridModel *m_properties;
    TextGridModel *m_results;
    QLineEdit *m_txtForce;
    QLabel *m_lblForceUnit = nullptr;
    QLineEdit *m_txtAngle;
    QRadioButton *m_optOverwrite;
    QRadioButton *m_optAdd;
    QPushButton *m_cmdApply;
    QPushButton *m_cmdDelete;
    QPushButton *m_cmdOK;
    ActionsPanel *m_actions;
};

}  // namespace kelvane
