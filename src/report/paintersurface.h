// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display's drawing surface over a QPainter, so the truss and its results
// are drawn by the display's own code onto any paint device: a PDF or printer
// page, an SVG generator or an image. The user frame maps onto a target
// rectangle of the device; line widths and text sizes, which the display
// gives in screen pixels, are scaled by the device units one such pixel
// takes, so a drawing looks the same at any resolution and stays vector
// where the device is.

#include <QFont>
#include <QRectF>

#include <string>

#include "display/surface.h"

class QPainter;

namespace kelvane {

class PainterSurface : public DrawingSurface {
public:
    // target in device units; pixelSize device units per screen pixel (1 for
    // an image of the display's own size).
    PainterSurface(QPainter &painter, const QRectF &target, double pixelSize);

    // Size of label text in screen pixels (the display uses 11).
    void setLabelPixelSize(double pixels);
    // Labels can be left out where a drawing is too dense to read them.
    void setTextShown(bool shown) { m_textShown = shown; }
    // Printing colours: pure green and yellow are hard to see on paper and
    // are drawn darker.
    void setPrintColours(bool on) { m_printColours = on; }

    const QRectF &target() const { return m_target; }

protected:
    void doClear() override;
    void doLine(float x1, float y1, float x2, float y2) override;
    void doCircle(float x, float y, float radius) override;
    void doText(const std::string &value) override;

private:
    bool toDevice(float x, float y, QPointF &point) const;
    QColor colour(Colour c) const;
    void applyPen();

    QPainter &m_painter;
    QRectF m_target;
    double m_pixelSize;
    QFont m_plainFont;
    QFont m_boldFont;
    bool m_textShown = true;
    bool m_printColours = false;
};

}  // namespace kelvane
