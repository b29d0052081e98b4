// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmequations.h"

#include <QVBoxLayout>

#include "ui/equationspanel.h"

namespace kelvane {

frmEquations::frmEquations(EquationSteps &steps, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Stiffness Equations"));
    setMinimumSize(200, 120);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new EquationsPanel(steps, this);
    layout->addWidget(m_panel);
}

void frmEquations::Reset(std::int16_t nodeCount)
{
    m_resetNodeCount = nodeCount;
    m_panel->showSteps(true);
}

}  // namespace kelvane
