// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of one grid on the control board: a QTableView kept in step with
// the grid's current cell and selection, with the fixed heading row and
// column as headers (the corner shows cell (0, 0)). It reports what the
// board's editor and popup menu need: a key typed or a double click (open
// the editor), the focus arriving or a click (commit the editor), and the
// right button released (popup menu).

#include <QTableView>

#include "ui/gridmodel.h"

namespace kelvane {

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(Grid &grid, QWidget *parent = nullptr);

    Grid &grid() { return m_model->grid(); }
    GridTableModel *tableModel() const { return m_model; }
    // The rectangle of grid cell (row, column) in viewport coordinates.
    QRect cellRect(int row, int column) const;

signals:
    void editRequested(char32_t keyCode);  // 32 for a double click
    void focusEntered();
    void pressed();
    void popupRequested(const QPoint &globalPosition);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showGridCurrent();
    void showSelectionFocused(bool focused);
    void takeViewCurrent();

    GridTableModel *m_model;
    bool m_syncing = false;
};

}  // namespace kelvane
