#pragma once
// frmMemberDetails, "Member Details": one member's properties, its 4 x 4
// member stiffness matrix (kN/mm) and, while an analysis is shown, its
// results; it also offers deleting the member. Modeless; OK, "Delete member"
// and closing the window discard it (it deletes itself on close). The single
// instance is kept by DetailDialogs.

#include <QDialog>

#include "ui/headedgrid.h"
#include "ui/trusshost.h"

class QPushButton;

namespace kelvane {

class frmMemberDetails : public QDialog {
    Q_OBJECT
public:
    explicit frmMemberDetails(TrussHost &host, QWidget *parent = nullptr);

    // Shows member `mem` (1..memberCount). The results grid is filled only
    // while analysisDone is set; otherwise its values are blank.
    void setMember(int mem);
    int member() const { return m_member; }

    const TextGridModel &properties() const { return *m_properties; }
    const TextGridModel &stiffnessMatrix() const { return *m_stiffness; }
    const TextGridModel &results() const { return *m_results; }

private:
    void fillProperties();
    void fillStiffnessMatrix();
    void fillResults();
    void deleteMemberClicked();

    TrussHost &m_host;
    int m_member = 0;
    TextGridModel *m_properties;
    TextGridModel *m_stiffness;
    TextGridModel *m_results;
    QPushButton *m_cmdDelete;
    QPushButton *m_cmdOK;
};

}  // namespace kelvane
