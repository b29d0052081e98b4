// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmMemberDetails, "Member Details": one member's properties, its 4 x 4
// member stiffness matrix (kN/mm) and, while an analysis is shown, its
// results; it also offers deleting the member. Modeless; OK, "Delete member"
// and closing the window discard it (it deletes itself on close). The single
// instance is kept by DetailDialogs. It follows its member through every
// change of the model: a member renumbered by a deletion is still the one
// shown and deleted, and a member that is gone leaves the dialog saying so
// with its Delete button disabled (Undo may bring the member back).

#include <cstdint>

#include <QDialog>

#include "ui/headedgrid.h"
#include "ui/trusshost.h"

class QLabel;
class QPushButton;

namespace kelvane {

class ActionsPanel;

class frmMemberDetails : public QDialog {
    Q_OBJECT
public:
    explicit frmMemberDetails(TrussHost &host, QWidget *parent = nullptr);

    // Shows member `mem` (1..memberCount). The results grid is filled only
    // while analysisDone is set; otherwise its values are blank.
    void setMember(int mem);
    // The model changed: the member's number and values as they are now.
    void follow();
    // The member's number now; 0 once it is gone.
    int member() const { return m_member; }

    const TextGridModel &properties() const { return *m_properties; }
    const TextGridModel &stiffnessMatrix() const { return *m_stiffness; }
    const TextGridModel &results() const { return *m_results; }

private:
    void fill(Messenger &messenger);
    void fillProperties(Messenger &messenger);
    void fillStiffnessMatrix(Messenger &messenger);
    void fillResults(Messenger &messenger);
    void deleteMemberClicked();

    TrussHost &m_host;
    int m_member = 0;
    Units m_units;  // as the host had them at the last fill
    std::uint32_t m_identity = 0;
    QLabel *m_lblGone;
    QLabel *m_lblResultsOf;
    TextGridModel *m_properties;
    TextGridModel *m_stiffness;
    TextGridModel *m_results;
    QPushButton *m_cmdDelete;
    QPushButton *m_cmdOK;
    ActionsPanel *m_actions;
};

}  // namespace kelvane
