// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/drawingexport.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <functional>

#include "display/view.h"
#include "report/paintersurface.h"

namespace kelvane {

namespace {

constexpr double pdfResolution = 300.0;  // dots per inch
constexpr double screenResolution = 96.0;

// Draws the view onto the painter's device, target in device units.
void drawView(QPainter &painter, const QRectF &target, double pixelSize,
              const DisplayContext &display, const DrawingSurface &view)
{
    DisplayState state = display.state;
    DisplayContext context{display.model,
                           display.options,
                           display.arrays,
                           state,
                           display.switches,
                           display.messenger,
                           {}};
    context.supportDetails = display.supportDetails;
    context.actions = display.actions;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(target);
    PainterSurface surface(painter, target, pixelSize);
    surface.setFrame(view.frameLeft(), view.frameTop(), view.frameWidth(), view.frameHeight());
    drawAll(context, &surface, false);
}

std::string saved(QSaveFile &file, bool written, const char *fallback)
{
    if (!written) {
        file.cancelWriting();
        const QString reason = file.errorString();
        return reason.isEmpty() || file.error() == QFileDevice::NoError ? fallback
                                                                        : reason.toStdString();
    }
    if (!file.commit())
        return file.errorString().toStdString();
    return {};
}

}  // namespace

DrawingFormat drawingFormatFor(const std::string &path)
{
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return DrawingFormat::Svg;
    if (suffix == QLatin1String("png"))
        return DrawingFormat::Png;
    if (suffix == QLatin1String("pdf"))
        return DrawingFormat::Pdf;
    return DrawingFormat::Unknown;
}

std::string exportDrawing(const std::string &path, DrawingFormat format,
                          const DisplayContext &display, const DrawingSurface &view)
{
    if (format == DrawingFormat::Unknown)
        return "Drawings are exported as .svg, .png or .pdf files";
    const int width = std::max(view.deviceWidth(), 1);
    const int height = std::max(view.deviceHeight(), 1);
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().toStdString();

    bool written = false;
    if (format == DrawingFormat::Svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setResolution(static_cast<int>(screenResolution));
        generator.setTitle(QStringLiteral("Kelvane truss drawing"));
        QPainter painter;
        if (painter.begin(&generator)) {
            drawView(painter, QRectF(0, 0, width, height), 1.0, display, view);
            written = painter.end();
        }
    } else if (format == DrawingFormat::Png) {
        const int scale = pngPixelsPerDisplayPixel;
        QImage image(width * scale, height * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            drawView(painter, QRectF(0, 0, image.width(), image.height()), scale, display, view);
        }
        QImageWriter writer(&file, "PNG");
        written = writer.write(image);
    } else {
        QPdfWriter writer(&file);
        writer.setResolution(static_cast<int>(pdfResolution));
        writer.setCreator(QStringLiteral("Kelvane"));
        const QSizeF points(width * 72.0 / screenResolution, height * 72.0 / screenResolution);
        writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (painter.begin(&writer)) {
            drawView(painter, QRectF(0, 0, writer.width(), writer.height()),
                     pdfResolution / screenResolution, display, view);
            written = painter.end();
        }
    }
    return saved(file, written, "The drawing could not be written");
}

}  // namespace kelvane
