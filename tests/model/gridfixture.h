// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small grids for the editing tests, written as literal tables of data cells
// (columns 1..n); row 0 gets headings and column 0 the row numbers.

#include <string>
#include <vector>

#include "model/grid.h"

namespace kelvane::testing {

using Cells = std::vector<std::vector<std::string>>;

// A grid of rows.size() + 1 rows by columns + 1 columns.
inline Grid makeGrid(const std::string &tag, const Cells &rows, int columns = 5)
{
    Grid grid(static_cast<int>(rows.size()) + 1, columns + 1);
    grid.setTag(tag);
    for (int c = 0; c <= columns; ++c)
        grid.setText(0, c, "h" + std::to_string(c));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        grid.setText(row, 0, std::to_string(row));
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.setText(row, static_cast<int>(c) + 1, rows[r][c]);
    }
    return grid;
}

// The data cells of rows 1..last, columns 1..last.
inline Cells dataCells(const Grid &grid)
{
    Cells cells;
    for (int r = 1; r < grid.rows(); ++r) {
        std::vector<std::string> row;
        for (int c = 1; c < grid.cols(); ++c)
            row.push_back(grid.text(r, c));
        cells.push_back(row);
    }
    return cells;
}

// Column 0 of rows 1..last.
inline std::vector<std::string> rowNumbers(const Grid &grid)
{
    std::vector<std::string> numbers;
    for (int r = 1; r < grid.rows(); ++r)
        numbers.push_back(grid.text(r, 0));
    return numbers;
}

}  // namespace kelvane::testing
