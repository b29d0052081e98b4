// SPDX-License-Identifier: GPL-3.0-or-later
// What the display draws, measured in pixels: labels never pile up, symbols
// keep their size whatever the model or the zoom, and Zoom Extents shows
// everything drawn, arrows and labels included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/calcs.h"
#include "display/drawing.h"
#include "display/labels.h"
#include "display/view.h"
#include "files/modelfile.h"
#include "model/numbertext.h"
#include "recordingsurface.h"
#include "testtrusses.h"

namespace kelvane {
namespace {

using testing::DisplayFixture;
using testing::Drawn;
using testing::makeModel;

// Every layer on after an analysis, fitted to a 900 x 500 px surface.
struct Analysed : DisplayFixture {
    explicit Analysed(TrussModel truss, bool grid = true)
    {
        model = std::move(truss);
        AnalysisContext analysis{model, {}};
        analysed = analyseTruss(analysis, arrays);
        showMessages(messenger, analysis);
        state.showDeflected = state.showForces = state.showReactions = analysed;
        switches = {true, true, true, true, grid};
        surface.resizeDevice(900, 500);
        auto c = context();
        drawAll(c, &surface, true);
    }
    bool analysed = false;
};

TrussModel fromFile(const char *file)
{
    TrussModel model;
    std::string error;
    EXPECT_TRUE(loadModelFile(testing::examplePath(file), model, error)) << file << ": " << error;
    return model;
}

// A portal on two pinned supports that carry loads of their own in both
// directions, so that loads and reactions meet at the same joints.
TrussModel coincident()
{
    TrussModel model =
        makeModel({{0, 0, 5, -8, 3}, {0, 3, 10, 0}, {4, 3, 0, -20}, {4, 0, -5, -8, 3}},
                  {{1, 2}, {2, 3}, {3, 4}, {1, 3}});
    for (int m = 1; m <= model.memberCount; ++m) {
        model.members(m, MEMBER_E) = 200.0f;
        model.members(m, MEMBER_A) = 1000.0f;
    }
    return model;
}

struct Case {
    const char *name;
    TrussModel (*model)();
    std::size_t atLeast;  // labels expected on the picture
};

const Case cases[] = {
    {"roof truss", [] { return fromFile("roof-truss.kvn"); }, 40},
    {"200-joint girder", [] { return fromFile("pratt-girder.kvn"); }, 4},
    {"loads and reactions at one joint", coincident, 15},
};

TEST(Placement, NoTwoLabelBoxesOverlap)
{
    for (const Case &c : cases) {
        Analysed f(c.model());
        ASSERT_TRUE(f.analysed) << c.name;
        EXPECT_EQ(testing::overlappingTexts(f.surface), "") << c.name;
        EXPECT_GE(f.surface.texts().size(), c.atLeast) << c.name;
        EXPECT_TRUE(f.messenger.recorded.empty()) << c.name;
    }
}

TEST(Placement, LoadsAndReactionsAtOneJointAllShowTheirValues)
{
    Analysed f(coincident());
    for (const char *value : {"5.0", "-8.0", "10.0", "-20.0", "-5.0"})
        EXPECT_NE(f.surface.findText(value), nullptr) << value;
    // Reactions lie below and left of the supports, the loads above and right.
    for (const Drawn &d : f.surface.linesIn(colours::green)) {
        if (std::fabs(d.x1 - d.x2) < 1e-6f && std::fabs(d.x1) < 1e-6f) {
            EXPECT_GT(std::min(d.y1, d.y2), 0.0f);
        }
    }
}

TEST(Placement, ZoomExtentsShowsEveryArrowAndLabel)
{
    for (const Case &c : cases) {
        Analysed f(c.model(), false);
        const PixelMap map(f.surface);
        const auto inView = [&](float x, float y) {
            const float px = map.toPixelX(x), py = map.toPixelY(y);
            return px >= 0.0f && py >= 0.0f && px <= 900.0f && py <= 500.0f;
        };
        for (const Drawn &d : f.surface.drawn) {
            // The deflected shape (red) is not part of the fit.
            const bool deflected = d.pen == colours::red && (d.lineStyle == LineStyle::Dashed ||
                                                             d.fillStyle == FillStyle::Solid);
            if (d.kind == Drawn::Line && !deflected) {
                EXPECT_TRUE(inView(d.x1, d.y1) && inView(d.x2, d.y2)) << c.name;
            }
            if (d.kind == Drawn::Circle && !deflected) {
                EXPECT_TRUE(inView(d.x1 - d.radius, d.y1 - d.radius) &&
                            inView(d.x1 + d.radius, d.y1 + d.radius))
                    << c.name;
            }
        }
        for (const PixelBox &box : testing::textBoxes(f.surface))
            EXPECT_TRUE(box.left >= 0.0f && box.top >= 0.0f && box.right <= 900.0f &&
                        box.bottom <= 500.0f)
                << c.name;
    }
}

// Sizes on the screen of one node's symbols: its circle, a pinned support's
// ground line, a load's arrowhead stroke and a zero bar's circle, px.
struct Sizes {
    float node, ground, head, zeroBar;
};

Sizes measure(float modelScale, float zoom)
{
    DisplayFixture f;
    const float s = modelScale;
    f.model = makeModel({{0, 0, 0, -10, 3}, {4 * s, 0}}, {{1, 2, 0.0f}});
    f.arrays.reactions.assign(5, 0.0f);
    f.state.showForces = true;
    f.switches = {false, false, true, true, false};
    // A view 8 m wide at zoom 1, about the model's middle.
    const float width = 8.0f * s / zoom;
    f.surface.setFrame(2.0f * s - width / 2.0f, -width / 4.0f, width, width / 2.0f);
    auto c = f.context();
    drawAll(c, &f.surface, false);
    const PixelMap map(f.surface);
    const float pixels = 1.0f / map.unitsPerPixelX();
    Sizes sizes{};
    for (const Drawn &d : f.surface.drawn) {
        if (d.kind == Drawn::Circle && d.pen == colours::black)
            sizes.node = d.radius * pixels;
        if (d.kind == Drawn::Circle && d.pen == colours::blue)
            sizes.zeroBar = d.radius * pixels;
    }
    const auto green = f.surface.linesIn(colours::green);
    const auto red = f.surface.linesIn(colours::red);
    EXPECT_FALSE(green.empty() || red.size() < 2);
    if (!green.empty())
        sizes.ground = std::fabs(green.back().x2 - green.back().x1) * pixels;
    if (red.size() >= 2)
        sizes.head = std::hypot(red[1].x2 - red[1].x1, red[1].y2 - red[1].y1) * pixels;
    return sizes;
}

TEST(Placement, SymbolsKeepTheirPixelSizeWhateverTheModelOrZoom)
{
    const Sizes base = measure(1.0f, 1.0f);
    EXPECT_NEAR(base.node, nodeRadiusPixels, 1e-3f);
    EXPECT_NEAR(base.zeroBar, zeroBarRadiusPixels, 1e-3f);
    EXPECT_NEAR(base.ground, 24.0f, 1e-3f);  // 0.24 m of the design at 100 px/m
    EXPECT_GT(base.head, 0.0f);
    for (const auto &[scale, zoom] : {std::pair{1.0f, 4.0f}, {10.0f, 1.0f}, {10.0f, 0.5f}}) {
        const Sizes other = measure(scale, zoom);
        EXPECT_NEAR(other.node, base.node, 1e-3f) << scale << " " << zoom;
        EXPECT_NEAR(other.zeroBar, base.zeroBar, 1e-3f) << scale << " " << zoom;
        EXPECT_NEAR(other.ground, base.ground, 1e-3f) << scale << " " << zoom;
        EXPECT_NEAR(other.head, base.head, 1e-3f) << scale << " " << zoom;
    }
}

// The members a label is read as belonging to: a red number names one, a
// black value every member with that force; none for any other label.
std::vector<int> ownersOf(const TrussModel &model, const Drawn &d)
{
    std::vector<int> owners;
    for (int m = 1; m <= model.memberCount; ++m) {
        const bool number =
            d.pen == colours::red && d.emphasis && d.text == " " + std::to_string(m) + " ";
        const bool force = d.pen == colours::black && !d.emphasis &&
                           d.text == formatPicture(model.members(m, MEMBER_FORCE), "#0.0");
        if (number || force)
            owners.push_back(m);
    }
    return owners;
}

// The first member label that stands as near another member as its own.
std::string strayMemberLabel(const DisplayFixture &f)
{
    const PixelMap map(f.surface);
    const std::vector<Drawn> texts = f.surface.texts();
    const std::vector<PixelBox> boxes = testing::textBoxes(f.surface);
    const TrussModel &model = f.model;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::vector<int> owners = ownersOf(model, texts[k]);
        if (owners.empty())
            continue;
        float own = 1e9f, other = 1e9f;
        int nearestOther = 0;
        for (int m = 1; m <= model.memberCount; ++m) {
            const auto i = static_cast<int>(model.members(m, MEMBER_NODE_I));
            const auto j = static_cast<int>(model.members(m, MEMBER_NODE_J));
            const PixelPoint a{map.toPixelX(model.nodes(i, NODE_X)),
                               map.toPixelY(-model.nodes(i, NODE_Y))};
            const PixelPoint b{map.toPixelX(model.nodes(j, NODE_X)),
                               map.toPixelY(-model.nodes(j, NODE_Y))};
            const float distance = boxSegmentDistance(boxes[k], a, b);
            if (std::find(owners.begin(), owners.end(), m) != owners.end()) {
                own = std::min(own, distance);
            } else if (distance < other) {
                other = distance;
                nearestOther = m;
            }
        }
        if (!(own < other))
            return "'" + texts[k].text + "' by member " + std::to_string(nearestOther);
    }
    return "";
}

// A member's number and force stand only where they read as its own, on a
// roomy truss and on a dense girder, each at two zooms.
TEST(Placement, MemberLabelsStandNearerTheirOwnMemberThanAnyOther)
{
    Analysed roof(fromFile("roof-truss.kvn"), false);
    ASSERT_TRUE(roof.analysed);
    EXPECT_EQ(strayMemberLabel(roof), "") << "roof truss, fitted";
    auto c = roof.context();
    ZoomOut(c, &roof.surface);
    EXPECT_EQ(strayMemberLabel(roof), "") << "roof truss, zoomed out";

    Analysed girder(fromFile("pratt-girder.kvn"), false);
    ASSERT_TRUE(girder.analysed);
    EXPECT_EQ(strayMemberLabel(girder), "") << "girder, fitted";
    applyZoomWindow(girder.surface, -1.0f, -9.0f, 8.0f, 1.0f);
    auto g = girder.context();
    drawAll(g, &girder.surface, false);
    EXPECT_EQ(strayMemberLabel(girder), "") << "girder, zoomed in";
    EXPECT_EQ(testing::overlappingTexts(girder.surface), "");
}

// A force value keeps clear of the dashed deflected shape: a dash beside it
// would read as a minus sign. Zoomed in, the dashes run far past the view and
// still count where they cross it.
TEST(Placement, LabelsKeepClearOfTheDeflectedShape)
{
    Analysed f(fromFile("roof-truss.kvn"), false);
    ASSERT_TRUE(f.analysed);
    for (const bool zoomed : {false, true}) {
        if (zoomed) {
            auto c = f.context();
            c.state.deflectionScale *= 20.0f;
            applyZoomWindow(f.surface, 2.0f, -1.0f, 6.0f, 2.0f);
            drawAll(c, &f.surface, false);
        }
        const PixelMap map(f.surface);
        const std::vector<PixelBox> boxes = testing::textBoxes(f.surface);
        EXPECT_FALSE(boxes.empty()) << (zoomed ? "zoomed in" : "fitted");
        for (const Drawn &d : f.surface.drawn) {
            if (d.kind != Drawn::Line || d.lineStyle != LineStyle::Dashed)
                continue;
            const PixelPoint a{map.toPixelX(d.x1), map.toPixelY(d.y1)};
            const PixelPoint b{map.toPixelX(d.x2), map.toPixelY(d.y2)};
            for (std::size_t k = 0; k < boxes.size(); ++k)
                EXPECT_GT(boxSegmentDistance(boxes[k], a, b), 0.0f)
                    << (zoomed ? "zoomed in: " : "fitted: ") << f.surface.texts()[k].text;
        }
    }
}

// A girder far too dense for its labels at Zoom Extents leaves them out
// rather than piling them up; zoomed in on one end, they come back.
TEST(Placement, ADenseGirderLeavesOutLabelsUntilZoomedIn)
{
    Analysed f(fromFile("pratt-girder.kvn"), false);
    const std::size_t fitted = f.surface.texts().size();
    applyZoomWindow(f.surface, -1.0f, -9.0f, 8.0f, 1.0f);
    auto c = f.context();
    drawAll(c, &f.surface, false);
    EXPECT_GT(f.surface.texts().size(), fitted);
    EXPECT_NE(f.surface.findText(" 3 "), nullptr);
    EXPECT_EQ(testing::overlappingTexts(f.surface), "");
}

}  // namespace
}  // namespace kelvane
