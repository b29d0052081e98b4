// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tabround.h"

#include <QWidget>

namespace kelvane {

bool tabRound(QWidget *from, bool next, const std::function<bool(QWidget *)> &takesTab)
{
    // The chain holds the whole window, so leaving the part means going on
    // until its widgets come round again.
    QWidget *w = from;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == from)
            return true;
        if (takesTab(w))
            break;
    }
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace kelvane
