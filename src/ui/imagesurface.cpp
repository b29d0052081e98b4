#include "ui/imagesurface.h"

#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

// Text size of the display's labels, in pixels.
constexpr int labelPixelSize = 11;

QColor toQColor(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// Drawing coordinates to pixels; false when the frame or the point does not
// give a finite pixel position, so nothing is drawn for it.
bool toPixels(const DrawingSurface &surface, float x, float y, QPointF &pixel)
{
    const double width = surface.frameWidth();
    const double height = surface.frameHeight();
    if (width == 0.0 || height == 0.0)
        return false;
    const double px =
        (x - static_cast<double>(surface.frameLeft())) / width * surface.deviceWidth();
    const double py =
        (y - static_cast<double>(surface.frameTop())) / height * surface.deviceHeight();
    if (!std::isfinite(px) || !std::isfinite(py))
        return false;
    pixel = QPointF(px, py);
    return true;
}

// The painter set up from the surface state: a cosmetic pen of the line
// width and style, and in invert mode white XORed onto the image.
void applyState(QPainter &painter, const DrawingSurface &surface)
{
    const bool invert = surface.drawMode() == DrawMode::Invert;
    QPen pen(invert ? QColor(Qt::white) : toQColor(surface.penColour()));
    pen.setWidth(std::max(surface.lineWidth(), 1));
    pen.setCosmetic(true);
    pen.setStyle(surface.lineStyle() == LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(invert ? QPainter::RasterOp_SourceXorDestination
                                      : QPainter::CompositionMode_SourceOver);
}

} // namespace

ImageSurface::ImageSurface(int width, int height)
    : DrawingSurface(width, height),
      m_image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    m_plainFont.setPixelSize(labelPixelSize);
    m_boldFont = m_plainFont;
    m_boldFont.setBold(true);
    m_plainAscent = QFontMetricsF(m_plainFont).ascent();
    m_boldAscent = QFontMetricsF(m_boldFont).ascent();
}

ImageSurface::~ImageSurface()
{
    endPainting();
}

const QImage &ImageSurface::image() const
{
    endPainting();
    return m_image;
}

QPainter &ImageSurface::painter()
{
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_image);
    return *m_painter;
}

void ImageSurface::endPainting() const
{
    m_painter.reset();
}

void ImageSurface::resizeDevice(int width, int height)
{
    endPainting();
    DrawingSurface::resizeDevice(width, height);
    QImage resized(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    resized.fill(Qt::white);
    QPainter copier(&resized);
    copier.drawImage(0, 0, m_image);
    copier.end();
    m_image = resized;
}

std::string ImageSurface::save(const std::string &path) const
{
    endPainting();
    QImageWriter writer(QString::fromStdString(path), "BMP");
    if (writer.write(m_image))
        return {};
    const QString reason = writer.errorString();
    return reason.isEmpty() ? "The picture could not be written" : reason.toStdString();
}

void ImageSurface::doClear()
{
    endPainting();
    m_image.fill(Qt::white);
}

void ImageSurface::doLine(float x1, float y1, float x2, float y2)
{
    QPointF from, to;
    if (!toPixels(*this, x1, y1, from) || !toPixels(*this, x2, y2, to))
        return;
    QPainter &p = painter();
    applyState(p, *this);
    p.drawLine(from, to);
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
    QPainter &p = painter();
    applyState(p, *this);
    if (fillStyle() == FillStyle::Solid)
        p.setBrush(drawMode() == DrawMode::Invert ? QColor(Qt::white) : toQColor(fillColour()));
    p.drawEllipse(centre, r, r);
}

void ImageSurface::doText(const std::string &value)
{
    QPointF topLeft;
    if (!toPixels(*this, currentX(), currentY(), topLeft))
        return;
    QPainter &p = painter();
    applyState(p, *this);
    const QFont &font = labelEmphasis() ? m_boldFont : m_plainFont;
    p.setFont(font);
    // Drawn at its baseline, one ascent below the top-left corner: a plain
    // run of text needs no layout.
    const qreal ascent = labelEmphasis() ? m_boldAscent : m_plainAscent;
    p.drawText(topLeft + QPointF(0.0, ascent), QString::fromStdString(value));
}

} // namespace kelvane
