#pragma once
// The stiffness equations window: the force vector, the global stiffness
// matrix and the displacement vector of the current model, built step by
// step. The frame holds the equations panel, which does the work.

#include <cstdint>

#include <QWidget>

namespace kelvane {

class EquationsPanel;
class TrussHost;

class frmEquations : public QWidget {
    Q_OBJECT
public:
    explicit frmEquations(TrussHost &host, QWidget *parent = nullptr);

    // Rebuilds the window for nodeCount nodes with blank values and the
    // step buttons after "Show Force" disabled.
    void Reset(std::int16_t nodeCount);
    std::int16_t resetNodeCount() const { return m_resetNodeCount; }

    EquationsPanel *panel() const { return m_panel; }

private:
    EquationsPanel *m_panel = nullptr;
    std::int16_t m_resetNodeCount = 0;
};

} // namespace kelvane
