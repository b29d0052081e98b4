// SPDX-License-Identifier: GPL-3.0-or-later
// The Design view: members in the colours of their utilisation bands, told
// apart by width and dashes as well, and the legend that names the bands.

#include <gtest/gtest.h>

#include "display/designview.h"
#include "display/view.h"
#include "recordingsurface.h"

using namespace kelvane;
using namespace kelvane::testing;

TEST(DesignView, BandsAtTheirLimits)
{
    EXPECT_EQ(utilisationBand(false, 2.0), UtilisationBand::unchecked);
    EXPECT_EQ(utilisationBand(true, 0.0), UtilisationBand::below);
    EXPECT_EQ(utilisationBand(true, 0.8999), UtilisationBand::below);
    EXPECT_EQ(utilisationBand(true, 0.9), UtilisationBand::near);
    EXPECT_EQ(utilisationBand(true, 1.0), UtilisationBand::near);
    EXPECT_EQ(utilisationBand(true, 1.0001), UtilisationBand::over);
}

TEST(DesignView, EachMemberTakesItsBandsColourAndShape)
{
    // The classic drawing is chosen: the Design view speaks in the palette
    // anyway, with its legend.
    for (const bool highContrast : {false, true}) {
        DisplayFixture f;
        f.options.fitResultScales = false;
        f.options.highContrast = highContrast;
        f.model =
            makeModel({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
        f.state.showDesign = true;
        using B = UtilisationBand;
        // Member 4 lies beyond the bands: unchecked.
        f.state.designBands = {0, std::uint8_t(B::below), std::uint8_t(B::near),
                               std::uint8_t(B::over)};
        DisplayContext c = f.context();
        drawAll(c, &f.surface, false);
        const DisplayPalette p = resultPalette(highContrast);
        const struct {
            B band;
            float x1;
            LineStyle style;
            int width;
        } expected[] = {{B::below, 0, LineStyle::Solid, p.lineWidth + 1},
                        {B::near, 1, LineStyle::Solid, p.lineWidth + 1},
                        {B::over, 2, LineStyle::Solid, 2 * p.lineWidth + 1},
                        {B::unchecked, 3, LineStyle::Dashed, p.lineWidth + 1}};
        for (const auto &e : expected) {
            SCOPED_TRACE(bandName(e.band));
            bool found = false;
            for (const Drawn &d : f.surface.linesIn(bandColour(e.band, p)))
                found = found || (d.x1 == e.x1 && d.x2 == e.x1 + 1 && d.lineStyle == e.style &&
                                  d.width == e.width);
            EXPECT_TRUE(found);
            EXPECT_NE(f.surface.findText(bandName(e.band)), nullptr);
        }
    }
}

TEST(DesignView, StandsAloneWithoutTheForceMarksAndTheDeflectedShape)
{
    DisplayFixture f;
    f.options.fitResultScales = true;
    f.model = makeModel({{0, 0}, {1, 0}}, {{1, 2, 5.0f}});
    f.arrays.jointDisp.assign(5, 0.0f);
    f.state.showForces = f.state.showDeflected = true;
    f.state.showDesign = true;
    f.state.designBands = {0, std::uint8_t(UtilisationBand::below)};
    DisplayContext c = f.context();
    drawAll(c, &f.surface, false);
    EXPECT_EQ(f.surface.findText("tension, kN"), nullptr);
    EXPECT_EQ(f.surface.findText("5.0"), nullptr);
    EXPECT_NE(f.surface.findText("utilisation below 0.9"), nullptr);
    // The switches stay as the user set them, for when the view is left.
    EXPECT_TRUE(f.state.showForces);
    EXPECT_TRUE(f.state.showDeflected);
}

TEST(DesignView, OffDrawsNoBands)
{
    DisplayFixture f;
    f.options.fitResultScales = true;
    f.model = makeModel({{0, 0}, {1, 0}}, {{1, 2}});
    f.state.designBands = {0, std::uint8_t(UtilisationBand::over)};
    DisplayContext c = f.context();
    drawAll(c, &f.surface, false);
    EXPECT_EQ(f.surface.findText("utilisation above 1.0"), nullptr);
    EXPECT_TRUE(f.surface.linesIn(resultPalette(false).compression).empty());
}
