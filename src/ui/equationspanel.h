// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contents of the stiffness equations window: F = K x d as three grids
// side by side and five buttons. The steps themselves are the document's
// (EquationSteps); the panel runs the one a button names and shows what the
// steps then hold.

#include <QWidget>

#include <cstdint>
#include <string>

#include "document/equationsteps.h"
#include "ui/equationsmodels.h"
#include "ui/headedgrid.h"

class QLabel;
class QMenu;
class QPushButton;

namespace kelvane {

class EquationsPanel : public QWidget {
    Q_OBJECT
public:
    explicit EquationsPanel(EquationSteps &steps, QWidget *parent = nullptr);

    // The steps started again for `max` nodes, shown from the start.
    void Reset(int max);
    // Shows what the steps hold; fromStart scrolls the grids back to the
    // first degree of freedom (a new model).
    void showSteps(bool fromStart = false);

    // The five buttons.
    void showForces();
    void addMember();
    void showGlobalK();
    void restrictDofs();
    void solve();

    // The popup menu's commands on the active grid (the grid last right-clicked).
    void copyActiveGrid();
    void selectAllActiveGrid();
    HeadedGridView *activeGrid() const { return m_activeGrid; }
    void setActiveGrid(HeadedGridView *grid) { m_activeGrid = grid; }
    QMenu *popupMenu() const { return m_popup; }

    // What the window holds, for its owner and for tests.
    const EquationsMatrix &stiffnessMatrix() const { return m_steps.matrix(); }
    int dofCount() const { return m_steps.dofCount(); }
    int memberCounter() const { return m_steps.memberCounter(); }
    const VectorGridModel &forceModel() const { return *m_forceModel; }
    const MatrixGridModel &stiffnessModel() const { return *m_kModel; }
    const VectorGridModel &dispModel() const { return *m_dispModel; }

    // Copy refuses selections larger than this many cells: the whole matrix of
    // 1000 joints copies in under a second, while that of the largest model
    // would be hundreds of megabytes of text.
    static constexpr long long maxCopiedCells = 4'000'000;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void watchGrid(HeadedGridView *grid);

    EquationSteps &m_steps;

    QPushButton *m_btnShowForces;
    QPushButton *m_btnAddMember;
    QPushButton *m_btnShowGlobalK;
    QPushButton *m_btnRestrict;
    QPushButton *m_btnSolve;
    QLabel *m_lblForce;
    QLabel *m_lblGlobalK;
    QLabel *m_lblDisp;
    QLabel *m_lblEquals;
    QLabel *m_lblMultiply;
    HeadedGridView *m_grForce;
    HeadedGridView *m_grK;
    HeadedGridView *m_grDisp;
    VectorGridModel *m_forceModel;
    MatrixGridModel *m_kModel;
    VectorGridModel *m_dispModel;
    QMenu *m_popup;
    HeadedGridView *m_activeGrid = nullptr;
};

}  // namespace kelvane
