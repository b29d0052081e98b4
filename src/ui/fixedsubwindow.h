// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child window of the main frame that the user cannot close: its close box
// shows "Window cannot be closed" and the close is refused. Once the program
// is ending, allowClose() lets it go.

#include <QMdiSubWindow>

#include "messages/messenger.h"

namespace kelvane {

class FixedSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    FixedSubWindow(Messenger &messenger, QWidget *parent = nullptr);
    void allowClose() { m_closeAllowed = true; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Messenger &m_messenger;
    bool m_closeAllowed = false;
};

}  // namespace kelvane
