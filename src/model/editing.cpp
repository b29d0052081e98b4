// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/editing.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "model/gridops.h"
#include "model/nodesearch.h"
#include "model/numbertext.h"

namespace kelvane {

namespace {

constexpr int maxCount = std::numeric_limits<std::int16_t>::max();

bool isEmptyCell(const std::string &text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// The entries run to the last row whose column 1 holds anything: rows before
// it keep their places even when a cell is empty or does not read as a
// number, so no entry is dropped and none moves up into another's number.
std::int16_t countEntryRows(const Grid &grid)
{
    int last = std::min(grid.rows() - 1, maxCount);
    while (last > 0 && isEmptyCell(grid.text(last, 1)))
        --last;
    return static_cast<std::int16_t>(std::max(last, 0));
}

void readRows(const Grid &grid, FloatTable &table, int count)
{
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= 5; ++c)
            table(r, c) = toFloat32(grid.text(r, c)).value_or(0.0f);
}

// Cells of the entry rows that hold text but no finite number (a mistyped
// value, or "nan" and "inf" from a model file) are reported and set to 0, so
// the grid shows what the table holds and the report is not repeated.
void zeroNonNumericCells(Grid &grid, int count, Messenger &messenger)
{
    grid.beginBatch();
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= 5; ++c) {
            const std::string text = grid.text(r, c);
            if (isEmptyCell(text) || toFloat32(text))
                continue;
            checkCellNumber(text, r, c, messenger);
            grid.setText(r, c, "0");
        }
    }
    grid.endBatch();
}

void writeRows(const FloatTable &table, int count, Grid &grid)
{
    grid.beginBatch();
    grid.setRows(std::max(count, 1) + 1);
    if (count <= 0) {
        // No entries: one empty data row, as after deleting the last one.
        for (int c = 1; c < grid.cols(); ++c)
            grid.setText(1, c, "");
        grid.setText(1, 0, "1");
    }
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= 5; ++c)
            grid.setText(r, c, floatText(table(r, c)));
        grid.setText(r, 0, intText(r));
    }
    grid.endBatch();
}

void blankRow(Grid &grid, int row)
{
    grid.beginBatch();
    for (int c = 1; c < grid.cols(); ++c)
        grid.setText(row, c, blankCell);
    grid.endBatch();
}

void endShownAnalysis(EditContext &context)
{
    if (!context.model.analysisDone)
        return;
    if (context.hooks.endAnalysis)
        context.hooks.endAnalysis(false);
    context.model.analysisDone = false;
}

}  // namespace

void gridsToModel(const Grid &joints, const Grid &members, TrussModel &model)
{
    model.nodeCount = countEntryRows(joints);
    model.memberCount = countEntryRows(members);
    model.resetTables();
    // Grid row r is entry r: empty and non-numeric cells read as 0.
    readRows(joints, model.nodes, model.nodeCount);
    readRows(members, model.members, model.memberCount);
}

void gridsToModel(Grid &joints, Grid &members, TrussModel &model, Messenger &messenger)
{
    zeroNonNumericCells(joints, countEntryRows(joints), messenger);
    zeroNonNumericCells(members, countEntryRows(members), messenger);
    gridsToModel(std::as_const(joints), std::as_const(members), model);
}

void gridsToModel(EditContext &context)
{
    gridsToModel(context.joints, context.members, context.model, context.messenger);
}

void modelToGrids(const TrussModel &model, Grid &joints, Grid &members)
{
    writeRows(model.nodes, std::min<int>(model.nodeCount, model.nodes.lastRow()), joints);
    writeRows(model.members, std::min<int>(model.memberCount, model.members.lastRow()), members);
}

void clearGrid(Grid &grid, std::int16_t maxNodesOrMembers)
{
    grid.beginBatch();
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c)
            grid.setText(r, c, "");
    // A capacity below 1 still leaves one data row to type into.
    grid.setRows(std::max<int>(maxNodesOrMembers, 1) + 1);
    grid.endBatch();
}

int findZeroRows(const Grid &grid, RowList &list)
{
    list.clear();
    for (int r = 1; r < grid.rows(); ++r) {
        bool zero = true;
        for (int c = 1; c < grid.cols() && zero; ++c) {
            const auto value = toFloat32(grid.text(r, c));
            if (value && *value != 0.0f)
                zero = false;
        }
        if (zero)
            list.push_back(r);
    }
    return static_cast<int>(list.size());
}

void compressGrid(EditContext &context, Grid &grid)
{
    RowList list;
    if (findZeroRows(grid, list) < 1) {
        context.messenger.message("No zero rows found", MessageIcon::Information);
        return;
    }
    if (grid.tag() == jointsTag) {
        // A real node at the origin is all zeros yet must stay; the blanked
        // row of a node being deleted goes even when it lies there.
        const int origin = findNodeNear(context.model, 0.0f, 0.0f, context.options.snapRadius);
        if (origin > 0) {
            if (context.hooks.highlightNode)
                context.hooks.highlightNode(origin);
            if (grid.text(origin, 1) != blankCell)
                std::erase(list, origin);
        }
    }
    deleteGridRows(grid, list);
    if (context.hooks.rowsDeleted)
        context.hooks.rowsDeleted(grid, list);
}

void deleteGridRows(Grid &grid, const RowList &list)
{
    const int oldRows = grid.rows();
    std::vector<bool> listed(static_cast<std::size_t>(oldRows), false);
    int k = 0;
    for (const int r : list) {
        if (r >= 1 && r < oldRows && !listed[static_cast<std::size_t>(r)]) {
            listed[static_cast<std::size_t>(r)] = true;
            ++k;
        }
    }
    if (k < 1)
        return;

    std::vector<std::vector<std::string>> kept;
    kept.reserve(static_cast<std::size_t>(oldRows - k));
    for (int r = 1; r < oldRows; ++r) {
        if (listed[static_cast<std::size_t>(r)])
            continue;
        std::vector<std::string> cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells.push_back(grid.text(r, c));
        kept.push_back(std::move(cells));
    }

    grid.beginBatch();
    grid.setRows(oldRows - k);
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t c = 0; c < kept[i].size(); ++c)
            grid.setText(static_cast<int>(i) + 1, static_cast<int>(c) + 1, kept[i][c]);
    if (grid.rows() < 2) {
        // The cursor stays on data cells, so the row number is never edited.
        grid.setRows(2);
        grid.setCurrentCell(1, 1);
        grid.setText(1, 0, "1");
    }
    grid.endBatch();
}

void deleteNode(EditContext &context, int n)
{
    if (n < 1 || n >= context.joints.rows())
        return;
    if (!context.messenger.askYesNo("Are you sure you want to delete node " + intText(n) +
                                    " and all connecting members?")) {
        if (context.hooks.drawNodeNormal)
            context.hooks.drawNodeNormal(n);
        return;
    }
    // Exactly this node's row goes, and exactly its members' rows: other
    // all-zero rows (a node at the origin) are nodes too.
    deleteGridRows(context.joints, RowList{n});
    if (context.hooks.rowsDeleted)
        context.hooks.rowsDeleted(context.joints, RowList{n});

    // The member table still describes the truss before the deletion.
    const TrussModel &model = context.model;
    const auto nodeNumber = static_cast<float>(n);
    const int lastMember = std::min<int>(model.memberCount, model.members.lastRow());
    RowList connected;
    context.members.beginBatch();
    for (int m = 1; m <= lastMember && m < context.members.rows(); ++m) {
        if (model.members(m, MEMBER_NODE_I) == nodeNumber ||
            model.members(m, MEMBER_NODE_J) == nodeNumber) {
            connected.push_back(m);
            continue;
        }
        const auto cellI = toFloat32(context.members.text(m, 1));
        if (!cellI)
            continue;
        if (nodeIndex(*cellI) > n)
            context.members.setText(m, 1, floatText(model.members(m, MEMBER_NODE_I) - 1.0f));
        if (model.members(m, MEMBER_NODE_J) > nodeNumber)
            context.members.setText(m, 2, floatText(model.members(m, MEMBER_NODE_J) - 1.0f));
    }
    deleteGridRows(context.members, connected);
    context.members.endBatch();
    if (context.hooks.rowsDeleted && !connected.empty())
        context.hooks.rowsDeleted(context.members, connected);
    modelChanged(context);
}

void deleteMember(EditContext &context, int m)
{
    if (m < 1 || m >= context.members.rows())
        return;
    if (!context.messenger.askYesNo("Are you sure you want to delete member " + intText(m) + "?")) {
        if (context.hooks.drawMemberNormal)
            context.hooks.drawMemberNormal(m);
        return;
    }
    blankRow(context.members, m);
    compressGrid(context, context.members);
    modelChanged(context);
}

void modelChanged(EditContext &context)
{
    endShownAnalysis(context);
    gridsToModel(context);
    if (context.hooks.redraw)
        context.hooks.redraw();
}

void numericKeyFilter(std::int16_t &keyCode, bool minusAllowed)
{
    constexpr std::int16_t backspace = 8;
    if (keyCode == backspace)
        return;
    const std::string_view allowed = minusAllowed ? "0123456789.-" : "0123456789.";
    if (keyCode <= 0 || keyCode > 127 || allowed.find(static_cast<char>(keyCode)) == allowed.npos)
        keyCode = 0;
}

}  // namespace kelvane
