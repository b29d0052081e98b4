// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/view.h"

#include <gtest/gtest.h>

#include <functional>

#include "recordingsurface.h"

namespace kelvane {
namespace {

using testing::DisplayFixture;
using testing::makeModel;
using testing::RecordingSurface;

struct Frame {
    float left, top, width, height;
};

Frame frameOf(const DrawingSurface &surface)
{
    return {surface.frameLeft(), surface.frameTop(), surface.frameWidth(), surface.frameHeight()};
}

void expectFrame(const DrawingSurface &surface, Frame expected)
{
    EXPECT_NEAR(surface.frameLeft(), expected.left, 1e-4);
    EXPECT_NEAR(surface.frameTop(), expected.top, 1e-4);
    EXPECT_NEAR(surface.frameWidth(), expected.width, 1e-4);
    EXPECT_NEAR(surface.frameHeight(), expected.height, 1e-4);
}

TEST(ViewFit, OneNodeOnTheXAxisIsFittedByItsWidth)
{
    DisplayFixture f;  // surface 800 x 400 px
    f.model = makeModel({{5, 0}});
    auto context = f.context();
    drawAll(context, &f.surface, true);
    EXPECT_FLOAT_EQ(f.state.xMin, 0.0f);
    EXPECT_FLOAT_EQ(f.state.xMax, 5.0f);
    EXPECT_FLOAT_EQ(f.state.yMax, 0.0f);
    // The origin to the node's circle (2.5 px and half its 2 px line beyond
    // the node) fills 1/1.4 of the width: 5 m + 3.5 px = 800 / 1.4 px.
    const float metresPerPixel = 5.0f / (800.0f / 1.4f - 3.5f);
    EXPECT_NEAR(f.surface.frameWidth(), 800.0f * metresPerPixel, 1e-3f);
    EXPECT_NEAR(f.surface.frameHeight(), 400.0f * metresPerPixel, 1e-3f);
    EXPECT_NEAR(f.surface.frameLeft() + f.surface.frameWidth() / 2, 2.5f + 1.75f * metresPerPixel,
                1e-3f);
    EXPECT_NEAR(f.surface.frameTop() + f.surface.frameHeight() / 2, 0.0f, 1e-3f);
    EXPECT_FALSE(f.state.keepView);
}

TEST(ViewFit, NegativeNodesKeepTheOriginInView)
{
    DisplayFixture f;
    f.model = makeModel({{-4, -2}, {-1, -3}});
    auto context = f.context();
    drawAll(context, &f.surface, true);
    EXPECT_FLOAT_EQ(f.state.xMax, 0.0f);
    EXPECT_FLOAT_EQ(f.state.yMax, 0.0f);
    EXPECT_FLOAT_EQ(f.state.xMin, -4.0f);
    EXPECT_FLOAT_EQ(f.state.yMin, -3.0f);
    EXPECT_LT(f.surface.frameLeft(), 0.0f);
    EXPECT_GT(f.surface.frameLeft() + f.surface.frameWidth(), 0.0f);
    EXPECT_LT(f.surface.frameTop(), 0.0f);
    EXPECT_GT(f.surface.frameTop() + f.surface.frameHeight(), 0.0f);
}

TEST(ViewFit, AnEmptyModelKeepsTheLastViewAndRedraws)
{
    DisplayFixture f;
    setStartUpView(f.surface);
    const Frame before = frameOf(f.surface);
    auto context = f.context();
    drawAll(context, &f.surface, true);
    expectFrame(f.surface, before);
    EXPECT_EQ(f.surface.clears, 1);
}

TEST(ViewFit, StartUpViewFramesMinusOneToTenByZeroToThree)
{
    RecordingSurface surface(800, 400);
    setStartUpView(surface);
    // Width governs: 11 m x 1.4 = 15.4 m wide about (4.5, 1.5).
    expectFrame(surface, {4.5f - 7.7f, -1.5f - 3.85f, 15.4f, 7.7f});
}

TEST(ViewFit, NullSurfaceDrawsNothing)
{
    DisplayFixture f;
    f.model = makeModel({{5, 0}});
    auto context = f.context();
    drawAll(context, nullptr, true);
    EXPECT_TRUE(f.messenger.recorded.empty());
}

TEST(ViewFit, SurfaceOfZeroSizeIsADrawingError)
{
    DisplayFixture f;
    f.model = makeModel({{5, 0}});
    f.surface.resizeDevice(0, 300);
    auto context = f.context();
    drawAll(context, &f.surface, true);
    ASSERT_EQ(f.messenger.recorded.size(), 1u);
    EXPECT_EQ(f.messenger.recorded[0].text,
              "Division by zero\nDrawing error: check the input data");
    EXPECT_EQ(f.messenger.recorded[0].icon, MessageIcon::Information);
    EXPECT_TRUE(f.surface.circles().empty());  // the drawing ended at the fit
}

TEST(ViewFit, NonFiniteCoordinatesAreADrawingError)
{
    DisplayFixture f;
    f.model = makeModel({{5, 0}, {INFINITY, 1}});
    auto context = f.context();
    drawAll(context, &f.surface, true);
    ASSERT_EQ(f.messenger.texts().size(), 1u);
    EXPECT_EQ(f.messenger.texts()[0], "Overflow\nDrawing error: check the input data");
}

TEST(ZoomWindow, EitherDragDirectionGivesTheSameView)
{
    RecordingSurface forward, backward, fitted;
    ASSERT_TRUE(applyZoomWindow(forward, 1.0f, -2.0f, 3.0f, -1.0f));
    ASSERT_TRUE(applyZoomWindow(backward, 3.0f, -1.0f, 1.0f, -2.0f));
    setView(fitted, 1.0f, 3.0f, 1.0f, 2.0f);  // the box in model y
    expectFrame(forward, frameOf(fitted));
    expectFrame(backward, frameOf(fitted));
}

TEST(ZoomWindow, BoxOfNoWidthOrHeightChangesNothing)
{
    RecordingSurface surface;
    setStartUpView(surface);
    const Frame before = frameOf(surface);
    EXPECT_FALSE(applyZoomWindow(surface, 2.0f, -1.0f, 2.0f, -1.0f));
    EXPECT_FALSE(applyZoomWindow(surface, 2.0f, -1.0f, 5.0f, -1.0f));
    EXPECT_FALSE(applyZoomWindow(surface, 2.0f, -1.0f, 2.0f, -3.0f));
    expectFrame(surface, before);
}

TEST(ZoomOut, ThreeStepsEnlargeByOnePointTwoFiveCubedAboutTheCentre)
{
    DisplayFixture f;
    f.surface.setFrame(-1.0f, -3.0f, 8.0f, 4.0f);  // centre (3, -1)
    auto context = f.context();
    for (int k = 0; k < 3; ++k)
        ZoomOut(context, &f.surface);
    const float factor = 1.25f * 1.25f * 1.25f;
    expectFrame(f.surface,
                {3.0f - 4.0f * factor, -1.0f - 2.0f * factor, 8.0f * factor, 4.0f * factor});
    EXPECT_TRUE(f.state.keepView);
    EXPECT_EQ(f.surface.clears, 3);
}

TEST(Pan, DraggingTwoMetresRightMovesTheLeftEdgeTwoMetresLeft)
{
    RecordingSurface surface;
    surface.setFrame(0.0f, -2.0f, 8.0f, 4.0f);
    panStep(surface, 1.0f, -1.0f, 3.0f, -1.0f);
    expectFrame(surface, {-2.0f, -2.0f, 8.0f, 4.0f});
    // The grabbed point, 1 m from the left edge at the press, is now at
    // the pointer's model x of 1 m again.
    EXPECT_FLOAT_EQ(surface.frameLeft() + 3.0f, 1.0f);
}

// A message box that lets a redraw run while it waits for its OK, as the
// animation timer does on the desktop.
class RedrawingMessenger : public testing::ScriptedMessenger {
public:
    std::function<void()> whileOpen;
    void message(const std::string &text, MessageIcon icon, const std::string &title) override
    {
        ScriptedMessenger::message(text, icon, title);
        if (whileOpen)
            whileOpen();
    }
};

TEST(DrawingErrors, ARedrawWhileTheMessageIsOpenAddsNoSecondMessage)
{
    struct Case {
        const char *name;
        bool grid;            // a grid of spacing 0 fails the truss
        bool deflectedShape;  // missing displacements fail the deflected shape
    } cases[] = {{"truss", true, false}, {"deflected shape", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DisplayFixture f;
        RedrawingMessenger messenger;
        f.model = makeModel({{0, 0}, {4, 0}}, {{1, 2}});
        f.options.snapSpacingX = 0.0f;
        f.state.showDeflected = c.deflectedShape;
        DisplayContext context{f.model,
                               f.options,
                               f.arrays,
                               f.state,
                               ViewSwitches{false, false, false, false, c.grid},
                               messenger,
                               {}};
        int redraws = 0;
        bool ticking = false;  // the ticks of the first box only
        messenger.whileOpen = [&] {
            if (ticking)
                return;
            ticking = true;
            for (int tick = 0; tick < 3; ++tick, ++redraws)
                drawAll(context, &f.surface, false);
            ticking = false;
        };
        drawAll(context, &f.surface, false);
        EXPECT_EQ(redraws, 3);
        EXPECT_EQ(messenger.recorded.size(), 1u);
        // Once it is closed, the next failure is shown again.
        messenger.whileOpen = nullptr;
        f.state.showDeflected = c.deflectedShape;
        drawAll(context, &f.surface, false);
        EXPECT_EQ(messenger.recorded.size(), 2u);
    }
}

TEST(Resize, KeepsTheFrameAndRedrawsInTheCurrentView)
{
    DisplayFixture f;
    f.model = makeModel({{5, 0}});
    f.surface.setFrame(-1.0f, -2.0f, 10.0f, 5.0f);
    auto context = f.context();
    resizeDisplay(context, &f.surface, 300, 600);
    EXPECT_EQ(f.surface.deviceWidth(), 300);
    EXPECT_EQ(f.surface.deviceHeight(), 600);
    expectFrame(f.surface, {-1.0f, -2.0f, 10.0f, 5.0f});
    EXPECT_EQ(f.surface.clears, 1);
}

}  // namespace
}  // namespace kelvane
