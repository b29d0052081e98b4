// SPDX-License-Identifier: GPL-3.0-or-later
// The mechanism's shape drawn over the truss: dashed, in its own colour, the
// joint that moves most moved a tenth of the model's extent; nothing without
// a mechanism.

#include <gtest/gtest.h>

#include "analysis/calcs.h"
#include "display/mechanism.h"
#include "display/results.h"
#include "recordingsurface.h"

namespace kelvane::testing {
namespace {

TEST(Mechanism, SwayDrawnDashedInItsColourAndToScale)
{
    // A square frame on a pin and a roller, without a diagonal: it sways.
    DisplayFixture f;
    f.model = makeModel({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {4, 3}, {0, 3}},
                        {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
    for (int m = 1; m <= 4; ++m) {
        f.model.members(m, MEMBER_E) = 200;
        f.model.members(m, MEMBER_A) = 1000;
    }
    ScriptedMessenger messenger;
    AnalysisContext analysis{f.model, {}};
    ASSERT_FALSE(analyseTruss(analysis, f.arrays));
    showMessages(messenger, analysis);
    ASSERT_TRUE(hasMechanism(f.arrays));

    DisplayContext context = f.context();
    f.surface.setPenColour(colours::black);
    drawMechanism(context, f.surface);
    const std::vector<Drawn> lines = f.surface.linesIn(modeShapeColour);
    ASSERT_EQ(lines.size(), 4u);
    for (const Drawn &d : lines)
        EXPECT_EQ(d.lineStyle, LineStyle::Dashed);
    EXPECT_EQ(f.surface.lineStyle(), LineStyle::Solid) << "the style is put back";

    // Member 1 joins the supports: they stay. Member 3 (joint 3 to joint 4)
    // sways along x by a tenth of the 4 m extent.
    EXPECT_TRUE(near(lines[0].x1, 0) && near(lines[0].y1, 0) && near(lines[0].x2, 4, 1e-3f));
    EXPECT_TRUE(near(std::fabs(lines[2].x1 - 4), 0.4f, 1e-3f)) << lines[2].x1;
    EXPECT_TRUE(near(lines[2].y1, -3, 1e-3f)) << lines[2].y1;
}

TEST(Mechanism, NothingDrawnWithoutOne)
{
    DisplayFixture f;
    f.model = makeModel({{0, 0}, {4, 0}}, {{1, 2}});
    DisplayContext context = f.context();
    drawMechanism(context, f.surface);
    EXPECT_TRUE(f.surface.drawn.empty());
}

}  // namespace
}  // namespace kelvane::testing
