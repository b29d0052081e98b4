// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/actionbutton.h"

namespace kelvane {

QPushButton *actionButton(QAction *action, QWidget *parent)
{
    auto *made = new QPushButton(action->text(), parent);
    made->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
    made->setAutoDefault(false);
    if (!action->toolTip().isEmpty())
        made->setToolTip(action->toolTip());
    QObject::connect(made, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, made,
                     [made, action] { made->setEnabled(action->isEnabled()); });
    return made;
}

}  // namespace kelvane
