// SPDX-License-Identifier: GPL-3.0-or-later
// The member forces of the envelope: both extremes labelled, and both marks
// on a member that pulls in one combination and pushes in another.
#include <gtest/gtest.h>

#include "display/drawing.h"
#include "display/results.h"
#include "display/view.h"
#include "recordingsurface.h"

namespace kelvane {
namespace {

using testing::DisplayFixture;
using testing::makeModel;
using testing::near;

TEST(EnvelopeForces, BothExtremesAreLabelledAndMarked)
{
    const struct {
        const char *name;
        float tension, compression;
        const char *label;
        std::size_t blueLines;  // three per arrow
    } rows[] = {
        {"reversing", 12.34f, -5.0f, "12.3 / -5.0", 12},
        {"tension only", 8.0f, 0.0f, "8.0 / 0.0", 6},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        DisplayFixture f;
        f.surface.setFrame(-2.0f, -6.0f, 16.0f, 8.0f);
        f.model = makeModel({{0, 0}, {10, 0}}, {{1, 2, row.tension}});
        f.arrays.jointDisp.assign(5, 0.0f);
        f.arrays.reactions.assign(5, 0.0f);
        f.model.analysisDone = true;
        f.state.showForces = true;
        f.state.envelopeTension = {0.0f, row.tension};
        f.state.envelopeCompression = {0.0f, row.compression};
        auto c = f.context();
        drawAll(c, &f.surface, false);
        EXPECT_NE(f.surface.findText(row.label), nullptr);
        EXPECT_EQ(f.surface.linesIn(colours::blue).size(), row.blueLines);
    }
}

}  // namespace
}  // namespace kelvane
