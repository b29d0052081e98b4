// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/surface.h"

#include <algorithm>

namespace kelvane {

DrawingSurface::DrawingSurface(int deviceWidth, int deviceHeight)
    : m_deviceWidth(std::max(deviceWidth, 0)), m_deviceHeight(std::max(deviceHeight, 0))
{
}

void DrawingSurface::setTextPosition(float x, float y)
{
    m_currentX = x;
    m_currentY = y;
}

void DrawingSurface::setFrame(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void DrawingSurface::resizeDevice(int width, int height)
{
    m_deviceWidth = std::max(width, 0);
    m_deviceHeight = std::max(height, 0);
}

void DrawingSurface::clear()
{
    doClear();
    m_currentX = 0.0f;
    m_currentY = 0.0f;
}

void DrawingSurface::line(float x1, float y1, float x2, float y2)
{
    doLine(x1, y1, x2, y2);
    setTextPosition(x2, y2);
}

void DrawingSurface::circle(float x, float y, float radius)
{
    doCircle(x, y, radius);
    setTextPosition(x, y);
}

void DrawingSurface::text(const std::string &value)
{
    doText(value);
}

TextSize DrawingSurface::textSize(const std::string &value, bool emphasis) const
{
    // Digits of an 11-pixel sans serif are about 6.2 px wide, bold about 6.8.
    const float advance = emphasis ? 6.8f : 6.2f;
    return TextSize{advance * static_cast<float>(value.size()), 13.0f};
}

}  // namespace kelvane
