// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/studydrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "display/drawing.h"
#include "display/labels.h"

namespace kelvane {

namespace {

bool inModel(const TrussModel &model, int n)
{
    return n >= 1 && n <= model.nodeCount;
}

}  // namespace

void drawStudyPath(const TrussModel &model, DrawingSurface &surface, const std::vector<int> &path)
{
    const float radius = 4.0f * std::fabs(PixelMap(surface).unitsPerPixelX());
    surface.setPenColour(studyPathColour);
    surface.setFillColour(studyPathColour);
    surface.setFillStyle(FillStyle::Solid);
    surface.setLineStyle(LineStyle::Solid);
    surface.setLineWidth(4);
    int last = 0;
    for (const int n : path) {
        if (!inModel(model, n))
            continue;
        const float x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        if (last)
            surface.line(model.nodes(last, NODE_X), -model.nodes(last, NODE_Y), x, -y);
        last = n;
    }
    surface.setLineWidth(1);
    for (const int n : path)
        if (inModel(model, n))
            surface.circle(model.nodes(n, NODE_X), -model.nodes(n, NODE_Y), radius);
}

bool pathPoint(const TrussModel &model, const std::vector<int> &path,
               const std::vector<double> &chainage, double c, float &x, float &y)
{
    const std::size_t n = std::min(path.size(), chainage.size());
    if (n < 1 || c < chainage.front() || c > chainage[n - 1])
        return false;
    std::size_t k = 0;
    while (k + 2 < n && c > chainage[k + 1])
        ++k;
    const int a = path[k], b = path[std::min(k + 1, n - 1)];
    if (!inModel(model, a) || !inModel(model, b))
        return false;
    const double length = n > 1 ? chainage[k + 1] - chainage[k] : 0.0;
    const double t = length > 0.0 ? (c - chainage[k]) / length : 0.0;
    x = static_cast<float>(
        model.nodes(a, NODE_X) +
        t * static_cast<double>(model.nodes(b, NODE_X) - model.nodes(a, NODE_X)));
    y = static_cast<float>(
        model.nodes(a, NODE_Y) +
        t * static_cast<double>(model.nodes(b, NODE_Y) - model.nodes(a, NODE_Y)));
    return true;
}

void drawTrainAt(const TrussModel &model, DrawingSurface &surface, const std::vector<int> &path,
                 const std::vector<double> &chainage, const LoadTrain &train, double at,
                 int direction)
{
    double heaviest = 0.0;
    for (const Axle &axle : train.axles)
        heaviest = std::max(heaviest, std::fabs(axle.load));
    if (!(heaviest > 0.0))
        return;
    const float perPixel = std::fabs(PixelMap(surface).unitsPerPixelY());
    surface.setLineStyle(LineStyle::Solid);
    surface.setLineWidth(2);
    double offset = 0.0;
    float labelledX = std::numeric_limits<float>::infinity();
    for (const Axle &axle : train.axles) {
        offset += axle.spacing;
        float x = 0.0f, y = 0.0f;
        if (!pathPoint(model, path, chainage, at - direction * offset, x, y))
            continue;
        const float length =
            perPixel * static_cast<float>(60.0 * std::max(0.25, std::fabs(axle.load) / heaviest));
        drawArrow(x, -y - length, x, -y, 10.0f, 1.0f, studyPathColour, surface);
        // Axles closer than their labels on this view share the first one's.
        if (std::fabs(x - labelledX) < 48.0f * perPixel)
            continue;
        labelledX = x;
        char text[32];
        std::snprintf(text, sizeof text, "%g kN", axle.load);
        surface.setPenColour(studyPathColour);
        surface.setTextPosition(x, -y - length - 14.0f * perPixel);
        surface.text(text);
    }
    surface.setLineWidth(1);
}

}  // namespace kelvane
