// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display's drawing surface on the desktop: a retained QImage with a white
// background. The user frame maps onto the whole image; line widths are in
// pixels at any zoom; text is drawn unscaled with its top-left corner at the
// text position, bold under label emphasis; invert mode inverts the pixels a
// stroke covers, so a second stroke erases it.
//
// The device size, line widths and text are in device-independent pixels;
// the image itself has the screen's device pixel ratio, so that on a HiDPI
// screen lines and text are drawn at the screen's own resolution.
//
// Lines and circles are rasterised straight into the image and labels are
// blended from cached glyph masks: a redraw of a large truss is tens of
// thousands of primitives of a few pixels each, and an animation frame must
// fit well inside the 100 ms timer tick.

#include <QFont>
#include <QImage>

#include <memory>
#include <string>

#include "display/surface.h"
#include "surface/glyphcache.h"

namespace kelvane {

class ImageSurface : public DrawingSurface {
public:
    ImageSurface(int width = 1, int height = 1);
    ~ImageSurface() override;

    // The picture so far; drawing can go on afterwards.
    const QImage &image() const { return m_image; }

    // A new white image of the new size with the old picture at its top-left;
    // the frame keeps its values.
    void resizeDevice(int width, int height) override;

    // Device pixels per device-independent pixel (1 by default). A new ratio
    // gives a new white image of the same logical size; the frame stays.
    double devicePixelRatio() const { return m_ratio; }
    void setDevicePixelRatio(double ratio);

    TextSize textSize(const std::string &value, bool emphasis) const override;

    // Writes the image as a Windows bitmap, whatever the name's extension.
    // Empty on success, otherwise a description of the failure.
    std::string save(const std::string &path) const;

    // Drawing coordinates (m) to pixels of the image (device pixels); false
    // when the frame gives no finite position.
    bool toPixels(float x, float y, double &px, double &py) const;

protected:
    void doClear() override;
    void doLine(float x1, float y1, float x2, float y2) override;
    void doCircle(float x, float y, float radius) override;
    void doText(const std::string &value) override;

private:
    PixelCanvas canvas();
    PixelPen pen() const;
    void makeFonts();

    double m_ratio = 1.0;
    QImage m_image;
    QFont m_plainFont;
    QFont m_boldFont;
    std::unique_ptr<GlyphCache> m_plainGlyphs;
    std::unique_ptr<GlyphCache> m_boldGlyphs;
};

}  // namespace kelvane
