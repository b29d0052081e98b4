// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four grids of the control board and the grid commands: building them,
// checking and committing a typed cell, adding a row, the clipboard commands
// and Compress.

#include <cstdint>
#include <string>

#include "messages/messenger.h"
#include "model/editing.h"
#include "model/grid.h"

namespace kelvane {

// Tags that identify the grids.
inline constexpr const char *jointsTag = "Joints";
inline constexpr const char *membersTag = "Members";
inline constexpr const char *jointResultsTag = "JointRes";
inline constexpr const char *memberResultsTag = "MemberRes";

// initGrids' contents: every grid cleared, tagged, sized (data grids
// maxNodesOrMembers + 1 rows by 6 columns, results grids 2 rows by 5 columns),
// headings in row 0, data grid rows numbered 1..maxNodesOrMembers, current
// cell (1, 1) and top row 1.
void initGrids(Grid &joints, Grid &members, Grid &jointResults, Grid &memberResults,
               std::int16_t maxNodesOrMembers);

// True for the joints and members grids (the editable ones).
bool isDataGrid(const Grid &grid);

// The value of a cell's text; non-numeric (empty included) shows
// "Non-numeric entry found: abc.\nEntry (3,2) set to zero" (warning icon)
// and gives 0.
float checkCellNumber(const std::string &text, int row, int column, Messenger &messenger);

// The in-cell editor's commit: the standard float text of the checked value
// goes into the cell. Heading cells and cells outside the grid are left alone.
void commitCellText(Grid &grid, int row, int column, const std::string &text, Messenger &messenger);

// The editor's first text: the current cell's text for a key code 0..32
// (double click sends 32), else the typed character alone (UTF-8).
std::string editorStartText(const Grid &grid, char32_t keyCode);

// The moves after a commit from the editor's keys.
enum class EditorKey { Enter, Left, Right, Up, Down };
// Enter: append a row when on the last row. Left/Right: one column while
// within columns 1..last. Up: one row while below row 1. Down: one row, or
// append a row on the last row (the current cell stays).
void moveAfterEdit(Grid &grid, EditorKey key);

// One numbered row at the end; the current cell stays.
void appendGridRow(Grid &grid);

// Copy, Delete, Cut.
void copyGridSelection(const Grid &grid, Messenger &messenger);
void clearGridSelection(Grid &grid);
void cutGridSelection(Grid &grid, Messenger &messenger);

// Paste from the clipboard into the grid from column 1 of the current row:
// one grid row per line ended by "\n" (a "\r" before it is dropped, the piece
// after the last line break ignored), cells split at tabs, each checked with
// checkCellNumber; cells past the last column are ignored. The grid grows to
// s + k + 1 rows when s + k exceeds its rows; pasted rows are numbered.
void pasteIntoGrid(Grid &grid, Messenger &messenger);

// Current cell (1, 1), selection to the last row and column, top row 1.
void selectAllGrid(Grid &grid);

// Compress: asks "This will remove any rows with all zero entries. Proceed?"
// and on Yes compresses the grid.
void compressGridCommand(EditContext &context, Grid &grid);

}  // namespace kelvane
