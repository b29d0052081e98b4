// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A grid of text cells with one fixed heading row (row 0) and one fixed
// heading column (column 0): the data grids, the results grids and the grids
// of the detail windows are instances of it, and the windows put a view on it.
// It holds the current cell, a selection corner (a selection may be made in
// any direction), a tag and the cell texts; the selection is offered as
// clipboard text. Views follow it through a GridObserver.
//
// The rows of a grid may also be computed: their cells are written by a
// formatter when first read, so a grid of thousands of result rows is set up
// at once and only the rows a view paints or a copy takes are formatted.

#include <functional>
#include <string>
#include <vector>

namespace kelvane {

class Grid;

// Told about every change, so a view can repaint. Calls arrive after the
// change is made.
class GridObserver {
public:
    virtual ~GridObserver() = default;
    virtual void gridReshaped(const Grid &grid) = 0;  // rows or columns changed, or everything
    virtual void cellsChanged(const Grid &grid, int top, int left, int bottom, int right) = 0;
    virtual void currentCellChanged(const Grid &grid) = 0;  // current cell or selection
};

class Grid {
public:
    Grid(int rowCount = 2, int columnCount = 2);
    // Copies take the cells, cursor and tag but never the observers: a view
    // stays with the grid it was attached to, and an assigned grid tells its
    // own observers that everything changed.
    Grid(const Grid &other);
    Grid &operator=(const Grid &other);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Growing adds empty cells; shrinking drops the last rows or columns. The
    // current cell and selection corner are kept inside the grid. At least 1.
    void setRows(int rowCount);
    void setCols(int columnCount);

    // Cells outside the grid read as empty text; writes to them are ignored.
    bool contains(int row, int column) const;
    const std::string &text(int row, int column) const;
    void setText(int row, int column, const std::string &text);
    // Every cell, headings included, becomes empty.
    void clearAll();

    // Rows 1 to rowCount - 1 become computed rows: the first read of any cell
    // of such a row (or a write to it) has `format` write every cell of the
    // row, column 0 included, and from then on it is an ordinary row. Row 0
    // is kept. One gridReshaped is reported, as for setRows. The formatter is
    // copied with the grid, so it must own what it reads. Any later setCols
    // or clearAll formats the rows left or drops them.
    using CellFormatter = std::function<std::string(int row, int column)>;
    void setComputedRows(int rowCount, CellFormatter format);

    // Current cell and the selection corner, kept on data cells (row and
    // column 1 on), or on 0 in a grid of headings only. setCurrentCell also
    // collapses the selection onto the cell; setSelectionCorner extends it.
    int row() const { return m_row; }
    int col() const { return m_col; }
    int rowSel() const { return m_rowSel; }
    int colSel() const { return m_colSel; }
    void setCurrentCell(int row, int column);
    void setSelectionCorner(int row, int column);
    // The selected rectangle, whichever way it was made.
    int selectionTop() const;
    int selectionBottom() const;
    int selectionLeft() const;
    int selectionRight() const;

    // Selected cells as clipboard text: a tab between the cells of a row and a
    // line feed after every row.
    std::string selectionText() const;

    const std::string &tag() const { return m_tag; }
    void setTag(const std::string &tag) { m_tag = tag; }

    // The first row shown by a view (Select All scrolls row 1 to the top).
    int topRow() const { return m_topRow; }
    void setTopRow(int row);

    // Operations that change many cells can hold back observer calls; the
    // closing endBatch() reports one gridReshaped (views then re-read
    // everything, the current cell included). Batches nest.
    void beginBatch();
    void endBatch();

    void addObserver(GridObserver *observer);
    void removeObserver(GridObserver *observer);

private:
    void notifyReshaped();
    void notifyCells(int top, int left, int bottom, int right);
    void notifyCurrent();
    void formatRow(int row) const;
    void formatAllRows() const;
    std::string &cell(int row, int column) const;

    int m_rows;
    int m_cols;
    // Row-major, m_rows x m_cols; a computed row's cells are written on its
    // first read, hence mutable.
    mutable std::vector<std::string> m_cells;
    mutable std::vector<bool> m_computed;  // per row, not yet formatted; empty if none
    CellFormatter m_format;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_topRow = 1;
    std::string m_tag;
    int m_batchDepth = 0;
    bool m_batchChanged = false;
    std::vector<GridObserver *> m_observers;
};

}  // namespace kelvane
