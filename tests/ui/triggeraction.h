// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a menu or toolbar action of the main window as the user would, by its
// object name; a missing or disabled action fails the test instead of doing
// nothing.

#include <QAction>
#include <gtest/gtest.h>

#include "ui/frmmain.h"

namespace kelvane::testing {

inline void triggerAction(const frmMain &window, const char *name)
{
    QAction *action = window.action(name);
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
}

}  // namespace kelvane::testing
