// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/history.h"

#include <bit>
#include <set>

namespace kelvane {

namespace {

void putLength(std::string &out, std::size_t length)
{
    do {
        auto byte = static_cast<unsigned char>(length & 0x7f);
        length >>= 7;
        if (length != 0)
            byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (length != 0);
}

std::size_t getLength(const std::string &in, std::size_t &at)
{
    std::size_t length = 0;
    int shift = 0;
    while (at < in.size()) {
        const auto byte = static_cast<unsigned char>(in[at++]);
        length |= static_cast<std::size_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            break;
        shift += 7;
    }
    return length;
}

GridCells packCells(const Grid &grid)
{
    GridCells cells;
    cells.rows = grid.rows();
    cells.cols = grid.cols();
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            const std::string &text = grid.text(r, c);
            putLength(cells.packed, text.size());
            cells.packed += text;
        }
    return cells;
}

// Bit for bit: -0 and 0 differ, a NaN equals itself.
bool sameBits(const FloatTable &a, const FloatTable &b)
{
    if (a.rowCount() != b.rowCount() || a.columnCount() != b.columnCount())
        return false;
    for (int r = 0; r < a.rowCount(); ++r)
        for (int c = 0; c < a.columnCount(); ++c)
            if (std::bit_cast<std::uint32_t>(a(r, c)) != std::bit_cast<std::uint32_t>(b(r, c)))
                return false;
    return true;
}

}  // namespace

bool ModelSnapshot::sameContent(const ModelSnapshot &other) const
{
    const auto same = [](const auto &a, const auto &b) { return a == b || (a && b && *a == *b); };
    return same(joints.cells, other.joints.cells) && same(members.cells, other.members.cells) &&
           tables == other.tables && same(details, other.details) && same(cases, other.cases) &&
           same(supports, other.supports) && units == other.units;
}

GridImage gridImage(const Grid &grid, const GridImage *previous)
{
    GridImage image;
    GridCells cells = packCells(grid);
    if (previous && previous->cells && *previous->cells == cells)
        image.cells = previous->cells;
    else
        image.cells = std::make_shared<const GridCells>(std::move(cells));
    image.row = grid.row();
    image.col = grid.col();
    image.rowSel = grid.rowSel();
    image.colSel = grid.colSel();
    image.topRow = grid.topRow();
    return image;
}

std::shared_ptr<const TablesImage> tablesImage(const TrussModel &model,
                                               const std::shared_ptr<const TablesImage> &previous)
{
    if (previous && previous->nodeCount == model.nodeCount &&
        previous->memberCount == model.memberCount && sameBits(previous->nodes, model.nodes) &&
        sameBits(previous->members, model.members))
        return previous;
    auto image = std::make_shared<TablesImage>();
    image->nodeCount = model.nodeCount;
    image->memberCount = model.memberCount;
    image->nodes = model.nodes;
    image->members = model.members;
    return image;
}

ModelSnapshot takeSnapshot(const Grid &joints, const Grid &members, const TrussModel &model,
                           const ModelSnapshot *previous, bool jointsUnchanged,
                           bool membersUnchanged)
{
    const auto image = [](const Grid &grid, const GridImage *before, bool unchanged) {
        if (unchanged && before && before->cells) {
            GridImage same = *before;
            same.row = grid.row();
            same.col = grid.col();
            same.rowSel = grid.rowSel();
            same.colSel = grid.colSel();
            same.topRow = grid.topRow();
            return same;
        }
        return gridImage(grid, before);
    };
    ModelSnapshot snapshot;
    snapshot.joints = image(joints, previous ? &previous->joints : nullptr, jointsUnchanged);
    snapshot.members = image(members, previous ? &previous->members : nullptr, membersUnchanged);
    snapshot.tables = tablesImage(model, previous ? previous->tables : nullptr);
    return snapshot;
}

void restoreGrid(const GridImage &image, Grid &grid)
{
    if (!image.cells)
        return;
    const GridCells &cells = *image.cells;
    grid.beginBatch();
    grid.setRows(cells.rows);
    grid.setCols(cells.cols);
    std::size_t at = 0;
    for (int r = 0; r < cells.rows; ++r)
        for (int c = 0; c < cells.cols; ++c) {
            const std::size_t length = getLength(cells.packed, at);
            grid.setText(r, c, cells.packed.substr(at, length));
            at += length;
        }
    grid.setCurrentCell(image.row, image.col);
    grid.setSelectionCorner(image.rowSel, image.colSel);
    grid.setTopRow(image.topRow);
    grid.endBatch();
}

void restoreTables(const TablesImage &image, TrussModel &model)
{
    model.nodeCount = image.nodeCount;
    model.memberCount = image.memberCount;
    model.nodes = image.nodes;
    model.members = image.members;
}

void EditHistory::reset(ModelSnapshot state, bool saved)
{
    m_states.clear();
    m_states.push_back(std::move(state));
    m_names.assign(1, std::string());
    m_index = 0;
    m_saved = saved ? 0 : -1;
}

void EditHistory::push(std::string name, ModelSnapshot state)
{
    m_states.resize(m_index + 1);
    m_names.resize(m_index + 1);
    // A saved state that could only be reached by redo is gone for good.
    if (m_saved > static_cast<long>(m_index))
        m_saved = -1;
    m_states.push_back(std::move(state));
    m_names.push_back(std::move(name));
    ++m_index;
    while (m_states.size() > m_depth + 1) {
        m_states.pop_front();
        m_names.pop_front();
        --m_index;
        m_saved = m_saved > 0 ? m_saved - 1 : -1;
    }
}

std::size_t EditHistory::bytes() const
{
    std::set<const void *> seen;
    std::size_t total = 0;
    const auto grid = [&](const GridImage &image) {
        if (image.cells && seen.insert(image.cells.get()).second)
            total += sizeof(GridCells) + image.cells->packed.capacity();
    };
    for (const ModelSnapshot &state : m_states) {
        grid(state.joints);
        grid(state.members);
        if (state.tables && seen.insert(state.tables.get()).second)
            total += sizeof(TablesImage) +
                     sizeof(float) * static_cast<std::size_t>(
                                         state.tables->nodes.rowCount() * nodeColumnCount +
                                         state.tables->members.rowCount() * memberColumnCount);
    }
    return total;
}

std::string EditHistory::undoName() const
{
    return canUndo() ? m_names[m_index] : std::string();
}

std::string EditHistory::redoName() const
{
    return canRedo() ? m_names[m_index + 1] : std::string();
}

const ModelSnapshot &EditHistory::undo()
{
    if (canUndo())
        --m_index;
    return m_states[m_index];
}

const ModelSnapshot &EditHistory::redo()
{
    if (canRedo())
        ++m_index;
    return m_states[m_index];
}

}  // namespace kelvane
