#pragma once
// The stiffness equations window: the force vector, the global stiffness
// matrix and the displacement vector of the current model, built step by
// step. This is its frame; the grids and buttons live inside it.

#include <cstdint>

#include <QWidget>

namespace kelvane {

struct ProgramState;

class frmEquations : public QWidget {
    Q_OBJECT
public:
    explicit frmEquations(ProgramState &state, QWidget *parent = nullptr);

    // Rebuilds the window for nodeCount nodes with blank values and the
    // step buttons after "Show Force" disabled.
    void Reset(std::int16_t nodeCount);
    std::int16_t resetNodeCount() const { return m_resetNodeCount; }

private:
    ProgramState &m_state;
    std::int16_t m_resetNodeCount = 0;
};

} // namespace kelvane
