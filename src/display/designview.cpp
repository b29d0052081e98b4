// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/designview.h"

#include "display/drawhelpers.h"
#include "display/drawing.h"

namespace kelvane {

UtilisationBand utilisationBand(bool checked, double utilisation)
{
    if (!checked)
        return UtilisationBand::unchecked;
    if (utilisation > 1.0)
        return UtilisationBand::over;
    return utilisation >= 0.9 ? UtilisationBand::near : UtilisationBand::below;
}

Colour bandColour(UtilisationBand band, const DisplayPalette &look)
{
    switch (band) {
    case UtilisationBand::below:
        return look.tension;
    case UtilisationBand::near:
        return look.load;
    case UtilisationBand::over:
        return look.compression;
    case UtilisationBand::unchecked:
        break;
    }
    return look.zeroBar;
}

const char *bandName(UtilisationBand band)
{
    switch (band) {
    case UtilisationBand::below:
        return "utilisation below 0.9";
    case UtilisationBand::near:
        return "utilisation 0.9 to 1.0";
    case UtilisationBand::over:
        return "utilisation above 1.0";
    case UtilisationBand::unchecked:
        break;
    }
    return "unchecked";
}

void drawDesignMembers(DisplayContext &context, DrawingSurface &surface)
{
    const TrussModel &model = context.model;
    const DisplayPalette look = resultPalette(context.options);
    const std::vector<std::uint8_t> &bands = context.state.designBands;
    const LineStyle style = surface.lineStyle();
    for (int m = 1; m <= detail::memberRowsInUse(model); ++m) {
        const int i = nodeRow(model, model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(model, model.members(m, MEMBER_NODE_J));
        if (i < 0 || j < 0)
            continue;
        const auto index = static_cast<std::size_t>(m);
        const auto band = index < bands.size() ? static_cast<UtilisationBand>(bands[index])
                                               : UtilisationBand::unchecked;
        const float xi = model.nodes(i, NODE_X), yi = model.nodes(i, NODE_Y);
        const float xj = model.nodes(j, NODE_X), yj = model.nodes(j, NODE_Y);
        detail::requireFinite({xi, yi, xj, yj});
        surface.setLineStyle(band == UtilisationBand::unchecked ? LineStyle::Dashed
                                                                : LineStyle::Solid);
        surface.setLineWidth(band == UtilisationBand::over ? 2 * look.lineWidth + 1
                                                           : look.lineWidth + 1);
        detail::lineIn(surface, xi, -yi, xj, -yj, bandColour(band, look));
    }
    surface.setLineStyle(style);
}

}  // namespace kelvane
