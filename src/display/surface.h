// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface the truss display draws on, as an interface, so that the
// drawing logic runs without a window: the desktop draws into a retained
// QImage (surface/imagesurface.h), tests into a recording surface.
//
// The base class holds the drawing state (pens, fill, line style and width,
// text position, label emphasis, draw mode) and the user frame: left, top,
// width and height in drawing coordinates, which are model metres with y
// negated, so (left, top) is the top-left corner of the device. Subclasses
// only put the primitives on their device, reading the state as they go.

#include <cstdint>
#include <string>

namespace kelvane {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Colour &other) const = default;
};

// The named colours of the display.
namespace colours {
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour green{0, 255, 0};
inline constexpr Colour blue{0, 0, 255};
inline constexpr Colour grey{128, 128, 128};
inline constexpr Colour yellow{255, 255, 0};
inline constexpr Colour white{255, 255, 255};
}  // namespace colours

enum class FillStyle { Solid, Transparent };  // applies to circles
enum class LineStyle { Solid, Dashed };
// Copy draws in the pen colour; Invert inverts what lies under the stroke, so
// drawing the same line twice leaves the image as it was (rubber lines).
enum class DrawMode { Copy, Invert };

// The size of a text as text() draws it, in device-independent pixels.
struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

class DrawingSurface {
public:
    DrawingSurface(int deviceWidth = 1, int deviceHeight = 1);
    virtual ~DrawingSurface() = default;
    DrawingSurface(const DrawingSurface &) = delete;
    DrawingSurface &operator=(const DrawingSurface &) = delete;

    // Drawing state; kept until changed.
    Colour penColour() const { return m_penColour; }
    void setPenColour(Colour colour) { m_penColour = colour; }
    Colour fillColour() const { return m_fillColour; }
    void setFillColour(Colour colour) { m_fillColour = colour; }
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style) { m_fillStyle = style; }
    LineStyle lineStyle() const { return m_lineStyle; }
    void setLineStyle(LineStyle style) { m_lineStyle = style; }
    int lineWidth() const { return m_lineWidth; }  // pixels
    void setLineWidth(int pixels) { m_lineWidth = pixels; }
    bool labelEmphasis() const { return m_labelEmphasis; }
    void setLabelEmphasis(bool on) { m_labelEmphasis = on; }
    DrawMode drawMode() const { return m_drawMode; }
    void setDrawMode(DrawMode mode) { m_drawMode = mode; }

    // Current text position, drawing coordinates (m).
    float currentX() const { return m_currentX; }
    float currentY() const { return m_currentY; }
    void setTextPosition(float x, float y);

    // User frame in drawing coordinates (m).
    float frameLeft() const { return m_left; }
    float frameTop() const { return m_top; }
    float frameWidth() const { return m_width; }
    float frameHeight() const { return m_height; }
    void setFrame(float left, float top, float width, float height);

    // Device size in pixels.
    int deviceWidth() const { return m_deviceWidth; }
    int deviceHeight() const { return m_deviceHeight; }
    // New device size; the user frame keeps its four values, so the drawing
    // stretches with the device until the next fit.
    virtual void resizeDevice(int width, int height);

    // Primitives, in drawing coordinates (m). A line leaves the text position
    // at its end, a circle at its centre. Text is drawn unscaled with its
    // top-left corner at the text position, in the pen colour.
    void clear();
    void line(float x1, float y1, float x2, float y2);
    void circle(float x, float y, float radius);
    void text(const std::string &value);

    // How large text() would draw the value, plain or under label emphasis;
    // labels are placed by it. The base class estimates it for the display's
    // 11-pixel font; a surface that knows its font measures it.
    virtual TextSize textSize(const std::string &value, bool emphasis) const;

protected:
    virtual void doClear() = 0;
    virtual void doLine(float x1, float y1, float x2, float y2) = 0;
    virtual void doCircle(float x, float y, float radius) = 0;
    virtual void doText(const std::string &value) = 0;

private:
    Colour m_penColour = colours::black;
    Colour m_fillColour = colours::black;
    FillStyle m_fillStyle = FillStyle::Transparent;
    LineStyle m_lineStyle = LineStyle::Solid;
    int m_lineWidth = 1;
    bool m_labelEmphasis = false;
    DrawMode m_drawMode = DrawMode::Copy;
    float m_currentX = 0.0f;
    float m_currentY = 0.0f;
    float m_left = 0.0f;
    float m_top = 0.0f;
    float m_width = 1.0f;
    float m_height = 1.0f;
    int m_deviceWidth;
    int m_deviceHeight;
};

}  // namespace kelvane
