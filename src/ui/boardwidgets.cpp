// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/boardwidgets.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "model/editing.h"

namespace kelvane {

ScaleUpDown::ScaleUpDown(QWidget *parent) : QSpinBox(parent)
{
    setRange(0, 1000);
    setValue(500);
    setSingleStep(1);
    setKeyboardTracking(false);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    lineEdit()->setReadOnly(true);
    // Reached by Tab and stepped with the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
}

QSize ScaleUpDown::sizeHint() const
{
    // Each arrow at least a line of text high, so that it can be hit.
    const QSize full = QSpinBox::sizeHint();
    const int height = qMax(full.height(), 2 * (fontMetrics().height() + 4));
    return QSize(qMax(24, height * 3 / 5), height);
}

QString ScaleUpDown::textFromValue(int) const
{
    return QString();
}

NumericKeyFilter::NumericKeyFilter(bool minusAllowed, QObject *parent)
    : QObject(parent), m_minusAllowed(minusAllowed)
{
}

bool NumericKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Backspace)
        return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const char16_t unit = text.at(0).unicode();
    std::int16_t code = unit < 128 ? static_cast<std::int16_t>(unit) : std::int16_t(1);
    numericKeyFilter(code, m_minusAllowed);
    return code == 0;  // true drops the key
}

}  // namespace kelvane
