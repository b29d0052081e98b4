#include "ui/frmequations.h"

#include "ui/programstate.h"

namespace kelvane {

frmEquations::frmEquations(ProgramState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setWindowTitle(QStringLiteral("Stiffness Equations"));
    setMinimumSize(200, 120);
}

void frmEquations::Reset(std::int16_t nodeCount)
{
    m_resetNodeCount = nodeCount;
}

} // namespace kelvane
