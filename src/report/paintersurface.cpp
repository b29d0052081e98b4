// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/paintersurface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

constexpr double displayLabelPixels = 11.0;

int deviceSize(double units, double pixelSize)
{
    return std::max(1, static_cast<int>(std::lround(units / pixelSize)));
}

}  // namespace

PainterSurface::PainterSurface(QPainter &painter, const QRectF &target, double pixelSize)
    : DrawingSurface(deviceSize(target.width(), pixelSize), deviceSize(target.height(), pixelSize)),
      m_painter(painter), m_target(target), m_pixelSize(pixelSize)
{
    m_plainFont.setFamily(QStringLiteral("Sans Serif"));
    m_plainFont.setStyleHint(QFont::SansSerif);
    setLabelPixelSize(displayLabelPixels);
}

void PainterSurface::setLabelPixelSize(double pixels)
{
    m_plainFont.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * m_pixelSize))));
    m_boldFont = m_plainFont;
    m_boldFont.setBold(true);
}

bool PainterSurface::toDevice(float x, float y, QPointF &point) const
{
    const double width = frameWidth();
    const double height = frameHeight();
    if (width == 0.0 || height == 0.0)
        return false;
    const double px =
        m_target.left() + (x - static_cast<double>(frameLeft())) / width * m_target.width();
    const double py =
        m_target.top() + (y - static_cast<double>(frameTop())) / height * m_target.height();
    if (!std::isfinite(px) || !std::isfinite(py))
        return false;
    point = QPointF(px, py);
    return true;
}

QColor PainterSurface::colour(Colour c) const
{
    if (m_printColours && c == colours::green)
        return QColor(0, 150, 0);
    if (m_printColours && c == colours::yellow)
        return QColor(200, 160, 0);
    return QColor(c.red, c.green, c.blue);
}

void PainterSurface::applyPen()
{
    QPen pen(colour(penColour()));
    pen.setWidthF(std::max(lineWidth(), 1) * m_pixelSize);
    pen.setStyle(lineStyle() == LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(pen);
}

void PainterSurface::doClear()
{
    m_painter.fillRect(m_target, Qt::white);
}

void PainterSurface::doLine(float x1, float y1, float x2, float y2)
{
    QPointF from, to;
    if (!toDevice(x1, y1, from) || !toDevice(x2, y2, to))
        return;
    applyPen();
    m_painter.drawLine(from, to);
}

void PainterSurface::doCircle(float x, float y, float radius)
{
    QPointF centre;
    if (!toDevice(x, y, centre))
        return;
    // Measured along x, as on the display, so circles stay round.
    const double r = std::fabs(radius / static_cast<double>(frameWidth())) * m_target.width();
    if (!std::isfinite(r))
        return;
    applyPen();
    if (fillStyle() == FillStyle::Solid)
        m_painter.setBrush(colour(fillColour()));
    else
        m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(centre, r, r);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterSurface::doText(const std::string &value)
{
    QPointF topLeft;
    if (!m_textShown || !toDevice(currentX(), currentY(), topLeft))
        return;
    const QFont &font = labelEmphasis() ? m_boldFont : m_plainFont;
    m_painter.setFont(font);
    m_painter.setPen(colour(penColour()));
    const QFontMetricsF metrics(font, m_painter.device());
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()),
                       QString::fromStdString(value));
}

}  // namespace kelvane
