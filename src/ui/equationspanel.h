#pragma once
// The contents of the stiffness equations window: F = K x d as three grids
// side by side and five buttons that run the direct stiffness method one step
// at a time on arrays of the panel's own (load vector, members added one by
// one or all at once, restriction of the supports, solution). The main
// analysis arrays are never touched; a successful Solve starts the main
// analysis through the host.

#include <QWidget>

#include <cstdint>
#include <string>

#include "analysis/equationsmatrix.h"
#include "ui/equationsmodels.h"
#include "ui/headedgrid.h"
#include "ui/trusshost.h"

class QLabel;
class QMenu;
class QPushButton;

namespace kelvane {

struct AnalysisContext;

class EquationsPanel : public QWidget {
    Q_OBJECT
public:
    explicit EquationsPanel(TrussHost &host, QWidget *parent = nullptr);

    // Rebuilds the grids for `max` nodes with blank values, leaves only
    // "Show Force" enabled and restarts the member counter.
    void Reset(int max);

    // The model changed: steps shown since "Show Force" are taken back and
    // only "Show Force" stays enabled.
    void modelChanged();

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
    const EquationsMatrix &stiffnessMatrix() const { return m_matrix; }
    int dofCount() const { return m_dofCount; }
    int memberCounter() const { return m_memberCounter; }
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
    AnalysisContext context();
    // Grids for n degrees of freedom, values blank.
    void setUpGrids(int dofCount);
    // The window matrix as zeros for the window's degrees of freedom; false
    // (with a message, and the buttons as after Reset) when it does not fit.
    bool recreateMatrix();
    void reportTooLarge(int nodeCount);
    std::vector<float> temporaryLoads();
    void layOut();
    void watchGrid(HeadedGridView *grid);
    // True (the window reset) when the model changed since "Show Force".
    bool modelChangedSinceShowForce();

    TrussHost &m_host;
    EquationsMatrix m_matrix;  // degrees of freedom 1..n, kN/mm, kept sparsely
    int m_dofCount = 0;
    int m_memberCounter = 0;
    std::uint64_t m_revision = 0; // the host's model revision at "Show Force"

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
