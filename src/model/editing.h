// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operations that move the model between the data grids and the tables,
// and the edits that change the grids as a whole: clearing, compressing away
// all-zero rows, deleting a node with its members (renumbering later nodes)
// and deleting a member.
//
// The two data grids are the master copy of the input; the tables are rebuilt
// from them. Grid layout: row 0 headings, column 0 row numbers; joints columns
// 1..5 are x (m), y (m), ForceX (kN), ForceY (kN), Support; members columns
// 1..5 are Node i, Node j, E (kN/mm2), A (mm2), PS (kN).

#include <cstdint>
#include <functional>
#include <vector>

#include "messages/messenger.h"
#include "model/grid.h"
#include "model/options.h"
#include "model/truss.h"

namespace kelvane {

// What the windows do on behalf of an edit. Any hook may be left empty.
struct EditHooks {
    std::function<void(bool redraw)> endAnalysis;  // EndAnalysis: untick result boxes, status bar
    std::function<void()> redraw;                  // drawAll keeping the current view
    std::function<void(int node)> highlightNode;   // node found at the origin while compressing
    std::function<void(int node)> drawNodeNormal;  // redraw a node in black after a No
    std::function<void(int member)> drawMemberNormal;
    // Rows of a grid were removed and the rows below moved up (a deleted node
    // or member, a compressed grid); rows as they were numbered before.
    std::function<void(const Grid &grid, const std::vector<int> &rows)> rowsDeleted;
};

// Everything an edit touches, handed in by the caller.
struct EditContext {
    Grid &joints;   // GrJoints, tag "Joints"
    Grid &members;  // GrMembers, tag "Members"
    TrussModel &model;
    const Options &options;  // snapRadius (m) for the search at the origin
    Messenger &messenger;
    EditHooks hooks;
};

// Row numbers in ascending order.
using RowList = std::vector<int>;

// The text of a blanked row's data cells: a single space, never numeric.
inline constexpr const char *blankCell = " ";

// Recounts nodes and members, recreates both tables with zeros and fills
// columns 1..5: grid row r is node or member r, up to the last row whose
// column 1 holds any text (at most 32767). Rows between keep their places;
// empty and non-numeric cells read as 0.
void gridsToModel(const Grid &joints, const Grid &members, TrussModel &model);
// The same, first reporting every cell of those rows that holds text but no
// finite number with checkCellNumber's message and setting it to "0".
void gridsToModel(Grid &joints, Grid &members, TrussModel &model, Messenger &messenger);
void gridsToModel(EditContext &context);

// Writes the tables into the grids: rows = count + 1 (at least one data row),
// cells in the standard float text, column 0 numbered.
void modelToGrids(const TrussModel &model, Grid &joints, Grid &members);

// Every data cell empty, then rows = maxNodesOrMembers + 1 (at least 2).
void clearGrid(Grid &grid, std::int16_t maxNodesOrMembers);

// Rows 1..last holding no non-zero number; returns their count.
int findZeroRows(const Grid &grid, RowList &list);

// Removes the zero rows. On the joints grid the node found at the origin keeps
// its row unless that row is blanked. "No zero rows found" when none.
void compressGrid(EditContext &context, Grid &grid);

// Removes the listed rows, moving later rows up; column 0 keeps its numbers.
// At least one data row (numbered "1") always remains.
void deleteGridRows(Grid &grid, const RowList &list);

// Ask, then delete node n with every member touching it and renumber later
// node references. On No, hooks.drawNodeNormal(n). Numbers outside the joints
// grid are ignored.
void deleteNode(EditContext &context, int n);

// Ask, then delete member m. On No, hooks.drawMemberNormal(m).
void deleteMember(EditContext &context, int m);

// Ends a shown analysis (no redraw), rebuilds the tables, redraws.
void modelChanged(EditContext &context);

// Keystroke filter of the numeric text boxes: digits, "." and backspace (8)
// pass, "-" too when minusAllowed; any other key code becomes 0.
void numericKeyFilter(std::int16_t &keyCode, bool minusAllowed);

}  // namespace kelvane
