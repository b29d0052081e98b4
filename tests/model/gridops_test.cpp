// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/gridops.h"

#include <gtest/gtest.h>

#include "gridfixture.h"
#include "scriptedmessenger.h"

namespace kelvane {
namespace {

using testing::Cells;
using testing::dataCells;
using testing::makeGrid;
using testing::rowNumbers;
using testing::ScriptedMessenger;

std::vector<std::string> headings(const Grid &grid)
{
    std::vector<std::string> row;
    for (int c = 0; c < grid.cols(); ++c)
        row.push_back(grid.text(0, c));
    return row;
}

TEST(InitGrids, BuildsTheFourGrids)
{
    Grid joints = makeGrid("old", {{"9", "9"}});
    Grid members, jointResults, memberResults;
    jointResults.setRows(40);
    jointResults.setText(5, 1, "stale");
    initGrids(joints, members, jointResults, memberResults, 3);

    EXPECT_EQ(joints.tag(), "Joints");
    EXPECT_EQ(members.tag(), "Members");
    EXPECT_EQ(jointResults.tag(), "JointRes");
    EXPECT_EQ(memberResults.tag(), "MemberRes");
    EXPECT_EQ(headings(joints), (std::vector<std::string>{"JOINTS", "x(m)", "y(m)", "ForceX (kN)",
                                                          "ForceY (kN)", "Support"}));
    EXPECT_EQ(headings(members), (std::vector<std::string>{"MEMBERS", "Node i", "Node j",
                                                           "E (kN/mm2)", "A (mm2)", "PS (kN)"}));
    EXPECT_EQ(headings(jointResults),
              (std::vector<std::string>{"JOINTS", "Def x (mm)", "Def y (mm)", "ForceX (kN)",
                                        "ForceY (kN)"}));
    EXPECT_EQ(headings(memberResults), (std::vector<std::string>{"MEMBERS", "Force (kN)", "T or C",
                                                                 "s (N/mm2)", "dL (mm)"}));
    for (Grid *grid : {&joints, &members}) {
        EXPECT_EQ(grid->rows(), 4);
        EXPECT_EQ(rowNumbers(*grid), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(dataCells(*grid), (Cells(3, std::vector<std::string>(5))));
        EXPECT_TRUE(isDataGrid(*grid));
    }
    for (Grid *grid : {&jointResults, &memberResults}) {
        EXPECT_EQ(grid->rows(), 2);
        EXPECT_EQ(grid->cols(), 5);
        EXPECT_EQ(grid->text(1, 0), "");
        EXPECT_FALSE(isDataGrid(*grid));
    }
    EXPECT_EQ(joints.row(), 1);
    EXPECT_EQ(joints.col(), 1);
}

TEST(CheckCellNumber, ReportsNonNumericTextAsZero)
{
    struct Case {
        const char *text;
        float value;
        const char *message;  // nullptr: no message
    };
    const Case cases[] = {
        {" 2.5 ", 2.5f, nullptr},
        {"-1e3", -1000.0f, nullptr},
        {"abc", 0.0f, "Non-numeric entry found: abc.\nEntry (3,2) set to zero"},
        {"", 0.0f, "Non-numeric entry found: .\nEntry (3,2) set to zero"},
        {"1e39", 0.0f, "Non-numeric entry found: 1e39.\nEntry (3,2) set to zero"},
        {"1,5", 0.0f, "Non-numeric entry found: 1,5.\nEntry (3,2) set to zero"},
    };
    for (const auto &c : cases) {
        ScriptedMessenger messenger;
        EXPECT_EQ(checkCellNumber(c.text, 3, 2, messenger), c.value) << c.text;
        if (c.message) {
            ASSERT_EQ(messenger.recorded.size(), 1u) << c.text;
            EXPECT_EQ(messenger.recorded[0].text, c.message);
            EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Warning);
            EXPECT_EQ(messenger.recorded[0].title, "Kelvane");
        } else {
            EXPECT_TRUE(messenger.recorded.empty()) << c.text;
        }
    }
}

TEST(CellEditor, CommitWritesTheFloatTextOfTheCheckedValue)
{
    ScriptedMessenger messenger;
    Grid grid = makeGrid("Joints", {{"1", "2"}, {"3", "4"}});
    commitCellText(grid, 1, 1, "5", messenger);
    commitCellText(grid, 1, 2, "0.50", messenger);
    commitCellText(grid, 2, 1, "abc", messenger);
    commitCellText(grid, 0, 1, "7", messenger);  // headings are not data
    commitCellText(grid, 9, 1, "7", messenger);
    EXPECT_EQ(dataCells(grid), (Cells{{"5", "0.5", "", "", ""}, {"0", "4", "", "", ""}}));
    EXPECT_EQ(grid.text(0, 1), "h1");
    EXPECT_EQ(messenger.texts(),
              (std::vector<std::string>{"Non-numeric entry found: abc.\nEntry (2,1) set to zero"}));
}

TEST(CellEditor, StartTextIsTheCellOrTheTypedCharacter)
{
    Grid grid = makeGrid("Joints", {{"1.5"}});
    EXPECT_EQ(editorStartText(grid, U' '), "1.5");  // double click
    EXPECT_EQ(editorStartText(grid, 8), "1.5");
    EXPECT_EQ(editorStartText(grid, U'5'), "5");
    EXPECT_EQ(editorStartText(grid, U'\u00e9'), "\xc3\xa9");
}

TEST(CellEditor, KeysMoveWithinTheDataCells)
{
    struct Case {
        const char *name;
        int row, col;
        EditorKey key;
        int rowAfter, colAfter, rowsAfter;
    };
    // A grid of rows 1..3 and columns 1..5.
    const Case cases[] = {
        {"EnterMidGrid", 2, 2, EditorKey::Enter, 2, 2, 4},
        {"EnterOnLastRowAppends", 3, 2, EditorKey::Enter, 3, 2, 5},
        {"LeftInColumnOneStays", 2, 1, EditorKey::Left, 2, 1, 4},
        {"Left", 2, 3, EditorKey::Left, 2, 2, 4},
        {"RightInLastColumnStays", 2, 5, EditorKey::Right, 2, 5, 4},
        {"Right", 2, 4, EditorKey::Right, 2, 5, 4},
        {"UpInRowOneStays", 1, 2, EditorKey::Up, 1, 2, 4},
        {"Up", 3, 2, EditorKey::Up, 2, 2, 4},
        {"Down", 1, 2, EditorKey::Down, 2, 2, 4},
        {"DownOnLastRowAppends", 3, 4, EditorKey::Down, 3, 4, 5},
    };
    for (const auto &c : cases) {
        Grid grid = makeGrid("Joints", {{}, {}, {}});
        grid.setCurrentCell(c.row, c.col);
        moveAfterEdit(grid, c.key);
        EXPECT_EQ(grid.row(), c.rowAfter) << c.name;
        EXPECT_EQ(grid.col(), c.colAfter) << c.name;
        EXPECT_EQ(grid.rows(), c.rowsAfter) << c.name;
        EXPECT_EQ(grid.text(grid.rows() - 1, 0), std::to_string(grid.rows() - 1)) << c.name;
    }
}

TEST(GridClipboard, CopyAndCutAnUpwardSelection)
{
    ScriptedMessenger messenger;
    Grid grid = makeGrid("Joints", {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
    grid.setCurrentCell(3, 3);
    grid.setSelectionCorner(1, 2);
    copyGridSelection(grid, messenger);
    EXPECT_EQ(messenger.clipboard, "2\t3\n5\t6\n8\t9\n");

    cutGridSelection(grid, messenger);
    EXPECT_EQ(messenger.clipboard, "2\t3\n5\t6\n8\t9\n");
    EXPECT_EQ(dataCells(grid),
              (Cells{{"1", "", "", "", ""}, {"4", "", "", "", ""}, {"7", "", "", "", ""}}));
    EXPECT_EQ(rowNumbers(grid), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(GridClipboard, DeleteClearsASelectionMadeUpwardsAndLeftwards)
{
    Grid grid = makeGrid("Joints", {{"1", "2"}, {"3", "4"}, {"5", "6"}});
    grid.setCurrentCell(3, 2);
    grid.setSelectionCorner(2, 1);
    clearGridSelection(grid);
    EXPECT_EQ(dataCells(grid),
              (Cells{{"1", "2", "", "", ""}, {"", "", "", "", ""}, {"", "", "", "", ""}}));
}

struct PasteCase {
    const char *name;
    const char *clipboard;
    int currentRow;
    Cells expected;
    std::vector<std::string> numbers;
    std::size_t messages;
};

class Paste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Paste, WritesCheckedCellsFromColumnOne)
{
    const auto &p = GetParam();
    ScriptedMessenger messenger;
    messenger.clipboard = p.clipboard;
    // Three data columns, two data rows, row 2 not yet numbered.
    Grid grid = makeGrid("Joints", {{"a", "b", "c"}, {}}, 3);
    grid.setText(2, 0, "");
    grid.setCurrentCell(p.currentRow, 3);
    pasteIntoGrid(grid, messenger);
    EXPECT_EQ(dataCells(grid), p.expected);
    EXPECT_EQ(rowNumbers(grid), p.numbers);
    EXPECT_EQ(messenger.recorded.size(), p.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Clipboard, Paste,
    ::testing::Values(
        PasteCase{"CarriageReturnLineFeed",
                  "1\t2\r\n3\t4\r\n",
                  1,
                  {{"1", "2", "c"}, {"3", "4", ""}},
                  {"1", "2"},
                  0},
        PasteCase{"LineFeed", "1\t2\n3\t4\n", 1, {{"1", "2", "c"}, {"3", "4", ""}}, {"1", "2"}, 0},
        PasteCase{
            "NoLineBreakPastesNothing", "1\t2", 1, {{"a", "b", "c"}, {"", "", ""}}, {"1", ""}, 0},
        PasteCase{"CarriageReturnsAlonePasteNothing",
                  "1\t2\r3\t4\r",
                  1,
                  {{"a", "b", "c"}, {"", "", ""}},
                  {"1", ""},
                  0},
        PasteCase{"PieceAfterLastBreakIgnored",
                  " 5 \t 0.50\n9\t9",
                  1,
                  {{"5", "0.5", "c"}, {"", "", ""}},
                  {"1", ""},
                  0},
        PasteCase{"SurplusCellsIgnored",
                  "1\t2\t3\t4\t5\n",
                  1,
                  {{"1", "2", "3"}, {"", "", ""}},
                  {"1", ""},
                  0},
        PasteCase{"EmptyAndTextCellsBecomeZero",
                  "\tx\t7\n",
                  1,
                  {{"0", "0", "7"}, {"", "", ""}},
                  {"1", ""},
                  2},
        // s + k = 4 exceeds the 3 rows: the grid grows to s + k + 1 = 5 rows,
        // every one of them numbered.
        PasteCase{"GrowsTheGrid",
                  "1\n2\n3\n",
                  1,
                  {{"1", "b", "c"}, {"2", "", ""}, {"3", "", ""}, {"", "", ""}},
                  {"1", "2", "3", "4"},
                  0},
        // s + k = 3 equals the row count: no growth.
        PasteCase{"FitsExactly", "1\n", 2, {{"a", "b", "c"}, {"1", "", ""}}, {"1", "2"}, 0}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(GridCommands, SelectAllAndAppendRow)
{
    Grid grid = makeGrid("Members", {{}, {}, {}});
    grid.setCurrentCell(3, 4);
    grid.setTopRow(3);
    selectAllGrid(grid);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.rowSel(), 3);
    EXPECT_EQ(grid.colSel(), 5);
    EXPECT_EQ(grid.topRow(), 1);

    appendGridRow(grid);
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.text(4, 0), "4");
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);
}

TEST(GridCommands, CompressAsksFirst)
{
    Grid joints = makeGrid("Joints", {{"1"}, {}});
    Grid members = makeGrid("Members", {{}});
    TrussModel model;
    Options options;
    ScriptedMessenger messenger;
    EditContext context{joints, members, model, options, messenger, {}};

    messenger.answerNo();
    compressGridCommand(context, joints);
    EXPECT_EQ(joints.rows(), 3);
    messenger.answerYes();
    compressGridCommand(context, joints);
    EXPECT_EQ(joints.rows(), 2);
    EXPECT_EQ(
        messenger.texts(),
        (std::vector<std::string>(2, "This will remove any rows with all zero entries. Proceed?")));
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Question);
}

}  // namespace
}  // namespace kelvane
