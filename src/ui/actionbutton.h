// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's commands as actions (so tests and shortcuts trigger them) with
// a push button for each that follows its action's enabled state.

#include <QAction>
#include <QPushButton>
#include <QWidget>

namespace kelvane {

// An action of window owner, named name, that calls slot.
template <class Window>
QAction *windowAction(Window *owner, const char *name, const QString &text, void (Window::*slot)())
{
    auto *made = new QAction(text, owner);
    made->setObjectName(QLatin1String(name));
    QObject::connect(made, &QAction::triggered, owner, slot);
    owner->addAction(made);
    return made;
}

// The button of an action "actX", named "btnX", with its text and tool tip.
QPushButton *actionButton(QAction *action, QWidget *parent);

}  // namespace kelvane
