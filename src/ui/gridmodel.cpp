// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gridmodel.h"

#include "model/gridops.h"
#include "model/quantities.h"

namespace kelvane {

QString spokenCellText(const QString &text)
{
    return text == QLatin1String(".") || text == QLatin1String("-.") ? QStringLiteral("0") : text;
}

GridTableModel::GridTableModel(Grid &grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid)
{
    m_grid.addObserver(this);
}

GridTableModel::~GridTableModel()
{
    m_grid.removeObserver(this);
}

namespace {

// The column definitions behind a grid, by its tag; none for other grids.
const std::vector<QuantityColumn> *columnsOf(const Grid &grid)
{
    const std::string &tag = grid.tag();
    if (tag == jointsTag)
        return &jointGridColumns();
    if (tag == membersTag)
        return &memberGridColumns();
    if (tag == jointResultsTag)
        return &jointResultColumns();
    if (tag == memberResultsTag)
        return &memberResultColumns();
    return nullptr;
}

}  // namespace

void GridTableModel::setUnits(const Units &units)
{
    if (units == m_units)
        return;
    m_units = units;
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, m_grid.cols() - 2));
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

std::string GridTableModel::shownText(int row, int column) const
{
    const std::string &text = m_grid.text(row, column);
    if (m_units.isModelUnits() || row == 0 || !isDataGrid(m_grid))
        return text;
    const std::optional<Quantity> quantity = dataGridQuantity(m_grid.tag() == membersTag, column);
    return quantity ? cellShown(m_units, *quantity, text) : text;
}

std::string GridTableModel::heading(int column) const
{
    // The results grids write their headings with the results they show.
    const std::vector<QuantityColumn> *columns = isDataGrid(m_grid) ? columnsOf(m_grid) : nullptr;
    if (m_units.isModelUnits() || !columns || column < 0 ||
        static_cast<std::size_t>(column) >= columns->size())
        return m_grid.text(0, column);
    return (*columns)[static_cast<std::size_t>(column)].headingIn(m_units);
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : qMax(0, m_grid.rows() - 1);
}

int GridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : qMax(0, m_grid.cols() - 1);
}

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(shownText(index.row() + 1, index.column() + 1));
    if (role == Qt::AccessibleTextRole)
        return spokenCellText(
            QString::fromStdString(shownText(index.row() + 1, index.column() + 1)));
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return QString::fromStdString(heading(section + 1));
    return QString::fromStdString(m_grid.text(section + 1, 0));
}

void GridTableModel::gridReshaped(const Grid &)
{
    beginResetModel();
    endResetModel();
    emit gridCurrentChanged();
}

void GridTableModel::cellsChanged(const Grid &, int top, int left, int bottom, int right)
{
    // Heading cells show in the headers; data cells in the body.
    if (top <= 0 || left <= 0) {
        if (top <= 0)
            emit headerDataChanged(Qt::Horizontal, 0, qMax(0, m_grid.cols() - 2));
        if (left <= 0)
            emit headerDataChanged(Qt::Vertical, qMax(0, top - 1), qMax(0, bottom - 1));
    }
    const int firstRow = qMax(1, top) - 1;
    const int firstCol = qMax(1, left) - 1;
    const int lastRow = qMin(bottom, m_grid.rows() - 1) - 1;
    const int lastCol = qMin(right, m_grid.cols() - 1) - 1;
    if (firstRow <= lastRow && firstCol <= lastCol)
        emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
}

void GridTableModel::currentCellChanged(const Grid &)
{
    emit gridCurrentChanged();
}

}  // namespace kelvane
