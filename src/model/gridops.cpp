// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/gridops.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "model/memberpairs.h"
#include "model/numbertext.h"
#include "model/quantities.h"

namespace kelvane {

namespace {

// The headings in the model's own units: the grids' text stays in them, and
// the views show each heading in the units the user chose.
void setUp(Grid &grid, const char *tag, int rows, const std::vector<QuantityColumn> &columns)
{
    grid.clearAll();
    grid.setTag(tag);
    grid.setRows(rows);
    grid.setCols(static_cast<int>(columns.size()));
    int c = 0;
    for (const std::string &heading : headingsIn(columns, Units()))
        grid.setText(0, c++, heading);
    grid.setCurrentCell(1, 1);
    grid.setTopRow(1);
}

void numberRows(Grid &grid, int last)
{
    for (int r = 1; r <= last; ++r)
        grid.setText(r, 0, intText(r));
}

std::string trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == text.npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string utf8(char32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace

void initGrids(Grid &joints, Grid &members, Grid &jointResults, Grid &memberResults,
               std::int16_t maxNodesOrMembers)
{
    const int dataRows = std::max<int>(maxNodesOrMembers, 1) + 1;
    for (Grid *grid : {&joints, &members, &jointResults, &memberResults})
        grid->beginBatch();
    setUp(joints, jointsTag, dataRows, jointGridColumns());
    setUp(members, membersTag, dataRows, memberGridColumns());
    setUp(jointResults, jointResultsTag, 2, jointResultColumns());
    setUp(memberResults, memberResultsTag, 2, memberResultColumns());
    numberRows(joints, dataRows - 1);
    numberRows(members, dataRows - 1);
    for (Grid *grid : {&joints, &members, &jointResults, &memberResults})
        grid->endBatch();
}

bool isDataGrid(const Grid &grid)
{
    return grid.tag() == jointsTag || grid.tag() == membersTag;
}

float checkCellNumber(const std::string &text, int row, int column, Messenger &messenger)
{
    if (const auto value = toFloat32(text))
        return *value;
    messenger.message("Non-numeric entry found: " + text + ".\nEntry (" + intText(row) + "," +
                          intText(column) + ") set to zero",
                      MessageIcon::Warning);
    return 0.0f;
}

void commitCellText(Grid &grid, int row, int column, const std::string &text, Messenger &messenger)
{
    if (row < 1 || column < 1 || !grid.contains(row, column))
        return;
    const float value = checkCellNumber(text, row, column, messenger);
    // A node number that would make this row a second member between two
    // nodes already joined leaves the cell as it was.
    if (grid.tag() == membersTag && (column == 1 || column == 2) && grid.cols() > 2) {
        const int other = column == 1 ? 2 : 1;
        const std::optional<float> otherValue = toFloat32(grid.text(row, other));
        if (otherValue && std::fabs(value) <= 32767.0f && std::fabs(*otherValue) <= 32767.0f) {
            const auto mine = static_cast<int>(roundHalfEven(value));
            const auto theirs = static_cast<int>(roundHalfEven(*otherValue));
            const int i = column == 1 ? mine : theirs, j = column == 1 ? theirs : mine;
            if (const int existing = gridMemberBetween(grid, i, j, row)) {
                messenger.message(duplicateMemberText(i, j, existing) + "\nEntry (" + intText(row) +
                                      "," + intText(column) + ") is left as it was.",
                                  MessageIcon::Warning);
                return;
            }
        }
    }
    grid.setText(row, column, floatText(value));
}

std::string editorStartText(const Grid &grid, char32_t keyCode)
{
    if (keyCode <= 32)
        return grid.text(grid.row(), grid.col());
    return utf8(keyCode);
}

void moveAfterEdit(Grid &grid, EditorKey key)
{
    const int lastRow = grid.rows() - 1;
    const int lastCol = grid.cols() - 1;
    switch (key) {
    case EditorKey::Enter:
        if (grid.row() == lastRow)
            appendGridRow(grid);
        break;
    case EditorKey::Left:
        if (grid.col() >= 2)
            grid.setCurrentCell(grid.row(), grid.col() - 1);
        break;
    case EditorKey::Right:
        if (grid.col() < lastCol)
            grid.setCurrentCell(grid.row(), grid.col() + 1);
        break;
    case EditorKey::Up:
        if (grid.row() > 1)
            grid.setCurrentCell(grid.row() - 1, grid.col());
        break;
    case EditorKey::Down:
        if (grid.row() == lastRow)
            appendGridRow(grid);
        else
            grid.setCurrentCell(grid.row() + 1, grid.col());
        break;
    }
}

void appendGridRow(Grid &grid)
{
    const int row = grid.row();
    const int col = grid.col();
    grid.beginBatch();
    grid.setRows(grid.rows() + 1);
    grid.setText(grid.rows() - 1, 0, intText(grid.rows() - 1));
    grid.setCurrentCell(row, col);
    grid.endBatch();
}

void copyGridSelection(const Grid &grid, Messenger &messenger)
{
    messenger.setClipboardText(grid.selectionText());
}

void clearGridSelection(Grid &grid)
{
    grid.beginBatch();
    for (int r = grid.selectionTop(); r <= grid.selectionBottom(); ++r)
        for (int c = grid.selectionLeft(); c <= grid.selectionRight(); ++c)
            grid.setText(r, c, "");
    grid.endBatch();
}

void cutGridSelection(Grid &grid, Messenger &messenger)
{
    copyGridSelection(grid, messenger);
    clearGridSelection(grid);
}

void pasteIntoGrid(Grid &grid, Messenger &messenger)
{
    const std::string text = messenger.clipboardText();
    std::vector<std::string_view> lines;
    const std::string_view all(text);
    std::size_t start = 0;
    for (std::size_t end = all.find('\n'); end != all.npos; end = all.find('\n', start)) {
        auto line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty())
        return;

    // Heading row 0 is never a paste target.
    const int s = std::max(grid.row(), 1);
    const int k = static_cast<int>(lines.size());
    grid.beginBatch();
    if (s + k > grid.rows()) {
        // The grid grows one row past the pasted block; every row it gains is
        // numbered, so none is left without its node or member number.
        const int oldRows = grid.rows();
        grid.setRows(s + k + 1);
        for (int row = oldRows; row < grid.rows(); ++row)
            grid.setText(row, 0, intText(row));
    }
    for (int i = 0; i < k; ++i) {
        const int row = s + i;
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        std::size_t cellStart = 0;
        for (int column = 1;; ++column) {
            const auto tab = line.find('\t', cellStart);
            const auto cell =
                line.substr(cellStart, tab == line.npos ? line.npos : tab - cellStart);
            if (column < grid.cols()) {
                const float value = checkCellNumber(trimBlanks(cell), row, column, messenger);
                grid.setText(row, column, floatText(value));
            }
            if (tab == line.npos)
                break;
            cellStart = tab + 1;
        }
        grid.setText(row, 0, intText(row));
    }
    grid.endBatch();
}

void selectAllGrid(Grid &grid)
{
    grid.beginBatch();
    grid.setCurrentCell(1, 1);
    grid.setSelectionCorner(grid.rows() - 1, grid.cols() - 1);
    grid.setTopRow(1);
    grid.endBatch();
}

void compressGridCommand(EditContext &context, Grid &grid)
{
    if (context.messenger.askYesNo("This will remove any rows with all zero entries. Proceed?"))
        compressGrid(context, grid);
}

}  // namespace kelvane
