// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/resultscales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/drawhelpers.h"
#include "model/numbertext.h"

namespace kelvane {

double modelSpan(const TrussModel &model)
{
    const int nodes = detail::nodeRowsInUse(model);
    if (nodes < 1)
        return 1.0e-3;
    double xLo = model.nodes(1, NODE_X), xHi = xLo, yLo = model.nodes(1, NODE_Y), yHi = yLo;
    for (int n = 2; n <= nodes; ++n) {
        const double x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        xLo = std::min(xLo, x), xHi = std::max(xHi, x);
        yLo = std::min(yLo, y), yHi = std::max(yHi, y);
    }
    const double span = std::max(xHi - xLo, yHi - yLo);
    return std::isfinite(span) ? std::max(span, 1.0e-3) : 1.0e-3;
}

double readableValue(double value, bool roundUp)
{
    if (!(value > 0.0) || !std::isfinite(value))
        return 0.0;
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    const double steps[] = {1.0, 2.0, 5.0, 10.0};
    // A little slack, so that a value that is already readable stays.
    const double relative = value / decade;
    if (roundUp) {
        for (const double s : steps)
            if (s >= relative * (1.0 - 1e-9))
                return s * decade;
        return 10.0 * decade;
    }
    double chosen = 1.0;
    for (const double s : steps)
        if (s <= relative * (1.0 + 1e-9))
            chosen = s;
    return chosen * decade;
}

ResultScales fitResultScales(const TrussModel &model, const AnalysisArrays &arrays)
{
    const int nodes = detail::nodeRowsInUse(model);
    const double span = modelSpan(model);
    double largestDisplacement = 0.0;  // mm
    double largestForce = 0.0;         // kN, a single arrow
    const std::vector<float> &disp = arrays.jointDisp;
    const std::vector<float> &reactions = arrays.reactions;
    for (int n = 1; n <= nodes; ++n) {
        const auto k = static_cast<std::size_t>(2 * n);
        if (k < disp.size()) {
            const double d = std::hypot(double{disp[k - 1]}, double{disp[k]});
            if (std::isfinite(d))
                largestDisplacement = std::max(largestDisplacement, d);
        }
        for (const double F : {double{model.nodes(n, NODE_FX)}, double{model.nodes(n, NODE_FY)}})
            if (std::isfinite(F))
                largestForce = std::max(largestForce, std::fabs(F));
        if (model.nodes(n, NODE_SUPPORT) > 0.0f && k < reactions.size())
            for (const double R : {double{reactions[k - 1]}, double{reactions[k]}})
                if (std::isfinite(R))
                    largestForce = std::max(largestForce, std::fabs(R));
    }
    ResultScales scales;
    // Drawn displacement (m) = d (mm) x scale / 1000.
    if (largestDisplacement > 0.0)
        scales.deflectionScale = static_cast<float>(
            readableValue(deflectionShare * span * 1000.0 / largestDisplacement, false));
    // Arrow (m) = F / loadsScale: a larger scale draws shorter arrows.
    if (largestForce >= 0.01)
        scales.loadsScale =
            static_cast<float>(readableValue(largestForce / (arrowShare * span), true));
    return scales;
}

float stepFittedScale(float scale, bool up)
{
    const double next = up ? double{scale} * 1.25 : double{scale} / 1.25;
    return static_cast<float>(std::clamp(next, 1.0e-3, 1.0e7));
}

namespace {

std::string significant(float value)
{
    const double v = value;
    if (!(std::fabs(v) > 0.0) || !std::isfinite(v))
        return "0";
    const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(std::fabs(v)))));
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string result = text;
    if (result.find('.') != std::string::npos) {
        result.erase(result.find_last_not_of('0') + 1);
        if (result.back() == '.')
            result.pop_back();
    }
    return result;
}

}  // namespace

std::string fittedScaleLabel(float scale, const std::string &unit)
{
    return significant(scale) + unit;
}

std::string deflectionNote(float deflectionScale)
{
    return "deflection x " + significant(deflectionScale);
}

}  // namespace kelvane
