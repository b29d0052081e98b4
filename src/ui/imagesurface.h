#pragma once
// The display's drawing surface on the desktop: a retained QImage with a white
// background, drawn through QPainter. The user frame maps onto the whole image;
// pens are cosmetic, so line widths stay in pixels at any zoom; text is drawn
// unscaled with its top-left corner at the text position, bold under label
// emphasis; invert mode XORs white onto the image, so a second stroke erases.

#include <QFont>
#include <QImage>

#include <memory>
#include <string>

#include "display/surface.h"

class QPainter;

namespace kelvane {

class ImageSurface : public DrawingSurface {
public:
    ImageSurface(int width = 1, int height = 1);
    ~ImageSurface() override;

    // The picture so far; drawing can go on afterwards.
    const QImage &image() const;

    // A new white image of the new size with the old picture at its top-left;
    // the frame keeps its values.
    void resizeDevice(int width, int height) override;

    // Writes the image as a Windows bitmap, whatever the name's extension.
    // Empty on success, otherwise a description of the failure.
    std::string save(const std::string &path) const;

protected:
    void doClear() override;
    void doLine(float x1, float y1, float x2, float y2) override;
    void doCircle(float x, float y, float radius) override;
    void doText(const std::string &value) override;

private:
    // One painter stays open across primitives, since opening one per line
    // costs more than the line; it is closed whenever the image is read.
    QPainter &painter();
    void endPainting() const;

    QImage m_image;
    mutable std::unique_ptr<QPainter> m_painter;
    QFont m_plainFont;
    QFont m_boldFont;
    qreal m_plainAscent = 0.0; // pixels
    qreal m_boldAscent = 0.0;
};

} // namespace kelvane
