// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drop-down list of one quantity's units in Options. A screen reader on
// this desktop names a plain combo box by its current text, so the length
// and coordinates boxes would both be called "m"; a unit box is named by
// what it sets ("Length unit") and gives its unit as its value.

#include <QComboBox>

namespace kelvane {

class UnitBox : public QComboBox {
    Q_OBJECT
public:
    explicit UnitBox(QWidget *parent = nullptr);
};

}  // namespace kelvane
