// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two small controls of the control board: the scale up-down, whose value is
// never shown (only the direction of a change matters), and the keystroke
// filter of the numeric text boxes.

#include <QObject>
#include <QSpinBox>

namespace kelvane {

// Range 0..1000, starts at 500, only its arrows visible, each at least a
// line of text high. Setting the value from code runs the valueChanged
// handlers at once.
class ScaleUpDown : public QSpinBox {
    Q_OBJECT
public:
    explicit ScaleUpDown(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QString textFromValue(int value) const override;
};

// Drops every key the numeric boxes do not take: digits, "." and Backspace,
// and "-" too when minus is allowed. Navigation and editing keys without text
// (arrows, Delete, Home, End) and shortcuts pass.
class NumericKeyFilter : public QObject {
    Q_OBJECT
public:
    NumericKeyFilter(bool minusAllowed, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_minusAllowed;
};

}  // namespace kelvane
