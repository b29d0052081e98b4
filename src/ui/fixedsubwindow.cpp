// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fixedsubwindow.h"

#include <QCloseEvent>

namespace kelvane {

FixedSubWindow::FixedSubWindow(Messenger &messenger, QWidget *parent)
    : QMdiSubWindow(parent), m_messenger(messenger)
{
}

void FixedSubWindow::closeEvent(QCloseEvent *event)
{
    if (m_closeAllowed) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    event->ignore();
    m_messenger.message("Window cannot be closed", MessageIcon::Critical);
}

}  // namespace kelvane
