// SPDX-License-Identifier: GPL-3.0-or-later
// Paste into a data grid, then the grids to the model and back: every pasted
// cell holds a number, every row keeps its number, and a second trip through
// the model changes nothing and reports nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "model/editing.h"
#include "model/gridops.h"
#include "model/numbertext.h"

using namespace kelvane;

namespace {

void checkRowNumbers(const Grid &grid)
{
    for (int r = 1; r < grid.rows(); ++r)
        FUZZ_CHECK(grid.text(r, 0) == intText(r));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks the grid, the current row and column.
    if (size < 1 || size > 20000)
        return 0;
    Grid joints, members, jointResults, memberResults;
    initGrids(joints, members, jointResults, memberResults, 20);
    Grid &grid = (data[0] & 1) != 0 ? members : joints;
    const int row = 1 + (data[0] >> 1) % 24;
    const int column = 1 + (data[0] >> 1) % 5;
    grid.setCurrentCell(std::min(row, grid.rows() - 1), column);
    const int rowsBefore = grid.rows();

    fuzz::RecordingMessenger messenger;
    messenger.setClipboardText(std::string(reinterpret_cast<const char *>(data) + 1, size - 1));
    pasteIntoGrid(grid, messenger);

    FUZZ_CHECK(grid.rows() >= rowsBefore);
    checkRowNumbers(grid);
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c)
            FUZZ_CHECK(grid.text(r, c).empty() || toFloat32(grid.text(r, c)).has_value());

    TrussModel model;
    gridsToModel(joints, members, model, messenger);
    modelToGrids(model, joints, members);
    checkRowNumbers(joints);
    checkRowNumbers(members);
    TrussModel again;
    messenger.texts.clear();
    gridsToModel(joints, members, again, messenger);
    FUZZ_CHECK(messenger.texts.empty());
    FUZZ_CHECK(fuzz::sameModel(model, again));
    return 0;
}
