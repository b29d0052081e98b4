// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tab and Shift+Tab that go round a part of a window (the control board, the
// display with its message bar) instead of wandering into the rest: the
// focus moves along the window's focus chain to the next widget the part
// accepts, coming round to the start again.

#include <functional>

class QWidget;

namespace kelvane {

// Moves the focus from `from` to the next (or, with next false, the
// previous) widget of the focus chain that takesTab accepts. Always true,
// as a focusNextPrevChild override returns: the key is used either way.
bool tabRound(QWidget *from, bool next, const std::function<bool(QWidget *)> &takesTab);

}  // namespace kelvane
