// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/grid.h"

#include <gtest/gtest.h>

#include <string>

#include "gridfixture.h"

namespace kelvane {
namespace {

using testing::makeGrid;

struct Recorder : GridObserver {
    int reshaped = 0;
    int cells = 0;
    int current = 0;
    void gridReshaped(const Grid &) override { ++reshaped; }
    void cellsChanged(const Grid &, int, int, int, int) override { ++cells; }
    void currentCellChanged(const Grid &) override { ++current; }
};

TEST(Grid, SelectionMadeInAnyDirectionIsOneRectangle)
{
    Grid grid = makeGrid("t", {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}, 3);
    grid.setCurrentCell(3, 3);
    grid.setSelectionCorner(2, 2);  // upwards and leftwards
    EXPECT_EQ(grid.selectionTop(), 2);
    EXPECT_EQ(grid.selectionBottom(), 3);
    EXPECT_EQ(grid.selectionLeft(), 2);
    EXPECT_EQ(grid.selectionRight(), 3);
    EXPECT_EQ(grid.selectionText(), "e\tf\nh\ti\n");

    grid.setCurrentCell(1, 2);  // collapses the selection
    EXPECT_EQ(grid.selectionText(), "b\n");
}

TEST(Grid, ReshapingKeepsCellsAndCursorInside)
{
    Grid grid = makeGrid("t", {{"a", "b"}, {"c", "d"}, {"e", "f"}}, 2);
    grid.setCurrentCell(3, 2);
    grid.setSelectionCorner(1, 1);
    grid.setTopRow(3);

    grid.setRows(3);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.rowSel(), 1);
    EXPECT_EQ(grid.topRow(), 2);
    EXPECT_EQ(grid.text(2, 2), "d");

    grid.setCols(4);
    EXPECT_EQ(grid.text(1, 1), "a");
    EXPECT_EQ(grid.text(2, 2), "d");
    EXPECT_EQ(grid.text(2, 3), "");
    grid.setCols(2);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.text(2, 1), "c");

    grid.setRows(5);
    EXPECT_EQ(grid.text(4, 1), "");
    grid.setRows(0);  // never below the heading row
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.row(), 0);
}

TEST(Grid, CellsOutsideReadEmptyAndIgnoreWrites)
{
    Grid grid(3, 3);
    grid.setText(3, 1, "x");
    grid.setText(1, 3, "x");
    grid.setText(-1, 0, "x");
    EXPECT_EQ(grid.text(3, 1), "");
    EXPECT_EQ(grid.text(-1, 0), "");
    EXPECT_FALSE(grid.contains(1, 3));
    EXPECT_TRUE(grid.contains(2, 2));
}

TEST(Grid, ObserversHearChangesAndBatchesReportOnce)
{
    Grid grid(3, 3);
    Recorder recorder;
    grid.addObserver(&recorder);

    grid.setText(1, 1, "5");
    grid.setText(1, 1, "5");  // unchanged text is no change
    grid.setCurrentCell(2, 2);
    EXPECT_EQ(recorder.cells, 1);
    EXPECT_EQ(recorder.current, 1);

    grid.beginBatch();
    grid.beginBatch();
    grid.setText(1, 2, "a");
    grid.setRows(10);
    grid.endBatch();
    EXPECT_EQ(recorder.reshaped, 0);
    grid.endBatch();
    EXPECT_EQ(recorder.reshaped, 1);
    EXPECT_EQ(recorder.cells, 1);

    grid.beginBatch();
    grid.endBatch();  // nothing changed: nothing reported
    EXPECT_EQ(recorder.reshaped, 1);

    grid.removeObserver(&recorder);
    grid.setText(1, 1, "6");
    EXPECT_EQ(recorder.cells, 1);
}

TEST(Grid, CopiesLeaveObserversWithTheirGrid)
{
    Grid watched(3, 3);
    Recorder recorder;
    watched.addObserver(&recorder);

    Grid copy(watched);
    copy.setText(1, 1, "x");
    EXPECT_EQ(recorder.cells, 0);

    Grid source = testing::makeGrid("Joints", {{"7"}});
    watched = source;
    EXPECT_EQ(recorder.reshaped, 1);
    EXPECT_EQ(watched.text(1, 1), "7");
    EXPECT_EQ(watched.tag(), "Joints");
    source.setText(1, 1, "8");
    EXPECT_EQ(recorder.cells, 0);
    watched.setText(1, 1, "9");
    EXPECT_EQ(recorder.cells, 1);
}

// Computed rows are formatted on their first read, one row at a time, and
// then behave as typed rows: writes keep the row's other cells, reshaping
// keeps what was formatted, and a copy reads the same texts.
TEST(Grid, ComputedRowsAreFormattedWhenFirstRead)
{
    Grid grid(2, 3);
    grid.setText(0, 1, "Force");
    Recorder recorder;
    grid.addObserver(&recorder);
    int formatted = 0;
    grid.setComputedRows(1001, [&formatted](int row, int column) {
        ++formatted;
        return std::to_string(row) + ":" + std::to_string(column);
    });
    EXPECT_EQ(recorder.reshaped, 1);
    EXPECT_EQ(formatted, 0);
    EXPECT_EQ(grid.rows(), 1001);
    EXPECT_EQ(grid.text(0, 1), "Force");  // the heading row is kept

    EXPECT_EQ(grid.text(500, 2), "500:2");
    EXPECT_EQ(formatted, 3);  // the whole row, once
    EXPECT_EQ(grid.text(500, 0), "500:0");
    EXPECT_EQ(formatted, 3);

    grid.setText(7, 1, "typed");
    EXPECT_EQ(recorder.cells, 1);
    EXPECT_EQ(grid.text(7, 0), "7:0");
    EXPECT_EQ(grid.text(7, 1), "typed");

    grid.setCurrentCell(2, 1);
    grid.setSelectionCorner(3, 2);
    EXPECT_EQ(grid.selectionText(), "2:1\t2:2\n3:1\t3:2\n");

    Grid copy(grid);
    grid.setRows(10);
    grid.setRows(20);
    EXPECT_EQ(grid.text(9, 1), "9:1");
    EXPECT_EQ(grid.text(15, 1), "");  // a row added later starts empty
    EXPECT_EQ(copy.text(900, 1), "900:1");

    grid.setCols(2);
    EXPECT_EQ(grid.text(8, 1), "8:1");
    grid.clearAll();
    EXPECT_EQ(grid.text(4, 1), "");
    grid.removeObserver(&recorder);
}

}  // namespace
}  // namespace kelvane
