// SPDX-License-Identifier: GPL-3.0-or-later
// Joints and members from spreadsheet tables: headings map the columns and
// their units, unreadable rows are listed by line and left out, and the
// tables Kelvane itself writes read back as the same model.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "exchange/csvimport.h"
#include "exchange/modeltables.h"
#include "exchange/tableformats.h"
#include "files/modelfile.h"
#include "testtrusses.h"

namespace kelvane {
namespace {

// These tests drive a table through the whole import: splitDelimited cuts the text into cells,
// guessMapping assigns fields and unit factors to the columns, readJointRows or readMemberRows
// turns rows into values plus a list of problems, and csvModel builds the model. The flag given to
// guessMapping is false for a joint table and true for a member table. Joints come first, because
// readMemberRows needs their count to check the member ends. A bad row is reported beside the good
// ones, while csvModel refuses the import as a whole. The tests share no state.
TEST(CsvImport, HeadingMissingCellAndTextCell)
{
    // A title line above the headings, x in mm, a row with its load missing
    // (read as 0), a row with a text where y belongs, a row missing x, and a
    // blank line.
    const std::string joints = "Roof truss, joints\n"
                               "Joint;x (mm);y (mm);Fy (kN);Support code\n"
                               "1;0;0;;3\n"
                               "2;3000;2000;-10;0\n"
                               "3;6000;zero;0;1\n"
                               "\n"
                               "4;;0;0;0\n"
                               "5;6000;0;0;1\n";
    const CsvTable table = splitDelimited(joints);
    // The title holds a comma and no semicolon, so the first line alone would suggest the wrong
    // delimiter.
    EXPECT_EQ(table.delimiter, ';');
    // The title line names no field: the headings are on line 2.
    const CsvMapping mapping = guessMapping(table, false);
    EXPECT_EQ(mapping.headingLine, 2);
    ASSERT_EQ(mapping.columns.size(), 5U);
    // The joint numbers in the table are not used: a joint's number is its place among the rows
    // read.
    EXPECT_EQ(mapping.columns[0].field, CsvField::Ignore);
    EXPECT_EQ(mapping.columns[1].field, CsvField::X);
    EXPECT_EQ(mapping.columns[1].factor, 0.001);
    EXPECT_EQ(mapping.columns[3].field, CsvField::Fy);
    EXPECT_EQ(mapping.columns[4].field, CsvField::Support);

    const CsvRows rows = readJointRows(table, mapping);
    ASSERT_EQ(rows.values.size(), 3U);
    EXPECT_EQ(rows.lines, (std::vector<int>{3, 4, 8}));
    // The order is x, y, Fx, Fy, support. The table has no Fx column, so that value is 0 as well.
    EXPECT_EQ(rows.values[0], (std::vector<float>{0, 0, 0, 0, 3}));
    EXPECT_EQ(rows.values[1], (std::vector<float>{3, 2, 0, -10, 0}));
    ASSERT_EQ(rows.problems.size(), 2U);
    EXPECT_EQ(problemText(rows.problems[0]), "Line 5: y \"zero\" is not a number.");
    EXPECT_EQ(problemText(rows.problems[1]), "Line 7: x is missing.");

    // With members, the unreadable joint rows would shift the numbering.
    const CsvTable members = splitDelimited("1,2\n2,3\n");
    const CsvRows memberRows = readMemberRows(members, guessMapping(members, true), 3);
    EXPECT_EQ(memberRows.values.size(), 2U);
    const CsvImportResult refused = csvModel(rows, memberRows);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "The joint rows at line 5, 7 could not be read, so the members "
                             "would join the wrong joints.");
    // Joints alone are taken as far as they could be read.
    const CsvImportResult jointsOnly = csvModel(rows, {});
    ASSERT_TRUE(jointsOnly.ok) << jointsOnly.error;
    EXPECT_EQ(jointsOnly.model.nodeCount, 3);
}

TEST(CsvImport, MemberRowsNameExistingJoints)
{
    const CsvTable table = splitDelimited("i\tj\tE (GPa)\tA (cm2)\n"
                                          "1\t2\t210\t12.5\n"
                                          "2\t4\t210\t12.5\n"
                                          "2\t2.5\t210\t12.5\n"
                                          "3\t3\t\t\n"
                                          "\"3\"\t\"1\"\t\"x\"\t1\n"
                                          "3\t1\n");
    EXPECT_EQ(table.delimiter, '\t');
    const CsvMapping mapping = guessMapping(table, true);
    EXPECT_EQ(mapping.columns[2].field, CsvField::E);
    EXPECT_EQ(mapping.columns[3].factor, 100.0);
    const CsvRows rows = readMemberRows(table, mapping, 3);
    ASSERT_EQ(rows.values.size(), 2U);
    // A is kept in mm2: 12.5 cm2 times 100 gives 1250.
    EXPECT_EQ(rows.values[0], (std::vector<float>{1, 2, 210, 1250, 0}));
    // The last row stops after its two ends, and the absent cells read as 0 just like empty ones.
    EXPECT_EQ(rows.values[1], (std::vector<float>{3, 1, 0, 0, 0}));
    std::vector<std::string> texts;
    for (const CsvProblem &problem : rows.problems)
        texts.push_back(problemText(problem));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Line 3: node j 4 is not a joint (there are 3).",
                         "Line 4: node j 2.5 is not a whole number.",
                         "Line 5: node i and node j are the same joint.",
                         "Line 6: E \"x\" is not a number.",
                     }));
}

TEST(CsvImport, KelvanesOwnTablesReadBack)
{
    std::string error;
    TrussModel model;
    ASSERT_TRUE(loadModelFile(testing::examplePath("pratt-girder.kvn"), model, error)) << error;
    std::ostringstream joints, members;
    writeCsv(joints, jointsTable(model));
    writeCsv(members, membersTable(model));
    const CsvTable jointTable = splitDelimited(joints.str());
    const CsvTable memberTable = splitDelimited(members.str());
    const CsvRows jointRows = readJointRows(jointTable, guessMapping(jointTable, false));
    const CsvRows memberRows =
        readMemberRows(memberTable, guessMapping(memberTable, true), model.nodeCount);
    EXPECT_TRUE(jointRows.problems.empty());
    EXPECT_TRUE(memberRows.problems.empty());
    const CsvImportResult back = csvModel(jointRows, memberRows);
    ASSERT_TRUE(back.ok) << back.error;
    // The comparison is exact, so the written text must carry enough digits to restore each float.
    EXPECT_EQ(back.model.nodes, model.nodes);
    for (int m = 1; m <= model.memberCount; ++m)
        for (int c = MEMBER_NODE_I; c <= MEMBER_PS; ++c)
            EXPECT_EQ(back.model.members(m, c), model.members(m, c)) << m << ' ' << c;
}

TEST(CsvImport, ValuesBeyondTheModelAreRefused)
{
    // 1e30 still fits a float, so it is the range check that must catch it, not a failed
    // conversion.
    const CsvTable table = splitDelimited("x,y\n0,0\n200,0\n1e30,0\n");
    const CsvRows rows = readJointRows(table, guessMapping(table, false));
    ASSERT_EQ(rows.problems.size(), 1U);
    EXPECT_EQ(problemText(rows.problems[0]),
              "Line 4: x 1e30 lies beyond the model's range (-100000 m to 100000 m).");
    std::string many = "x,y\n";
    for (int k = 0; k < 5000; ++k)
        many += std::to_string(k) + ",0\n";
    const CsvTable large = splitDelimited(many);
    const CsvImportResult result = csvModel(readJointRows(large, guessMapping(large, false)), {});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error,
              "Line 5001: the table gives more than 4999 joints, more than the grids can hold.");
}

}  // namespace
}  // namespace kelvane
