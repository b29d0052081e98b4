// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table model over one kelvane::Grid, so a QTableView can show it. Grid row
// 0 and column 0 are the fixed headings: they appear as the view's headers,
// and grid cell (r, c) is model index (r - 1, c - 1). Every column is
// centred. The model follows the grid through GridObserver.
//
// The grid's text stays in the model's units; the model shows the data
// grids' numbers and every heading in the units the user chose, so that in
// the model's own units nothing at all is converted.

#include <QAbstractTableModel>

#include "model/grid.h"
#include "model/units.h"

namespace kelvane {

// A cell's text as a screen reader should say it: the results' pictures
// write zero as a bare "." (or "-."), which would be read as "dot".
QString spokenCellText(const QString &text);

class GridTableModel : public QAbstractTableModel, public GridObserver {
    Q_OBJECT
public:
    explicit GridTableModel(Grid &grid, QObject *parent = nullptr);
    ~GridTableModel() override;

    Grid &grid() { return m_grid; }
    void setUnits(const Units &units);
    const Units &units() const { return m_units; }
    // A cell's text as shown, and the heading of a column.
    std::string shownText(int row, int column) const;
    std::string heading(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void gridReshaped(const Grid &grid) override;
    void cellsChanged(const Grid &grid, int top, int left, int bottom, int right) override;
    void currentCellChanged(const Grid &grid) override;

signals:
    // The grid's current cell or selection changed (or everything did).
    void gridCurrentChanged();

private:
    Grid &m_grid;
    Units m_units;
};

}  // namespace kelvane
