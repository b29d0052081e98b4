// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of widgets for looking over the windows by eye: with
// KELVANE_SCREENSHOTS naming a folder, a test leaves `name`.png there;
// without it nothing is written.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QWidget>

namespace kelvane::testing {

inline void saveScreenshot(QWidget &widget, const char *name)
{
    const QByteArray folder = qgetenv("KELVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString(name) + ".png"));
}

}  // namespace kelvane::testing
