// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "display/view.h"
#include "recordingsurface.h"

namespace kelvane {
namespace {

using testing::DisplayFixture;
using testing::Drawn;
using testing::makeModel;
using testing::near;

bool lineIs(const Drawn &d, float x1, float y1, float x2, float y2)
{
    return near(d.x1, x1) && near(d.y1, y1) && near(d.x2, x2) && near(d.y2, y2);
}

// A fixture drawing in a fixed view, so extents and fit stay out of the way.
struct Drawing : DisplayFixture {
    void draw()
    {
        state.keepView = true;
        auto c = context();
        drawTruss(c, surface);
    }
};

TEST(Loads, MinusTwentyKnDownAtANodeIsATwoMetreArrowEndingAtIt)
{
    Drawing f;
    f.model = makeModel({{4, 0, 0, -20}});
    f.switches.loads = true;
    f.draw();
    const auto red = f.surface.linesIn(colours::red);
    ASSERT_EQ(red.size(), 3u);
    EXPECT_TRUE(lineIs(red[0], 4, -2, 4, 0));  // model (4, 2) down to the node
    // Both head strokes start at the node and rise 8 px (0.08 m in this view).
    EXPECT_TRUE(lineIs(red[1], 4, 0, 3.96f, -0.08f));
    EXPECT_TRUE(lineIs(red[2], 4, 0, 4.04f, -0.08f));
    EXPECT_EQ(red[0].width, 2);
    // The value beside the arrow's upper end, clear of its head.
    const Drawn *label = f.surface.findText("-20.0");
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->x1, 4.04f);
    EXPECT_LT(label->x1, 4.1f);
    EXPECT_TRUE(label->y1 < -2.0f && label->y1 + 0.13f > -2.0f);
    EXPECT_EQ(label->pen, colours::red);
    EXPECT_TRUE(label->emphasis);
}

TEST(Loads, PositiveXLoadPointsAwayWithItsLabelAboveTheNode)
{
    Drawing f;
    f.model = makeModel({{1, 1, 5, 0}});
    f.switches.loads = true;
    f.draw();
    const auto red = f.surface.linesIn(colours::red);
    ASSERT_EQ(red.size(), 3u);
    EXPECT_TRUE(lineIs(red[0], 1, -1, 1.5f, -1));
    // Centred over the arrow, above its head (8 px to each side of it).
    const Drawn *label = f.surface.findText("5.0");
    ASSERT_NE(label, nullptr);
    const TextSize size = f.surface.textSize("5.0", true);
    EXPECT_TRUE(near(label->x1 + size.width / 200.0f, 1.25f, 0.01f));
    EXPECT_LE(label->y1 + size.height / 100.0f, -1.08f);
}

TEST(Loads, BelowOneHundredthOfAKilonewtonNothingIsDrawn)
{
    struct Case {
        float force;
        bool drawn;
    } cases[] = {{0.005f, false}, {-0.005f, false}, {0.01f, true}, {-0.01f, true}};
    for (const Case &c : cases) {
        Drawing f;
        f.model = makeModel({{0, 0, c.force, c.force}});
        f.switches.loads = true;
        f.draw();
        EXPECT_EQ(f.surface.linesIn(colours::red).size(), c.drawn ? 6u : 0u) << c.force;
        EXPECT_EQ(f.surface.texts().size(), c.drawn ? 2u : 0u) << c.force;
    }
}

TEST(Loads, ALoadsScaleOfZeroIsADrawingError)
{
    Drawing f;
    f.model = makeModel({{0, 0, 0, 10}});
    f.switches.loads = true;
    f.state.loadsScale = 0.0f;
    f.draw();
    EXPECT_EQ(f.messenger.texts(),
              std::vector<std::string>{"Division by zero\nDrawing error: check the input data"});
}

TEST(Supports, EachCodeDrawsItsSymbol)
{
    struct Case {
        float code;
        std::size_t lines, wheels;
        float x1, y1, x2, y2;  // the ground or wall line, drawing coordinates
    } cases[] = {
        {1, 4, 2, -0.12f, 0.144f, 0.12f, 0.144f},
        {2, 4, 2, -0.144f, 0.12f, -0.144f, -0.12f},
        {3, 4, 0, -0.12f, 0.144f, 0.12f, 0.144f},
        {-7, 4, 0, -0.12f, 0.144f, 0.12f, 0.144f},
    };
    for (const Case &c : cases) {
        Drawing f;
        f.model = makeModel({{0, 0, 0, 0, c.code}});
        f.switches.supports = true;
        f.draw();
        const auto green = f.surface.linesIn(colours::green);
        ASSERT_EQ(green.size(), c.lines) << c.code;
        EXPECT_TRUE(lineIs(green.back(), c.x1, c.y1, c.x2, c.y2)) << c.code;
        std::size_t wheels = 0, pins = 0;
        for (const Drawn &d : f.surface.circles()) {
            if (d.pen == colours::green && near(d.radius, 0.03f))
                ++wheels;
            if (d.pen == colours::green && near(d.radius, 0.025f))
                ++pins;
            EXPECT_EQ(d.fillStyle, FillStyle::Transparent);
        }
        EXPECT_EQ(wheels, c.wheels) << c.code;
        EXPECT_EQ(pins, 1u) << c.code;
    }
    Drawing free;
    free.model = makeModel({{0, 0, 0, 0, 0}});
    free.switches.supports = true;
    free.draw();
    EXPECT_TRUE(free.surface.linesIn(colours::green).empty());
}

// Every stroke of each symbol, in model metres about a node away from the
// origin, so that a sign slip in x or y shows.
TEST(Supports, SymbolsSitAtTheirOffsetsFromTheNode)
{
    struct Segment {
        float x1, y1, x2, y2;
    };
    struct Ring {
        float x, y, radius;
    };
    struct Case {
        float code;
        std::vector<Segment> lines;
        std::vector<Ring> circles;
    } cases[] = {
        {3,
         {{0, 0, -0.06f, -0.12f},
          {0, 0, 0.06f, -0.12f},
          {-0.06f, -0.12f, 0.06f, -0.12f},
          {-0.12f, -0.144f, 0.12f, -0.144f}},
         {{0, 0, 0.025f}}},
        {1,
         {{0, 0, -0.03f, -0.06f},
          {0, 0, 0.03f, -0.06f},
          {-0.03f, -0.06f, 0.03f, -0.06f},
          {-0.12f, -0.144f, 0.12f, -0.144f}},
         {{0, 0, 0.025f}, {0.03f, -0.09f, 0.03f}, {-0.03f, -0.09f, 0.03f}}},
        {2,
         {{0, 0, -0.06f, 0.03f},
          {0, 0, -0.06f, -0.03f},
          {-0.06f, -0.03f, -0.06f, 0.03f},
          {-0.144f, -0.12f, -0.144f, 0.12f}},
         {{0, 0, 0.025f}, {-0.09f, -0.03f, 0.03f}, {-0.09f, 0.03f, 0.03f}}},
    };
    const float x = 2.0f, y = 1.0f;
    for (const Case &c : cases) {
        Drawing f;
        f.model = makeModel({{x, y, 0, 0, c.code}});
        f.switches = {false, false, false, true, false};
        f.draw();
        const auto lines = f.surface.linesIn(colours::green);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.code;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const Segment &s = c.lines[k];
            EXPECT_TRUE(lineIs(lines[k], x + s.x1, -(y + s.y1), x + s.x2, -(y + s.y2)))
                << "code " << c.code << " line " << k;
            EXPECT_EQ(lines[k].width, 2);
        }
        std::vector<Drawn> rings;
        for (const Drawn &d : f.surface.circles())
            if (d.pen == colours::green)
                rings.push_back(d);
        ASSERT_EQ(rings.size(), c.circles.size()) << c.code;
        for (std::size_t k = 0; k < rings.size(); ++k) {
            const Ring &r = c.circles[k];
            EXPECT_TRUE(near(rings[k].x1, x + r.x) && near(rings[k].y1, -(y + r.y)) &&
                        near(rings[k].radius, r.radius))
                << "code " << c.code << " circle " << k;
        }
    }
}

// A node number goes into the widest gap between the members at its node:
// right of a node on its own, left of the end of a member going right, above
// the apex of a roof.
TEST(Numbers, NodeNumbersStandAwayFromTheirMembers)
{
    struct Case {
        const char *name;
        std::vector<testing::NodeRowData> nodes;
        std::vector<testing::MemberRowData> members;
        float dx, dy;  // where the label's centre lies from node 2, roughly (px, y down)
    } cases[] = {
        {"alone", {{0, 0}, {2, 0}}, {}, 1, 0},
        {"end of a member", {{4, 0}, {2, 0}}, {{2, 1}}, -1, 0},
        {"apex", {{0, 0}, {2, 1}, {4, 0}}, {{1, 2}, {2, 3}}, 0, -1},
    };
    for (const Case &c : cases) {
        DisplayFixture f;
        f.model = makeModel(c.nodes, c.members);
        f.switches.nodeNumbers = true;
        f.state.keepView = true;
        auto context = f.context();
        drawTruss(context, f.surface);
        const Drawn *two = f.surface.findText(" 2 ");
        ASSERT_NE(two, nullptr) << c.name;
        const TextSize size = f.surface.textSize(" 2 ", true);
        const float cx = (two->x1 - c.nodes[1].x) * 100.0f + size.width / 2.0f;
        const float cy = (two->y1 + c.nodes[1].y) * 100.0f + size.height / 2.0f;
        EXPECT_GT(cx * c.dx + cy * c.dy, 5.0f) << c.name;
        EXPECT_LT(std::fabs(cx * c.dy - cy * c.dx), 1.0f) << c.name;  // on that line
        EXPECT_EQ(two->pen, colours::black);
        EXPECT_TRUE(two->emphasis);
    }
}

TEST(Numbers, MemberNumbersAreRedAtTheMidpointAndThePenReturnsToBlack)
{
    Drawing f;
    f.model = makeModel({{0, 0}, {4, 2}}, {{1, 2}});
    f.switches.memberNumbers = true;
    f.draw();
    // Beside the midpoint (2, 1), on the upper side of the member.
    const Drawn *label = f.surface.findText(" 1 ");
    ASSERT_NE(label, nullptr);
    const TextSize size = f.surface.textSize(" 1 ", true);
    const float cx = label->x1 + size.width / 200.0f, cy = label->y1 + size.height / 200.0f;
    EXPECT_LT(std::hypot(cx - 2.0f, cy + 1.0f), 0.15f);
    EXPECT_LT(cy, -(cx / 2.0f));  // above the member's line, in drawing y
    EXPECT_EQ(label->pen, colours::red);
    EXPECT_TRUE(label->emphasis);
    EXPECT_EQ(f.surface.penColour(), colours::black);
    EXPECT_EQ(f.surface.lineWidth(), 1);
}

TEST(Truss, MembersComeBeforeNodesAndBadNodeNumbersDrawNothing)
{
    Drawing f;
    // Member 1 names node 7 of a two-node model; member 3 a negative node.
    f.model = makeModel({{0, 0}, {3, 0}}, {{1, 7}, {1, 2}, {-2, 1}});
    f.switches.memberNumbers = true;
    f.draw();
    // Labels come last, over everything.
    ASSERT_EQ(f.surface.drawn.size(), 4u);
    EXPECT_EQ(f.surface.drawn[0].kind, Drawn::Line);
    EXPECT_TRUE(lineIs(f.surface.drawn[0], 0, 0, 3, 0));
    EXPECT_EQ(f.surface.drawn[1].kind, Drawn::Circle);
    EXPECT_EQ(f.surface.drawn[2].kind, Drawn::Circle);
    EXPECT_EQ(f.surface.drawn[3].text, " 2 ");
    EXPECT_FLOAT_EQ(f.surface.drawn[1].radius, 0.025f);  // 2.5 px
    EXPECT_EQ(f.surface.drawn[1].width, 2);
    EXPECT_TRUE(f.messenger.recorded.empty());
}

TEST(Truss, AnEmptyModelWithEverythingOnDrawsOnlyTheGrid)
{
    Drawing f;
    f.switches = {true, true, true, true, true};
    f.surface.setFrame(-1.0f, -2.0f, 4.0f, 3.0f);
    f.draw();
    EXPECT_TRUE(f.surface.circles().empty());
    EXPECT_TRUE(f.surface.linesIn(colours::red).empty());
    EXPECT_TRUE(f.surface.linesIn(colours::green).empty());
    EXPECT_FALSE(f.surface.linesIn(colours::grey).empty());
}

TEST(Grid, CoversTheViewWithASpacingToSpareAndLabelsBothAxes)
{
    Drawing f;
    f.switches.grid = true;
    f.surface.setFrame(-1.0f, -2.0f, 4.0f, 3.0f);
    f.draw();
    // A = 2, X1 = 7; B = 3, Y1 = 7 (spacing 1 m).
    const auto grey = f.surface.linesIn(colours::grey);
    ASSERT_EQ(grey.size(), 10u + 11u);
    EXPECT_TRUE(lineIs(grey.front(), -2, -3, -2, 7));
    EXPECT_TRUE(lineIs(grey[9], 7, -3, 7, 7));
    EXPECT_TRUE(lineIs(grey[10], -2, -3, 7, -3));
    for (const Drawn &d : grey) {
        EXPECT_EQ(d.lineStyle, LineStyle::Dashed);
        EXPECT_EQ(d.width, 1);
    }
    const auto axes = f.surface.linesIn(colours::black);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_TRUE(lineIs(axes[0], 0, -3, 0, 7));
    EXPECT_TRUE(lineIs(axes[1], -2, 0, 7, 0));
    EXPECT_EQ(axes[0].lineStyle, LineStyle::Solid);

    // 200 px to the metre across, 133 down: labels 3 px right of their
    // line and 1 px below the axis.
    const Drawn *xLabel = f.surface.findText("-2.0");
    ASSERT_NE(xLabel, nullptr);
    EXPECT_TRUE(near(xLabel->x1, -1.985f) && near(xLabel->y1, 0.0075f));
    // The y labels stand just right of the y axis and show the model y.
    std::vector<std::string> yLabels;
    for (const Drawn &d : f.surface.texts()) {
        if (near(d.x1, 0.015f) && !near(d.y1, 0.0075f)) {
            yLabels.push_back(d.text);
            EXPECT_EQ(d.pen, colours::grey);
            EXPECT_FALSE(d.emphasis);
        }
    }
    // Every line in view is labelled; labels far beyond the view are not drawn.
    ASSERT_FALSE(yLabels.empty());
    EXPECT_EQ(yLabels.front(), "2.0");  // drawing y -2
    for (const char *visible : {"2.0", "1.0", "-1.0"})
        EXPECT_NE(std::find(yLabels.begin(), yLabels.end(), visible), yLabels.end()) << visible;
    EXPECT_NE(f.surface.findText("0.0"), nullptr);
    EXPECT_EQ(f.surface.findText("-7.0"), nullptr);
    EXPECT_EQ(f.surface.lineStyle(), LineStyle::Solid);
}

TEST(Grid, SolidStyleOptionDrawsSolidLines)
{
    Drawing f;
    f.switches.grid = true;
    f.options.gridLineStyle = 0;
    f.surface.setFrame(0.0f, -1.0f, 2.0f, 1.0f);
    f.draw();
    for (const Drawn &d : f.surface.linesIn(colours::grey))
        EXPECT_EQ(d.lineStyle, LineStyle::Solid);
}

TEST(Grid, BadSpacingsEndTheDrawingWithTheirOwnDescription)
{
    struct Case {
        float spacing;
        const char *description;
    } cases[] = {
        {0.0f, "Division by zero"},
        {-1.0f, "Invalid grid spacing"},
        {NAN, "Overflow"},
        {1e-6f, "Too many grid lines: increase the grid spacing"},
    };
    for (const Case &c : cases) {
        Drawing f;
        f.model = makeModel({{0, 0}, {1, 0}}, {{1, 2}});
        f.switches.grid = true;
        f.options.snapSpacingY = c.spacing;
        f.surface.setFrame(-1.0f, -2.0f, 4.0f, 3.0f);
        f.draw();
        ASSERT_EQ(f.messenger.recorded.size(), 1u) << c.spacing;
        EXPECT_EQ(f.messenger.recorded[0].text,
                  std::string(c.description) + "\nDrawing error: check the input data");
        EXPECT_EQ(f.messenger.recorded[0].icon, MessageIcon::Information);
        EXPECT_TRUE(f.surface.circles().empty()) << "nothing is drawn after the failure";
        EXPECT_EQ(f.surface.lineWidth(), 1);
    }
}

TEST(Grid, OnItsOwnAFailureIsReportedNotThrown)
{
    DisplayFixture f;
    f.options.snapSpacingX = 0.0f;
    auto context = f.context();
    EXPECT_FALSE(drawGridReported(context, f.surface));
    EXPECT_EQ(f.messenger.recorded.size(), 1u);
}

TEST(Arrow, HeadFactorScalesOnlyTheXOffsets)
{
    testing::RecordingSurface surface;
    surface.setFrame(-2.0f, -3.0f, 8.0f, 4.0f);  // 100 px to the metre
    drawArrow(0, 0, 2, 0, 100.0f, 0.5f, colours::blue, surface);
    const auto lines = surface.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lineIs(lines[1], 2, 0, 1.5f, 1.0f));
    EXPECT_TRUE(lineIs(lines[2], 2, 0, 1.5f, -1.0f));
    EXPECT_EQ(surface.penColour(), colours::black);  // the arrow leaves the pen alone
}

}  // namespace
}  // namespace kelvane
