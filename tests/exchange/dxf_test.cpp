// SPDX-License-Identifier: GPL-3.0-or-later
// DXF in and out: a drawing made here (lines, a polyline, two layers, a
// duplicate, a zero-length line, markers) gives the expected joints and
// members; the export of a model reads back as the same model; and every
// kind of bad file is refused with its reason and line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "exchange/dxfdrawing.h"
#include "exchange/dxfimport.h"
#include "exchange/dxfwrite.h"
#include "files/modelfile.h"
#include "testtrusses.h"

namespace kelvane {
namespace {

// A DXF text of release 12 from the entities' groups.
std::string drawing(const std::string &entities, const std::string &header = "AC1009",
                    int insunits = 4)
{
    std::string text = "999\nmade by a test\n0\nSECTION\n2\nHEADER\n";
    if (!header.empty())
        text += "9\n$ACADVER\n1\n" + header + "\n";
    text += "9\n$INSUNITS\n70\n" + std::to_string(insunits) + "\n0\nENDSEC\n";
    return text + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string line(const std::string &layer, double x1, double y1, double x2, double y2)
{
    std::ostringstream out;
    out.precision(17);
    out << "0\nLINE\n8\n"
        << layer << "\n10\n"
        << x1 << "\n20\n"
        << y1 << "\n30\n0\n11\n"
        << x2 << "\n21\n"
        << y2 << "\n31\n0\n";
    return out.str();
}

std::string point(const std::string &layer, double x, double y)
{
    std::ostringstream out;
    out << "0\nPOINT\n8\n" << layer << "\n10\n" << x << "\n20\n" << y << "\n";
    return out.str();
}

// A roof of 6 m drawn in mm: the bottom chord as a polyline on TRUSS, the
// rafters and the post as lines on TRUSS and WEB, one rafter drawn twice
// (reversed), a zero-length line, a line on an unused layer, a circle, and
// supports (a point and a block with CODE 1) and a load block on their
// layers.
std::string roofDrawing()
{
    return "0\nLWPOLYLINE\n8\nTRUSS\n90\n3\n70\n0\n10\n0\n20\n0\n10\n3000\n20\n0\n10\n6000\n20\n0"
           "\n" +
           line("TRUSS", 0, 0, 3000, 2000) + line("TRUSS", 6000, 0, 3000, 2000) +
           line("WEB", 3000, 2000, 3000.0004, 0) +  // within the tolerance of (3000, 0)
           line("TRUSS", 3000, 2000, 0, 0) +        // the same rafter again
           line("WEB", 1500, 1000, 1500.0002, 1000) + line("NOTES", 0, -500, 6000, -500) +
           "0\nCIRCLE\n8\nWEB\n10\n0\n20\n0\n40\n5\n" + point("SUP", 0, 0) +
           "0\nINSERT\n8\nSUP\n66\n1\n2\nROLLER\n10\n6000\n20\n0\n0\nATTRIB\n8\nSUP\n2\ncode\n1\n1"
           "\n"
           "0\nSEQEND\n8\nSUP\n" +
           "0\nINSERT\n8\nLD\n2\nARROW\n10\n3000\n20\n2000\n" + point("LD", 9000, 0);
}

TEST(DxfImport, RoofGivesItsJointsAndMembers)
{
    const DxfReadResult read = readDxfText(drawing(roofDrawing()));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.drawing.ignored.at("CIRCLE"), 1);
    DxfImportOptions options = defaultDxfOptions(read.drawing);
    EXPECT_EQ(options.metresPerUnit, 0.001);  // $INSUNITS 4
    EXPECT_EQ(options.memberLayers, (std::set<std::string>{"NOTES", "TRUSS", "WEB"}));
    options.memberLayers = {"TRUSS", "WEB"};
    options.supportLayer = "SUP";
    options.loadLayer = "LD";
    options.loadFy = -12.5F;

    const DxfImportResult result = importDxf(read.drawing, options);
    ASSERT_TRUE(result.ok) << result.error;
    const TrussModel &model = result.model;
    ASSERT_EQ(model.nodeCount, 4);
    ASSERT_EQ(model.memberCount, 5);
    const float joints[4][2] = {{0, 0}, {3, 0}, {6, 0}, {3, 2}};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FLOAT_EQ(model.nodes(n, NODE_X), joints[n - 1][0]) << n;
        EXPECT_FLOAT_EQ(model.nodes(n, NODE_Y), joints[n - 1][1]) << n;
    }
    const int ends[5][2] = {{1, 2}, {2, 3}, {1, 4}, {3, 4}, {4, 2}};
    for (int m = 1; m <= 5; ++m) {
        EXPECT_EQ(model.members(m, MEMBER_NODE_I), ends[m - 1][0]) << m;
        EXPECT_EQ(model.members(m, MEMBER_NODE_J), ends[m - 1][1]) << m;
        EXPECT_EQ(model.members(m, MEMBER_E), options.memberE);
        EXPECT_EQ(model.members(m, MEMBER_A), options.memberA);
    }
    EXPECT_EQ(result.duplicates, 1);
    EXPECT_EQ(result.zeroLength, 1);
    EXPECT_EQ(model.nodes(1, NODE_SUPPORT), 3.0F);  // the point: the chosen code
    EXPECT_EQ(model.nodes(3, NODE_SUPPORT), 1.0F);  // the block's CODE
    EXPECT_EQ(model.nodes(4, NODE_FY), -12.5F);
    EXPECT_EQ(result.supports, 2);
    EXPECT_EQ(result.loads, 1);
    ASSERT_EQ(result.notes.size(), 1U);  // the load at (9, 0) stands on no joint
    EXPECT_NE(result.notes[0].find("(9.0, 0.0)"), std::string::npos) << result.notes[0];

    // A tolerance of 0 keeps the post's foot apart from the chord's joint,
    // and the short line becomes a member.
    options.tolerance = 0.0;
    const DxfImportResult exact = importDxf(read.drawing, options);
    EXPECT_EQ(exact.model.nodeCount, 7);
    EXPECT_EQ(exact.model.memberCount, 6);
    EXPECT_EQ(exact.zeroLength, 0);
}

TEST(DxfExport, ReadsBackAsTheSameModel)
{
    std::string error;
    TrussModel model;
    ASSERT_TRUE(loadModelFile(testing::examplePath("roof-truss.kvn"), model, error)) << error;
    model.members(2, MEMBER_PS) = 1.25F;
    model.members(3, MEMBER_E) = 0.1F;
    model.nodes(2, NODE_FX) = 7.071068F;

    std::ostringstream out;
    writeDxf(out, model, nullptr);
    const DxfReadResult read = readDxfText(out.str());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.drawing.version, "AC1009");
    DxfImportOptions options = defaultDxfOptions(read.drawing);
    EXPECT_EQ(options.metresPerUnit, 1.0);
    EXPECT_EQ(options.memberLayers, (std::set<std::string>{dxfMembersLayer}));
    EXPECT_EQ(options.jointLayer, dxfJointsLayer);
    EXPECT_EQ(options.supportLayer, dxfSupportsLayer);
    EXPECT_EQ(options.loadLayer, dxfLoadsLayer);
    const DxfImportResult back = importDxf(read.drawing, options);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.model.nodeCount, model.nodeCount);
    EXPECT_EQ(back.model.memberCount, model.memberCount);
    EXPECT_EQ(back.model.nodes, model.nodes);
    for (int m = 1; m <= model.memberCount; ++m)
        for (int c = MEMBER_NODE_I; c <= MEMBER_PS; ++c)
            EXPECT_EQ(back.model.members(m, c), model.members(m, c)) << m << ' ' << c;
}

TEST(DxfExport, ResultsGoOnTheirOwnLayers)
{
    TrussModel model =
        testing::makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, -10, 1}}, {{1, 2, 200, 1000}});
    model.members(1, MEMBER_FORCE) = -12.5F;
    DxfResultsShown results{{0.0F, 0.0F, 0.0F, 2.0F, -3.0F}, 100.0};
    std::ostringstream out;
    writeDxf(out, model, &results);
    const std::string text = out.str();
    EXPECT_NE(text.find("FORCES\n10\n"), std::string::npos);
    EXPECT_NE(text.find("1\n-12.5 C\n"), std::string::npos);
    const DxfReadResult read = readDxfText(text);
    ASSERT_TRUE(read.ok) << read.error;
    DxfImportOptions options = defaultDxfOptions(read.drawing);
    options.memberLayers = {"DEFLECTED"};
    options.jointLayer.clear();
    const DxfImportResult deflected = importDxf(read.drawing, options);
    ASSERT_TRUE(deflected.ok) << deflected.error;
    // Joint 2 moved by (2, -3) mm, drawn 100 times larger: (0.2, -0.3) m.
    EXPECT_FLOAT_EQ(deflected.model.nodes(2, NODE_X), 4.2F);
    EXPECT_FLOAT_EQ(deflected.model.nodes(2, NODE_Y), -0.3F);
}

struct BadDrawing {
    const char *name;
    std::string text;
    const char *expected;  // a piece of the message
};

TEST(DxfImport, BadFilesAreRefusedWithTheirReason)
{
    const std::string good = line("A", 0, 0, 1, 0);
    const BadDrawing cases[] = {
        {"empty", "", "empty"},
        {"text", "Dear reader,\nthis is a letter.\n",
         "Line 1: \"Dear reader,\" is not a group code"},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "binary DXF"},
        {"no section", "0\nLINE\n0\nEOF\n", "does not begin with a SECTION"},
        {"old version", drawing(good, "AC1006"), "version AC1006"},
        {"unknown version", drawing(good, "AC2099"), "version AC2099"},
        {"cut short", drawing(good).substr(0, drawing(good).size() - 12), "cut short"},
        {"half a group", drawing(good) + "0", "middle of a group"},
        {"text coordinate", drawing("0\nLINE\n8\nA\n10\nabc\n20\n0\n11\n1\n21\n0\n"),
         "Line 26: \"abc\" is not a finite number (LINE at line 21)"},
        {"infinite", drawing("0\nLINE\n8\nA\n10\n1e999\n20\n0\n11\n1\n21\n0\n"), "finite"},
        {"huge property",
         drawing("0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n0\n1001\nKELVANE\n1040\n200\n"
                 "1040\n1e150\n1040\n0\n"),
         "Line 38: \"1e150\" is too large for a member's property (LINE at line 21)"},
        {"no entities", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n", "no ENTITIES"},
    };
    for (const BadDrawing &bad : cases) {
        const DxfReadResult read = readDxfText(bad.text);
        EXPECT_FALSE(read.ok) << bad.name;
        EXPECT_NE(read.error.find(bad.expected), std::string::npos)
            << bad.name << ": " << read.error;
    }
}

TEST(DxfImport, DrawingsBeyondTheModelAreRefused)
{
    const auto refused = [](const std::string &entities, const std::set<std::string> &layers) {
        const DxfReadResult read = readDxfText(drawing(entities, "AC1015", 6));
        EXPECT_TRUE(read.ok) << read.error;
        DxfImportOptions options = defaultDxfOptions(read.drawing);
        options.memberLayers = layers;
        const DxfImportResult result = importDxf(read.drawing, options);
        EXPECT_FALSE(result.ok);
        return result.error;
    };
    EXPECT_EQ(refused(line("A", 0, 0, 1, 0), {"B"}),
              "There are no lines on the chosen layers (B).");
    EXPECT_EQ(refused(line("A", 0, 0, 0, 0) + line("A", 1, 1, 1, 1.0001), {"A"}),
              "No member results: every line on the chosen layers is of zero length within the "
              "merge tolerance.");
    EXPECT_EQ(refused(line("A", 0, 0, 1, 0), {}),
              "Choose at least one layer whose lines become members.");
    EXPECT_NE(refused(line("A", 0, 0, 1, 0) + line("A", 0, 0, 200000, 0), {"A"})
                  .find("Line 37: the line from (0.0, 0.0) to (200000.0, 0.0) m on layer A lies "
                        "beyond the model's range"),
              std::string::npos);
    // 2500 separate lines give 5000 joints, one more than the grids hold.
    std::string many;
    for (int k = 0; k < 2500; ++k)
        many += line("A", k * 10.0, 0, k * 10.0, 1);
    EXPECT_NE(refused(many, {"A"}).find("more than 4999 joints"), std::string::npos);
}

}  // namespace
}  // namespace kelvane
