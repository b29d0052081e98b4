// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Labels placed in screen space. Every layer hands its labels in with the
// places it would like them, best first, in device-independent pixels; one
// pass then puts them on the surface in order of importance, each at the
// first place where it overlaps no label already placed and no symbol, and
// leaves out a label that fits nowhere (a dense zoom), rather than piling
// labels on top of each other.

#include <cstddef>
#include <string>
#include <vector>

#include "display/surface.h"

namespace kelvane {

namespace detail {
class Occupancy;
}

// Drawing coordinates (m) to device-independent pixels of a surface, and back.
class PixelMap {
public:
    explicit PixelMap(const DrawingSurface &surface);

    // False when the frame gives no finite scale (a surface of no size).
    bool valid() const { return m_valid; }
    float toPixelX(float x) const;
    float toPixelY(float y) const;
    float toDrawingX(float px) const;
    float toDrawingY(float py) const;
    // Drawing units (m) per pixel along x and y.
    float unitsPerPixelX() const { return m_unitsX; }
    float unitsPerPixelY() const { return m_unitsY; }

private:
    double m_left = 0.0, m_top = 0.0;
    double m_pixelsX = 1.0, m_pixelsY = 1.0;  // pixels per drawing unit
    float m_unitsX = 1.0f, m_unitsY = 1.0f;
    bool m_valid = false;
};

struct PixelPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct PixelBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool overlaps(const PixelBox &other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// Placing order: earlier kinds win a contested place. Grid labels come last:
// they are background and give way to everything of the truss.
enum class LabelKind { Load, Force, Node, Member, Grid };

struct LabelStyle {
    LabelKind kind = LabelKind::Node;
    Colour colour = colours::black;
    bool emphasis = false;
};

// The top-left corner of a box of size w x h (px) that sits beside the point
// (x, y) px in the direction (dx, dy) (a unit vector), gap px away from it.
// The shortest distance (px) between a box and the segment from a to b;
// 0 where the segment touches or crosses the box.
float boxSegmentDistance(const PixelBox &box, PixelPoint a, PixelPoint b);

PixelPoint besidePoint(float x, float y, float dx, float dy, float gap, TextSize size);

// How far the blanks at the start and the end of a text reach (px), as the
// surface measures them; a label's visible box leaves them out.
void blankEnds(const DrawingSurface &surface, const std::string &text, bool emphasis, float &left,
               float &right);

class LabelPlacer {
public:
    explicit LabelPlacer(const DrawingSurface &surface);

    // The surface's current view; labels are placed in the view of place().
    PixelMap map() const { return PixelMap(m_measurer); }
    TextSize measure(const std::string &text, bool emphasis) const;

    // A symbol (node circle, support) labels keep clear of, px.
    void addObstacle(const PixelBox &box);
    // A line (a member) a label should rather not cross, px; a label crosses
    // one only where it has no other place.
    void addLine(PixelPoint a, PixelPoint b);
    // A drawn line no label may cross (the dashed deflected shape, where a
    // dash beside a number would read as a minus sign), px.
    void addBarrier(PixelPoint a, PixelPoint b);
    // A label with the top-left corners to try, best first, px.
    void add(const LabelStyle &style, const std::string &text,
             const std::vector<PixelPoint> &places);
    // As add, for a label whose size the caller measured already.
    void add(const LabelStyle &style, const std::string &text, TextSize size,
             const std::vector<PixelPoint> &places);

    // As add, for a label that belongs to the member from a to b (its number
    // or its force): it stands only where a reader takes it for that
    // member's, close beside it, off its ends and nearer to it than to any
    // other member; where no such place is free it is left out.
    void addOwned(const LabelStyle &style, const std::string &text, TextSize size,
                  const std::vector<PixelPoint> &places, PixelPoint a, PixelPoint b);

    // As addOwned, for a label that must be shown or accounted for: where no
    // place beside its member is free (or places is empty, a member too
    // short for one), it goes to a free place farther out with a leader
    // line from the member's midpoint; where none is free either, it is
    // counted as hidden.
    void addWithLeader(const LabelStyle &style, const std::string &text, TextSize size,
                       const std::vector<PixelPoint> &places, PixelPoint a, PixelPoint b);

    // Places every label and draws those that fit; the pen colour is given
    // back, the label emphasis left as the last label set it. Clears the
    // labels and obstacles.
    void place(DrawingSurface &surface);

    // Of the last place(): labels of a kind left out, and those drawn at the
    // end of a leader line.
    int hidden(LabelKind kind) const { return m_hidden[static_cast<std::size_t>(kind)]; }
    int leadered() const { return m_leadered; }

private:
    struct Pending {
        LabelStyle style;
        std::string text;
        TextSize size;
        float blankLeft = 0.0f;   // px of blanks at either end, which show
        float blankRight = 0.0f;  // nothing and may lie over anything
        std::size_t firstPlace = 0;
        std::size_t places = 0;
        bool owned = false;  // belongs to the member from ownA to ownB
        PixelPoint ownA, ownB;
        bool leader = false;  // may stand farther out with a leader line
    };

    bool ownPlace(const Pending &label, const PixelBox &box) const;
    bool withLeader(const Pending &label, detail::Occupancy &occupancy, DrawingSurface &surface,
                    const PixelMap &map) const;

    static PixelBox visibleBox(const Pending &label, PixelPoint topLeft);

    const DrawingSurface &m_measurer;
    std::vector<PixelBox> m_obstacles;
    std::vector<std::pair<PixelPoint, PixelPoint>> m_lines;
    std::vector<std::pair<PixelPoint, PixelPoint>> m_barriers;
    std::vector<Pending> m_pending;
    std::vector<PixelPoint> m_places;
    int m_hidden[static_cast<std::size_t>(LabelKind::Grid) + 1] = {};
    int m_leadered = 0;
};

}  // namespace kelvane
