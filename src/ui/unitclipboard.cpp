// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unitclipboard.h"

#include "model/gridops.h"
#include "model/numbertext.h"
#include "model/quantities.h"

namespace kelvane {

namespace {

// Each tab-separated cell converted by the quantity of the column it stands
// in, from `firstColumn` on; line breaks and tabs kept as they are.
template <class Convert>
std::string convertCells(const std::string &text, bool members, int firstColumn, Convert convert)
{
    std::string out;
    std::string cell;
    int column = firstColumn;
    const auto flush = [&] {
        const std::optional<Quantity> quantity = dataGridQuantity(members, column);
        out += quantity ? convert(*quantity, cell) : cell;
        cell.clear();
    };
    for (const char c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            flush();
            out += c;
            column = c == '\t' ? column + 1 : firstColumn;
        } else {
            cell += c;
        }
    }
    flush();
    return out;
}

}  // namespace

UnitClipboard::UnitClipboard(Messenger &inner, const Grid &grid, const Units &units)
    : m_inner(inner), m_grid(grid), m_units(units)
{
}

void UnitClipboard::message(const std::string &text, MessageIcon icon, const std::string &title)
{
    m_inner.message(text, icon, title);
}

bool UnitClipboard::askYesNo(const std::string &text, MessageIcon icon, const std::string &title)
{
    return m_inner.askYesNo(text, icon, title);
}

SaveAnswer UnitClipboard::askSaveChanges(const std::string &text, const std::string &title)
{
    return m_inner.askSaveChanges(text, title);
}

std::optional<std::string> UnitClipboard::openFileName(const FileDialogRequest &request)
{
    return m_inner.openFileName(request);
}

std::optional<std::string> UnitClipboard::saveFileName(const FileDialogRequest &request)
{
    return m_inner.saveFileName(request);
}

std::string UnitClipboard::clipboardText()
{
    m_pasted = convertCells(m_inner.clipboardText(), m_grid.tag() == membersTag, 1,
                            [this](Quantity quantity, const std::string &cell) {
                                return cellStored(m_units, quantity, cell);
                            });
    return m_pasted;
}

void UnitClipboard::keepPastedDigits(Grid &grid, int firstRow) const
{
    const bool members = grid.tag() == membersTag;
    int row = firstRow, column = 1;
    std::string cell;
    const auto keep = [&] {
        if (dataGridQuantity(members, column) && column < grid.cols() && toFloat32(cell))
            grid.setText(row, column, cell);
        cell.clear();
    };
    // Only whole lines are pasted: the piece after the last line break is not.
    for (const char c : m_pasted) {
        if (c == '\t') {
            keep();
            ++column;
        } else if (c == '\n') {
            keep();
            ++row;
            column = 1;
        } else if (c != '\r') {
            cell += c;
        }
    }
}

void UnitClipboard::setClipboardText(const std::string &text)
{
    m_inner.setClipboardText(convertCells(text, m_grid.tag() == membersTag, m_grid.selectionLeft(),
                                          [this](Quantity quantity, const std::string &cell) {
                                              return cellShown(m_units, quantity, cell);
                                          }));
}

bool UnitClipboard::launchProgram(const std::string &path)
{
    return m_inner.launchProgram(path);
}

}  // namespace kelvane
