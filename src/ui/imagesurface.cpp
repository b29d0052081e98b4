#include "ui/imagesurface.h"

#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

QColor toQColor(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// Text size of the display's labels, in pixels.
constexpr int labelPixelSize = 11;

}  // namespace

ImageSurface::ImageSurface(int width, int height)
    : DrawingSurface(width, height),
      m_image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
}

void ImageSurface::resizeDevice(int width, int height)
{
    DrawingSurface::resizeDevice(width, height);
    QImage resized(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    resized.fill(Qt::white);
    QPainter painter(&resized);
    painter.drawImage(0, 0, m_image);
    painter.end();
    m_image = resized;
}

std::string ImageSurface::save(const std::string &path) const
{
    QImageWriter writer(QString::fromStdString(path), "BMP");
    if (writer.write(m_image))
        return {};
    const QString reason = writer.errorString();
    return reason.isEmpty() ? "The picture could not be written" : reason.toStdString();
}

void ImageSurface::doClear()
{
    m_image.fill(Qt::white);
}

namespace {

// Drawing coordinates to pixels; false when the frame or the point does not
// give a finite pixel position, so nothing is drawn for it.
bool toPixels(const DrawingSurface &surface, float x, float y, QPointF &pixel)
{
    const double width = surface.frameWidth();
    const double height = surface.frameHeight();
    if (width == 0.0 || height == 0.0)
        return false;
    const double px = (x - static_cast<double>(surface.frameLeft())) / width * surface.deviceWidth();
    const double py = (y - static_cast<double>(surface.frameTop())) / height * surface.deviceHeight();
    if (!std::isfinite(px) || !std::isfinite(py))
        return false;
    pixel = QPointF(px, py);
    return true;
}

// A painter set up from the surface state: cosmetic pen of the line width
// and style, and in invert mode white XORed onto the image.
void preparePainter(QPainter &painter, const DrawingSurface &surface)
{
    const bool invert = surface.drawMode() == DrawMode::Invert;
    QPen pen(invert ? QColor(Qt::white) : toQColor(surface.penColour()));
    pen.setWidth(std::max(surface.lineWidth(), 1));
    pen.setCosmetic(true);
    pen.setStyle(surface.lineStyle() == LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    if (invert)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

}  // namespace

void ImageSurface::doLine(float x1, float y1, float x2, float y2)
{
    QPointF from, to;
    if (!toPixels(*this, x1, y1, from) || !toPixels(*this, x2, y2, to))
        return;
    QPainter painter(&m_image);
    preparePainter(painter, *this);
    painter.drawLine(from, to);
}

void ImageSurface::doCircle(float x, float y, float radius)
{
    QPointF centre;
    if (!toPixels(*this, x, y, centre))
        return;
    // The radius is measured along x, so circles stay round when the view
    // is stretched.
    const double r = std::fabs(radius / static_cast<double>(frameWidth())) * deviceWidth();
    if (!std::isfinite(r))
        return;
    QPainter painter(&m_image);
    preparePainter(painter, *this);
    if (fillStyle() == FillStyle::Solid)
        painter.setBrush(drawMode() == DrawMode::Invert ? QColor(Qt::white)
                                                        : toQColor(fillColour()));
    painter.drawEllipse(centre, r, r);
}

void ImageSurface::doText(const std::string &value)
{
    QPointF topLeft;
    if (!toPixels(*this, currentX(), currentY(), topLeft))
        return;
    QPainter painter(&m_image);
    preparePainter(painter, *this);
    QFont font = painter.font();
    font.setPixelSize(labelPixelSize);
    font.setBold(labelEmphasis());
    painter.setFont(font);
    const QString text = QString::fromStdString(value);
    const QRectF box(topLeft, QSizeF(painter.fontMetrics().horizontalAdvance(text) + 2.0,
                                     painter.fontMetrics().height()));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

}  // namespace kelvane
