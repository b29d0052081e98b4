// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/grid.h"

#include <algorithm>

namespace kelvane {

namespace {

const std::string emptyText;

// Data rows and columns start at 1; a grid of headings only keeps its cursor on 0.
int clampToGrid(int value, int count)
{
    return std::clamp(value, std::min(1, count - 1), count - 1);
}

}  // namespace

Grid::Grid(int rowCount, int columnCount)
    : m_rows(std::max(1, rowCount)), m_cols(std::max(1, columnCount)),
      m_cells(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_cols))
{
    m_row = m_rowSel = clampToGrid(1, m_rows);
    m_col = m_colSel = clampToGrid(1, m_cols);
}

Grid::Grid(const Grid &other)
    : m_rows(other.m_rows), m_cols(other.m_cols), m_cells(other.m_cells),
      m_computed(other.m_computed), m_format(other.m_format), m_row(other.m_row),
      m_col(other.m_col), m_rowSel(other.m_rowSel), m_colSel(other.m_colSel),
      m_topRow(other.m_topRow), m_tag(other.m_tag)
{
}

Grid &Grid::operator=(const Grid &other)
{
    if (this == &other)
        return *this;
    m_rows = other.m_rows;
    m_cols = other.m_cols;
    m_cells = other.m_cells;
    m_computed = other.m_computed;
    m_format = other.m_format;
    m_row = other.m_row;
    m_col = other.m_col;
    m_rowSel = other.m_rowSel;
    m_colSel = other.m_colSel;
    m_topRow = other.m_topRow;
    m_tag = other.m_tag;
    notifyReshaped();
    return *this;
}

void Grid::setRows(int rowCount)
{
    rowCount = std::max(1, rowCount);
    if (rowCount == m_rows)
        return;
    // Row-major storage: rows are added or dropped at the end.
    m_cells.resize(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(m_cols));
    if (!m_computed.empty())
        m_computed.resize(static_cast<std::size_t>(rowCount), false);
    m_rows = rowCount;
    m_row = clampToGrid(m_row, m_rows);
    m_rowSel = clampToGrid(m_rowSel, m_rows);
    m_topRow = clampToGrid(m_topRow, m_rows);
    notifyReshaped();
}

void Grid::setCols(int columnCount)
{
    columnCount = std::max(1, columnCount);
    if (columnCount == m_cols)
        return;
    // The formatter writes the columns it was made for.
    formatAllRows();
    m_computed.clear();
    m_format = nullptr;
    std::vector<std::string> cells(static_cast<std::size_t>(m_rows) *
                                   static_cast<std::size_t>(columnCount));
    const int kept = std::min(m_cols, columnCount);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < kept; ++c)
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columnCount) +
                  static_cast<std::size_t>(c)] =
                std::move(m_cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_cols) +
                                  static_cast<std::size_t>(c)]);
    m_cells = std::move(cells);
    m_cols = columnCount;
    m_col = clampToGrid(m_col, m_cols);
    m_colSel = clampToGrid(m_colSel, m_cols);
    notifyReshaped();
}

bool Grid::contains(int row, int column) const
{
    return row >= 0 && row < m_rows && column >= 0 && column < m_cols;
}

std::string &Grid::cell(int row, int column) const
{
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) +
                   static_cast<std::size_t>(column)];
}

const std::string &Grid::text(int row, int column) const
{
    if (!contains(row, column))
        return emptyText;
    formatRow(row);
    return cell(row, column);
}

void Grid::setText(int row, int column, const std::string &text)
{
    if (!contains(row, column))
        return;
    formatRow(row);
    std::string &target = cell(row, column);
    if (target == text)
        return;
    target = text;
    notifyCells(row, column, row, column);
}

void Grid::clearAll()
{
    m_computed.clear();
    m_format = nullptr;
    for (auto &text : m_cells)
        text.clear();
    notifyReshaped();
}

void Grid::setComputedRows(int rowCount, CellFormatter format)
{
    beginBatch();
    setRows(rowCount);
    m_format = std::move(format);
    m_computed.assign(static_cast<std::size_t>(m_rows), true);
    m_computed[0] = false;
    m_batchChanged = true;
    endBatch();
}

void Grid::formatRow(int row) const
{
    if (m_computed.empty() || !m_computed[static_cast<std::size_t>(row)])
        return;
    m_computed[static_cast<std::size_t>(row)] = false;
    for (int c = 0; c < m_cols; ++c)
        cell(row, c) = m_format(row, c);
}

void Grid::formatAllRows() const
{
    for (int r = 0; r < m_rows && !m_computed.empty(); ++r)
        formatRow(r);
}

void Grid::setCurrentCell(int row, int column)
{
    m_row = m_rowSel = clampToGrid(row, m_rows);
    m_col = m_colSel = clampToGrid(column, m_cols);
    notifyCurrent();
}

void Grid::setSelectionCorner(int row, int column)
{
    m_rowSel = clampToGrid(row, m_rows);
    m_colSel = clampToGrid(column, m_cols);
    notifyCurrent();
}

int Grid::selectionTop() const
{
    return std::min(m_row, m_rowSel);
}
int Grid::selectionBottom() const
{
    return std::max(m_row, m_rowSel);
}
int Grid::selectionLeft() const
{
    return std::min(m_col, m_colSel);
}
int Grid::selectionRight() const
{
    return std::max(m_col, m_colSel);
}

std::string Grid::selectionText() const
{
    std::string result;
    for (int r = selectionTop(); r <= selectionBottom(); ++r) {
        for (int c = selectionLeft(); c <= selectionRight(); ++c) {
            if (c > selectionLeft())
                result += '\t';
            result += text(r, c);
        }
        result += '\n';
    }
    return result;
}

void Grid::setTopRow(int row)
{
    m_topRow = clampToGrid(row, m_rows);
    notifyCurrent();
}

void Grid::beginBatch()
{
    ++m_batchDepth;
}

void Grid::endBatch()
{
    if (m_batchDepth == 0)
        return;
    if (--m_batchDepth == 0 && m_batchChanged) {
        m_batchChanged = false;
        notifyReshaped();
    }
}

void Grid::addObserver(GridObserver *observer)
{
    if (observer &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void Grid::removeObserver(GridObserver *observer)
{
    std::erase(m_observers, observer);
}

void Grid::notifyReshaped()
{
    if (m_batchDepth > 0) {
        m_batchChanged = true;
        return;
    }
    // A copy, so an observer may remove itself while being told.
    const auto observers = m_observers;
    for (auto *observer : observers)
        observer->gridReshaped(*this);
}

void Grid::notifyCells(int top, int left, int bottom, int right)
{
    if (m_batchDepth > 0) {
        m_batchChanged = true;
        return;
    }
    const auto observers = m_observers;
    for (auto *observer : observers)
        observer->cellsChanged(*this, top, left, bottom, right);
}

void Grid::notifyCurrent()
{
    if (m_batchDepth > 0) {
        m_batchChanged = true;
        return;
    }
    const auto observers = m_observers;
    for (auto *observer : observers)
        observer->currentCellChanged(*this);
}

}  // namespace kelvane
