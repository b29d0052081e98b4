// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/imagesurface.h"

#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

// Text size of the display's labels, in pixels.
constexpr int labelPixelSize = 11;

std::uint32_t toPixel(Colour colour)
{
    return 0xFF000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) |
           std::uint32_t{colour.blue};
}

// A white image of a logical size at a device pixel ratio.
QImage whiteImage(int width, int height, double ratio)
{
    QImage image(std::max(static_cast<int>(std::ceil(std::max(width, 1) * ratio)), 1),
                 std::max(static_cast<int>(std::ceil(std::max(height, 1) * ratio)), 1),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

}  // namespace

ImageSurface::ImageSurface(int width, int height)
    : DrawingSurface(width, height), m_image(whiteImage(width, height, 1.0))
{
    makeFonts();
}

ImageSurface::~ImageSurface() = default;

void ImageSurface::makeFonts()
{
    // The glyphs are rendered at the image's resolution.
    m_plainFont = QFont();
    m_plainFont.setPixelSize(std::max(1, static_cast<int>(std::lround(labelPixelSize * m_ratio))));
    m_boldFont = m_plainFont;
    m_boldFont.setBold(true);
    m_plainGlyphs = std::make_unique<GlyphCache>(m_plainFont);
    m_boldGlyphs = std::make_unique<GlyphCache>(m_boldFont);
}

void ImageSurface::setDevicePixelRatio(double ratio)
{
    if (!(ratio > 0.0) || !std::isfinite(ratio) || ratio == m_ratio)
        return;
    m_ratio = ratio;
    m_image = whiteImage(deviceWidth(), deviceHeight(), m_ratio);
    makeFonts();
}

TextSize ImageSurface::textSize(const std::string &value, bool emphasis) const
{
    const GlyphCache &glyphs = emphasis ? *m_boldGlyphs : *m_plainGlyphs;
    if (GlyphCache::covers(value))
        return TextSize{static_cast<float>(glyphs.advance(value) / m_ratio),
                        static_cast<float>(glyphs.lineHeight() / m_ratio)};
    const QFontMetricsF metrics(emphasis ? m_boldFont : m_plainFont);
    return TextSize{
        static_cast<float>(metrics.horizontalAdvance(QString::fromStdString(value)) / m_ratio),
        static_cast<float>(metrics.height() / m_ratio)};
}

void ImageSurface::resizeDevice(int width, int height)
{
    DrawingSurface::resizeDevice(width, height);
    QImage resized = whiteImage(width, height, m_ratio);
    QPainter copier(&resized);
    copier.drawImage(0, 0, m_image);
    copier.end();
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

bool ImageSurface::toPixels(float x, float y, double &px, double &py) const
{
    const double width = frameWidth();
    const double height = frameHeight();
    if (width == 0.0 || height == 0.0)
        return false;
    px = (x - static_cast<double>(frameLeft())) / width * deviceWidth() * m_ratio;
    py = (y - static_cast<double>(frameTop())) / height * deviceHeight() * m_ratio;
    return std::isfinite(px) && std::isfinite(py);
}

PixelCanvas ImageSurface::canvas()
{
    // bits() parts the image from any copy handed out before, once.
    return PixelCanvas{reinterpret_cast<std::uint32_t *>(m_image.bits()), m_image.width(),
                       m_image.height(),
                       static_cast<int>(m_image.bytesPerLine() / sizeof(std::uint32_t))};
}

PixelPen ImageSurface::pen() const
{
    const int width = static_cast<int>(std::lround(std::max(lineWidth(), 1) * m_ratio));
    return PixelPen{toPixel(penColour()), std::max(width, 1), lineStyle() == LineStyle::Dashed,
                    drawMode() == DrawMode::Invert ? PixelOp::Xor : PixelOp::Copy};
}

void ImageSurface::doClear()
{
    m_image.fill(Qt::white);
}

void ImageSurface::doLine(float x1, float y1, float x2, float y2)
{
    double px1, py1, px2, py2;
    if (!toPixels(x1, y1, px1, py1) || !toPixels(x2, y2, px2, py2))
        return;
    rasterLine(canvas(), pen(), px1, py1, px2, py2);
}

void ImageSurface::doCircle(float x, float y, float radius)
{
    double cx, cy;
    if (!toPixels(x, y, cx, cy))
        return;
    // The radius is measured along x, so circles stay round when the view
    // is stretched.
    const double r =
        std::fabs(radius / static_cast<double>(frameWidth())) * deviceWidth() * m_ratio;
    if (!std::isfinite(r))
        return;
    rasterCircle(canvas(), pen(), cx, cy, r, fillStyle() == FillStyle::Solid,
                 toPixel(fillColour()));
}

void ImageSurface::doText(const std::string &value)
{
    double left, top;
    if (!toPixels(currentX(), currentY(), left, top))
        return;
    const bool invert = drawMode() == DrawMode::Invert;
    if (GlyphCache::covers(value)) {
        const GlyphCache &glyphs = labelEmphasis() ? *m_boldGlyphs : *m_plainGlyphs;
        glyphs.draw(canvas(), value, left, top, toPixel(penColour()),
                    invert ? PixelOp::Xor : PixelOp::Copy);
        return;
    }
    // Text beyond printable ASCII takes the painter, with its shaping.
    if (top > m_image.height() || left > m_image.width() || top < -64.0 * m_ratio)
        return;
    QPainter painter(&m_image);
    // The painter works in device-independent pixels on an image with a
    // ratio; the font is already at the image's resolution.
    painter.scale(1.0 / m_ratio, 1.0 / m_ratio);
    const QFont &font = labelEmphasis() ? m_boldFont : m_plainFont;
    painter.setFont(font);
    painter.setPen(invert ? QColor(Qt::white) : QColor(toPixel(penColour())));
    if (invert)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawText(QPointF(left, top + QFontMetricsF(font).ascent()),
                     QString::fromStdString(value));
}

}  // namespace kelvane
