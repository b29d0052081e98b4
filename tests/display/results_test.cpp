// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/results.h"

#include <gtest/gtest.h>

#include "display/drawing.h"
#include "display/view.h"
#include "recordingsurface.h"

namespace kelvane {
namespace {

using testing::DisplayFixture;
using testing::Drawn;
using testing::makeModel;
using testing::near;

// Results over a fixed view of 50 px to the metre (x -2..14 m, drawing y
// -6..2 m); dofs sized for the model.
struct Results : DisplayFixture {
    Results() { surface.setFrame(-2.0f, -6.0f, 16.0f, 8.0f); }
    void withResults(std::vector<float> disp, std::vector<float> reactions = {})
    {
        const auto dofs = static_cast<std::size_t>(2 * model.nodeCount + 1);
        disp.resize(dofs, 0.0f);
        reactions.resize(dofs, 0.0f);
        arrays.jointDisp = disp;
        arrays.reactions = reactions;
        model.analysisDone = true;
    }
    void redraw()
    {
        auto c = context();
        drawAll(c, &surface, false);
    }
};

TEST(MemberForces, ZeroBarLimitIsOneTenThousandthOfAKilonewton)
{
    enum Mark { Zero, Tension, Compression };
    struct Case {
        float force;
        Mark mark;
        const char *label;
    } cases[] = {
        {0.0001f, Zero, "0.0"},          {-0.0001f, Zero, "0.0"},   {0.00011f, Tension, "0.0"},
        {-0.00011f, Compression, "0.0"}, {12.34f, Tension, "12.3"}, {-5.0f, Compression, "-5.0"},
    };
    for (const Case &c : cases) {
        Results f;
        f.model = makeModel({{0, 0}, {10, 0}}, {{1, 2, c.force}});
        f.withResults({});
        f.state.showForces = true;
        f.redraw();
        const auto blue = f.surface.linesIn(colours::blue);
        std::size_t rings = 0;
        for (const Drawn &d : f.surface.circles())
            rings += (d.pen == colours::blue && near(d.radius, 0.1f) && near(d.x1, 5.0f)) ? 1 : 0;
        if (c.mark == Zero) {
            EXPECT_TRUE(blue.empty()) << c.force;
            EXPECT_EQ(rings, 1u) << c.force;
        } else {
            ASSERT_EQ(blue.size(), 6u) << c.force;
            EXPECT_EQ(rings, 0u);
            // Tension points from the ends to the middle, compression at the ends.
            const float tip = c.mark == Tension ? 3.0f : 1.0f;
            EXPECT_TRUE(near(blue[0].x2, tip)) << c.force;
            EXPECT_TRUE(near(blue[3].x2, 10.0f - tip)) << c.force;
            EXPECT_EQ(blue[0].width, 1);
        }
        // Centred below the member, clear of a zero-bar circle.
        const Drawn *label = f.surface.findText(c.label);
        ASSERT_NE(label, nullptr) << c.force;
        const TextSize size = f.surface.textSize(c.label, false);
        EXPECT_TRUE(near(label->x1 + size.width / 100.0f, 5.0f, 0.01f)) << c.force;
        EXPECT_GE(label->y1, c.mark == Zero ? 0.1f : 0.04f) << c.force;
        EXPECT_EQ(label->pen, colours::black);
        EXPECT_FALSE(label->emphasis);
    }
}

TEST(MemberForces, HeadsScaleWithTheMemberAndTheValueSitsAcrossIt)
{
    // A vertical member 10 m long in tension: heads 6 px long (0.12 m here),
    // their x offsets times 0.9; the value beside the middle, on the right.
    Results f;
    f.model = makeModel({{0, 0}, {0, 10}}, {{1, 2, 5.0f}});
    f.withResults({});
    f.state.showForces = true;
    f.redraw();
    const auto blue = f.surface.linesIn(colours::blue);
    ASSERT_EQ(blue.size(), 6u);
    EXPECT_TRUE(near(blue[0].x1, 0.0f) && near(blue[0].y1, -1.0f));
    EXPECT_TRUE(near(blue[0].x2, 0.0f) && near(blue[0].y2, -3.0f));
    EXPECT_TRUE(near(blue[1].x2, 0.108f) && near(blue[1].y2, -2.88f));
    EXPECT_TRUE(near(blue[2].x2, -0.108f) && near(blue[2].y2, -2.88f));
    EXPECT_TRUE(near(blue[3].y1, -9.0f) && near(blue[3].y2, -7.0f));
    const Drawn *label = f.surface.findText("5.0");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->x1 > 0.05f && label->x1 < 0.1f);
    EXPECT_TRUE(near(label->y1 + f.surface.textSize("5.0", false).height / 100.0f, -5.0f, 0.01f));
}

TEST(MemberForces, AMemberOfNoLengthGetsItsMarkWithoutDividingByZero)
{
    Results f;
    f.model = makeModel({{2, 2}, {2, 2}}, {{1, 2, 3.0f}});
    f.withResults({});
    f.state.showForces = true;
    f.redraw();
    for (const Drawn &d : f.surface.drawn)
        EXPECT_TRUE(std::isfinite(d.x1) && std::isfinite(d.y1) && std::isfinite(d.x2));
    EXPECT_EQ(f.surface.linesIn(colours::blue).size(), 6u);
    // No room beside a member of no length for its value.
    EXPECT_EQ(f.surface.findText("3.0"), nullptr);
    EXPECT_TRUE(f.messenger.recorded.empty());
}

TEST(DeflectedShape, TwoMillimetresAtScaleHundredIsDrawnPointTwoMetresAway)
{
    Results f;
    f.model = makeModel({{1, 1}, {3, 1}}, {{1, 2}});
    f.withResults({0, 2.0f, 0, 0, -1.0f});
    f.state.showDeflected = true;
    f.redraw();
    std::vector<Drawn> red;
    for (const Drawn &d : f.surface.drawn)
        if (d.pen == colours::red)
            red.push_back(d);
    ASSERT_EQ(red.size(), 3u);
    EXPECT_EQ(red[0].kind, Drawn::Circle);
    EXPECT_TRUE(near(red[0].x1, 1.2f) && near(red[0].y1, -1.0f));
    EXPECT_EQ(red[0].fillStyle, FillStyle::Solid);
    EXPECT_EQ(red[0].fill, colours::red);
    EXPECT_TRUE(near(red[1].x1, 3.0f) && near(red[1].y1, -0.9f));
    EXPECT_EQ(red[2].kind, Drawn::Line);
    EXPECT_EQ(red[2].lineStyle, LineStyle::Dashed);
    EXPECT_EQ(red[2].width, 1);
    EXPECT_TRUE(near(red[2].x1, 1.2f) && near(red[2].y2, -0.9f));
}

TEST(DeflectedShape, AnAnimationFrameRedrawsAtItsScaleInTheCurrentView)
{
    Results f;
    f.model = makeModel({{1, 1}});
    f.withResults({0, 2.0f});
    f.state.showDeflected = true;
    f.surface.setFrame(-1, -3, 8, 4);
    auto context = f.context();
    drawAnimationFrame(context, &f.surface, 200.0f);
    EXPECT_FLOAT_EQ(f.state.deflectionScale, 200.0f);
    EXPECT_FLOAT_EQ(f.surface.frameLeft(), -1.0f);
    const auto circles = f.surface.circles();
    ASSERT_FALSE(circles.empty());
    EXPECT_TRUE(near(circles.back().x1, 1.4f));
}

TEST(DeflectedShape, MissingDisplacementsShowTheirMessageAndEndTheAnalysis)
{
    Results f;
    f.model = makeModel({{0, 0}, {1, 0}}, {{1, 2, 1.0f}});
    f.model.analysisDone = true;  // but no displacements were ever computed
    f.arrays.reactions.assign(5, 0.0f);
    f.state.showDeflected = f.state.showForces = f.state.showReactions = true;
    f.redraw();
    ASSERT_EQ(f.messenger.recorded.size(), 1u);
    EXPECT_EQ(f.messenger.recorded[0].text,
              "Drawing error: drawDSD function\n"
              "Cancelling the analysis: please examine the joint results as the structure may be "
              "unstable\n"
              "Error description: Subscript out of range\n"
              "Error number: 9");
    EXPECT_EQ(f.messenger.recorded[0].icon, MessageIcon::Information);
    EXPECT_EQ(f.endAnalysisCalls, 1);
    EXPECT_FALSE(f.state.showDeflected);
    EXPECT_TRUE(f.surface.linesIn(colours::blue).empty());  // later layers follow the end
}

TEST(DeflectedShape, WithoutAnEndAnalysisHookTheLayersAreSwitchedOff)
{
    Results f;
    f.model = makeModel({{0, 0}});
    f.state.showDeflected = f.state.showReactions = true;
    auto context = f.context();
    context.endAnalysis = nullptr;
    EXPECT_FALSE(drawDSD(context, f.arrays.jointDisp, f.surface, 100.0f));
    EXPECT_FALSE(f.state.showDeflected || f.state.showReactions);
}

// A mechanism's mode shape: dofs 2n - 1 and 2n move node n, scaled so that
// the largest movement is a tenth of the model's larger span.
TEST(ModeShape, DashedInItsOwnColourScaledToATenthOfTheSpan)
{
    Results f;
    f.model = makeModel({{0, 0}, {10, 0}, {10, 2}}, {{1, 2}, {2, 3}});
    auto context = f.context();
    // Node 3 sways 0.5 along x, node 2 0.25 along y: the largest, 0.5, draws
    // as 1 m (a tenth of the 10 m span).
    drawModeShape(context, {0, 0, 0, 0, 0.25f, 0.5f, 0}, f.surface);
    std::vector<Drawn> lines, dots;
    for (const Drawn &d : f.surface.drawn)
        (d.kind == Drawn::Line ? lines : dots).push_back(d);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(dots.size(), 3u);
    for (const Drawn &d : f.surface.drawn) {
        EXPECT_EQ(d.pen, modeShapeColour);
        EXPECT_NE(d.pen, colours::red);  // not the deflected shape's colour
    }
    EXPECT_EQ(lines[0].lineStyle, LineStyle::Dashed);
    EXPECT_TRUE(near(lines[0].x2, 10.0f) && near(lines[0].y2, -0.5f));  // node 2 up 0.5 m
    EXPECT_TRUE(near(lines[1].x2, 11.0f) && near(lines[1].y2, -2.0f));  // node 3 across 1 m
    EXPECT_TRUE(near(dots[0].radius, nodeRadiusPixels / 50.0f));        // 2.5 px in this view
}

TEST(ModeShape, NoMovementOrAVectorTooShortDrawsNothing)
{
    const std::vector<std::vector<float>> vectors = {
        {}, {0, 1, 1}, {0, 0, 0, 0, 0}, {0, 1, 0, NAN, 0}};
    for (const auto &vector : vectors) {
        Results f;
        f.model = makeModel({{0, 0}, {1, 0}}, {{1, 2}});
        auto context = f.context();
        drawModeShape(context, vector, f.surface);
        EXPECT_TRUE(f.surface.drawn.empty()) << vector.size();
    }
}

TEST(Reactions, EachSupportCodeShowsItsRestrainedDirections)
{
    struct Case {
        float code;
        bool vertical, horizontal;
    } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {4, false, false}};
    for (const Case &c : cases) {
        Results f;
        f.model = makeModel({{2, 0, 0, 0, c.code}});
        f.withResults({}, {0, 7.0f, -3.0f});
        f.state.showReactions = true;
        f.redraw();
        EXPECT_EQ(f.surface.findText("-3.0") != nullptr, c.vertical) << c.code;
        EXPECT_EQ(f.surface.findText("7.0") != nullptr, c.horizontal) << c.code;
        for (const Drawn &d : f.surface.texts()) {
            EXPECT_EQ(d.pen, colours::green);
            EXPECT_TRUE(d.emphasis);
        }
    }
}

TEST(Reactions, SmallReactionsDrawNothingAndTheyAreDrawnLast)
{
    Results f;
    f.model = makeModel({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 3}}, {{1, 2}});
    f.withResults({0, 1, 1, 1, 1}, {0, 0.005f, 0.009f, 0, 20.0f});
    f.state.showDeflected = f.state.showReactions = true;
    f.redraw();
    const auto green = f.surface.linesIn(colours::green);
    // One arrow, at node 2: 2 m long below the support, 19 px (0.38 m) under
    // the node, pointing up at it.
    ASSERT_EQ(green.size(), 3u);
    EXPECT_TRUE(near(green[0].x1, 4.0f) && near(green[0].y1, 2.38f) && near(green[0].y2, 0.38f));
    EXPECT_EQ(f.surface.drawn.back().pen, colours::green);
    EXPECT_EQ(f.surface.drawn.back().text, "20.0");
}

TEST(Reactions, MissingReactionsAreADrawingErrorAndTheTrussStays)
{
    Results f;
    f.model = makeModel({{0, 0, 0, 0, 1}});
    f.state.showReactions = true;
    f.redraw();
    EXPECT_EQ(
        f.messenger.texts(),
        std::vector<std::string>{"Subscript out of range\nDrawing error: check the input data"});
    EXPECT_EQ(f.surface.circles().size(), 1u);
}

}  // namespace
}  // namespace kelvane
