#include "display/drawing.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(lineIs(red[0], 4, -2, 4, 0)); // model (4, 2) down to the node
    // Both head strokes start at the node and rise 0.5 m.
    EXPECT_TRUE(lineIs(red[1], 4, 0, 3.75f, -0.5f));
    EXPECT_TRUE(lineIs(red[2], 4, 0, 4.25f, -0.5f));
    EXPECT_EQ(red[0].width, 2);
    const Drawn *label = f.surface.findText("-20.0");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(near(label->x1, 4.1f) && near(label->y1, -2.0f));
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
    const Drawn *label = f.surface.findText("5.0");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(near(label->x1, 1.1f) && near(label->y1, -1.2f));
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
        float x1, y1, x2, y2; // the ground or wall line, drawing coordinates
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

TEST(Numbers, NodeNumbersSitAHundredthOfXMaxRightOfTheNode)
{
    struct Case {
        std::vector<testing::NodeRowData> nodes;
        float offset;
    } cases[] = {
        {{{0, 0}, {10, 2}}, 0.1f},
        {{{-2, 0}, {0, 1}}, 0.0f},  // largest x 0
        {{{-5, 0}, {-1, 1}}, 0.0f}, // all negative: xMax is still 0
    };
    for (const Case &c : cases) {
        DisplayFixture f;
        f.model = makeModel(c.nodes);
        f.switches.nodeNumbers = true;
        auto context = f.context();
        drawAll(context, &f.surface, true);
        const Drawn *two = f.surface.findText(" 2 ");
        ASSERT_NE(two, nullptr);
        EXPECT_TRUE(near(two->x1, c.nodes[1].x + c.offset));
        EXPECT_TRUE(near(two->y1, -c.nodes[1].y));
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
    const Drawn *label = f.surface.findText(" 1 ");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(near(label->x1, 2.0f) && near(label->y1, -1.0f));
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
    ASSERT_EQ(f.surface.drawn.size(), 4u);
    EXPECT_EQ(f.surface.drawn[0].kind, Drawn::Line);
    EXPECT_TRUE(lineIs(f.surface.drawn[0], 0, 0, 3, 0));
    EXPECT_EQ(f.surface.drawn[1].text, " 2 ");
    EXPECT_EQ(f.surface.drawn[2].kind, Drawn::Circle);
    EXPECT_EQ(f.surface.drawn[3].kind, Drawn::Circle);
    EXPECT_FLOAT_EQ(f.surface.drawn[2].radius, 0.025f);
    EXPECT_EQ(f.surface.drawn[2].width, 2);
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

    const Drawn *xLabel = f.surface.findText("-2.0");
    ASSERT_NE(xLabel, nullptr);
    EXPECT_TRUE(near(xLabel->x1, -1.95f) && near(xLabel->y1, 0.0f));
    // The y labels stand just right of the y axis and show the model y.
    std::vector<std::string> yLabels;
    for (const Drawn &d : f.surface.texts()) {
        if (near(d.x1, 0.05f) && !near(d.y1, 0.0f)) {
            yLabels.push_back(d.text);
            EXPECT_EQ(d.pen, colours::grey);
            EXPECT_FALSE(d.emphasis);
        }
    }
    ASSERT_FALSE(yLabels.empty());
    EXPECT_EQ(yLabels.front(), "3.0"); // drawing y -3
    EXPECT_EQ(yLabels.back(), "-7.0");
    EXPECT_NE(f.surface.findText("0.0"), nullptr);
    EXPECT_NE(f.surface.findText("-7.0"), nullptr);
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
    drawArrow(0, 0, 2, 0, 1.0f, 0.5f, colours::blue, surface);
    const auto lines = surface.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lineIs(lines[1], 2, 0, 1.5f, 1.0f));
    EXPECT_TRUE(lineIs(lines[2], 2, 0, 1.5f, -1.0f));
    EXPECT_EQ(surface.penColour(), colours::black); // the arrow leaves the pen alone
}

} // namespace
} // namespace kelvane
