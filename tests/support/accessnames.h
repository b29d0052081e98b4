// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader would say for each control of a window: a test helper
// that lists the controls Tab stops at whose accessible name is empty or is
// shared with another control of the same window.

#include <map>
#include <string>
#include <vector>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QWidget>

namespace kelvane::testing {

inline QString spokenName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// "objectName (Class): problem" for each control Tab can reach (or could,
// once shown) that has no name or shares its name. The editors inside spin
// and combo boxes are their boxes' parts and are skipped.
inline std::vector<std::string> unnamedControls(QWidget &root)
{
    std::vector<std::string> problems;
    std::map<QString, std::vector<QWidget *>> byName;
    QList<QWidget *> widgets = root.findChildren<QWidget *>();
    widgets.prepend(&root);
    for (QWidget *w : widgets) {
        // Other windows inside root (dialogs it owns) are checked on their own.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->window() != &root)
            continue;
        if (qobject_cast<QAbstractSpinBox *>(w->parentWidget()) ||
            qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        const QString name = spokenName(w).trimmed();
        const std::string who =
            (w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName()).toStdString() +
            " (" + w->metaObject()->className() + ")";
        if (name.isEmpty())
            problems.push_back(who + ": no name");
        else
            byName[name].push_back(w);
    }
    for (const auto &[name, holders] : byName) {
        if (holders.size() < 2)
            continue;
        for (QWidget *w : holders)
            problems.push_back(w->objectName().toStdString() + " (" + w->metaObject()->className() +
                               "): shares the name \"" + name.toStdString() + "\"");
    }
    return problems;
}

}  // namespace kelvane::testing
