// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stiffness equations window: the force vector, the global stiffness
// matrix and the displacement vector of the current model, built step by
// step. The frame holds the equations panel, which shows the document's
// steps.

#include <cstdint>

#include <QWidget>

namespace kelvane {

class EquationsPanel;
class EquationSteps;

class frmEquations : public QWidget {
    Q_OBJECT
public:
    explicit frmEquations(EquationSteps &steps, QWidget *parent = nullptr);

    // The steps were started again for nodeCount nodes: shown from the start.
    void Reset(std::int16_t nodeCount);
    std::int16_t resetNodeCount() const { return m_resetNodeCount; }

    EquationsPanel *panel() const { return m_panel; }

private:
    EquationsPanel *m_panel = nullptr;
    std::int16_t m_resetNodeCount = 0;
};

}  // namespace kelvane
