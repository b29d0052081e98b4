// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/labels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kelvane {

PixelMap::PixelMap(const DrawingSurface &surface)
{
    const double width = surface.frameWidth();
    const double height = surface.frameHeight();
    if (width == 0.0 || height == 0.0 || surface.deviceWidth() < 1 || surface.deviceHeight() < 1)
        return;
    m_left = surface.frameLeft();
    m_top = surface.frameTop();
    m_pixelsX = surface.deviceWidth() / width;
    m_pixelsY = surface.deviceHeight() / height;
    m_unitsX = static_cast<float>(width / surface.deviceWidth());
    m_unitsY = static_cast<float>(height / surface.deviceHeight());
    m_valid = std::isfinite(m_left) && std::isfinite(m_top) && std::isfinite(m_pixelsX) &&
              std::isfinite(m_pixelsY) && m_unitsX != 0.0f && m_unitsY != 0.0f &&
              std::isfinite(m_unitsX) && std::isfinite(m_unitsY);
}

float PixelMap::toPixelX(float x) const
{
    return static_cast<float>((x - m_left) * m_pixelsX);
}

float PixelMap::toPixelY(float y) const
{
    return static_cast<float>((y - m_top) * m_pixelsY);
}

float PixelMap::toDrawingX(float px) const
{
    return static_cast<float>(m_left + px / m_pixelsX);
}

float PixelMap::toDrawingY(float py) const
{
    return static_cast<float>(m_top + py / m_pixelsY);
}

PixelPoint besidePoint(float x, float y, float dx, float dy, float gap, TextSize size)
{
    // The box's centre moves out until its near edge is gap px from the point.
    const float reach =
        gap + std::fabs(dx) * size.width / 2.0f + std::fabs(dy) * size.height / 2.0f;
    return PixelPoint{x + dx * reach - size.width / 2.0f, y + dy * reach - size.height / 2.0f};
}

namespace {

float pointSegmentDistance(float x, float y, PixelPoint a, PixelPoint b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0.0f ? ((x - a.x) * dx + (y - a.y) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

float pointBoxDistance(PixelPoint p, const PixelBox &box)
{
    const float dx = std::max({box.left - p.x, 0.0f, p.x - box.right});
    const float dy = std::max({box.top - p.y, 0.0f, p.y - box.bottom});
    return std::hypot(dx, dy);
}

// Whether the segment from a to b passes through the box (Liang-Barsky).
bool segmentEntersBox(const PixelBox &box, PixelPoint a, PixelPoint b)
{
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float p[] = {-dx, dx, -dy, dy};
    const float q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0f) {
            if (q[k] < 0.0f)
                return false;
            continue;
        }
        const float r = q[k] / p[k];
        if (p[k] < 0.0f)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}

}  // namespace

float boxSegmentDistance(const PixelBox &box, PixelPoint a, PixelPoint b)
{
    if (segmentEntersBox(box, a, b))
        return 0.0f;
    float nearest = std::min(pointBoxDistance(a, box), pointBoxDistance(b, box));
    for (const float x : {box.left, box.right})
        for (const float y : {box.top, box.bottom})
            nearest = std::min(nearest, pointSegmentDistance(x, y, a, b));
    return nearest;
}

void blankEnds(const DrawingSurface &surface, const std::string &text, bool emphasis, float &left,
               float &right)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        left = surface.textSize(text, emphasis).width;
        right = 0.0f;
        return;
    }
    const std::size_t last = text.find_last_not_of(' ');
    const float blank = surface.textSize(" ", emphasis).width;
    left = blank * static_cast<float>(first);
    right = blank * static_cast<float>(text.size() - 1 - last);
}

LabelPlacer::LabelPlacer(const DrawingSurface &surface) : m_measurer(surface) {}

TextSize LabelPlacer::measure(const std::string &text, bool emphasis) const
{
    return m_measurer.textSize(text, emphasis);
}

void LabelPlacer::addObstacle(const PixelBox &box)
{
    m_obstacles.push_back(box);
}

void LabelPlacer::addLine(PixelPoint a, PixelPoint b)
{
    m_lines.emplace_back(a, b);
}

void LabelPlacer::addBarrier(PixelPoint a, PixelPoint b)
{
    m_barriers.emplace_back(a, b);
}

void LabelPlacer::addOwned(const LabelStyle &style, const std::string &text, TextSize size,
                           const std::vector<PixelPoint> &places, PixelPoint a, PixelPoint b)
{
    const std::size_t before = m_pending.size();
    add(style, text, size, places);
    if (m_pending.size() > before) {
        m_pending.back().owned = true;
        m_pending.back().ownA = a;
        m_pending.back().ownB = b;
    }
}

void LabelPlacer::addWithLeader(const LabelStyle &style, const std::string &text, TextSize size,
                                const std::vector<PixelPoint> &places, PixelPoint a, PixelPoint b)
{
    static const std::vector<PixelPoint> none{PixelPoint{}};
    const std::size_t before = m_pending.size();
    // A member too short for a place beside it still gets its label, at the
    // end of a leader line: one place that is never free stands in.
    add(style, text, size, places.empty() ? none : places);
    if (m_pending.size() > before) {
        Pending &label = m_pending.back();
        label.owned = true;
        label.ownA = a;
        label.ownB = b;
        label.leader = true;
        if (places.empty())
            label.places = 0;
    }
}

void LabelPlacer::add(const LabelStyle &style, const std::string &text,
                      const std::vector<PixelPoint> &places)
{
    add(style, text, measure(text, style.emphasis), places);
}

void LabelPlacer::add(const LabelStyle &style, const std::string &text, TextSize size,
                      const std::vector<PixelPoint> &places)
{
    if (places.empty())
        return;
    Pending label{style, text, size, 0.0f, 0.0f, m_places.size(), places.size(), false, {}, {}};
    blankEnds(m_measurer, text, style.emphasis, label.blankLeft, label.blankRight);
    m_pending.push_back(std::move(label));
    m_places.insert(m_places.end(), places.begin(), places.end());
}

namespace detail {

// Which pixels are taken, by symbols and by labels, over the view and a
// border of a quarter of it all round: a box is free when none of its pixels
// is taken. A test stops at the first taken pixel, so at a dense zoom, where
// nearly everything is taken, each try costs next to nothing. A box that
// reaches beyond the border is not drawn; it would be off the view.
class Occupancy {
public:
    static constexpr std::uint8_t symbol = 1;
    static constexpr std::uint8_t label = 2;
    static constexpr std::uint8_t line = 4;

    Occupancy(int width, int height)
        : m_originX(-(width / 4 + 8)), m_originY(-(height / 4 + 8)),
          m_width(width + 2 * (width / 4 + 8)), m_height(height + 2 * (height / 4 + 8)),
          m_taken(buffer())
    {
        // The buffer is kept from one redraw to the next: fresh pages for
        // every redraw cost more than the placing.
        m_taken.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    }

    bool inside(const PixelBox &box) const
    {
        return box.left >= static_cast<float>(m_originX) &&
               box.top >= static_cast<float>(m_originY) &&
               box.right < static_cast<float>(m_originX + m_width) &&
               box.bottom < static_cast<float>(m_originY + m_height);
    }

    // Whether a pixel the box covers is taken by one of the classes asked.
    bool taken(const PixelBox &box, std::uint8_t classes) const
    {
        int x0, y0, x1, y1;
        if (!span(box, x0, y0, x1, y1))
            return false;
        // The corners and the middle first: what lies beside or across the
        // box shows there soonest.
        const int middle = (y0 + y1) / 2;
        for (const int y : {y0, middle, y1})
            for (const int x : {x0, (x0 + x1) / 2, x1})
                if (m_taken[static_cast<std::size_t>(y) * m_width + static_cast<std::size_t>(x)] &
                    classes)
                    return true;
        if (rowTaken(middle, x0, x1, classes))
            return true;
        for (int y = y0; y <= y1; ++y)
            if (y != middle && rowTaken(y, x0, x1, classes))
                return true;
        return false;
    }

    // How many of the box's pixels a class has taken, counting up to limit.
    int count(const PixelBox &box, std::uint8_t what, int limit) const
    {
        int x0, y0, x1, y1;
        if (!span(box, x0, y0, x1, y1))
            return 0;
        int found = 0;
        for (int y = y0; y <= y1 && found <= limit; ++y) {
            const std::uint8_t *row = m_taken.data() + static_cast<std::size_t>(y) * m_width;
            for (int x = x0; x <= x1; ++x)
                found += (row[x] & what) != 0;
        }
        return found;
    }

    void take(const PixelBox &box, std::uint8_t what)
    {
        int x0, y0, x1, y1;
        if (!span(box, x0, y0, x1, y1))
            return;
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t *row = m_taken.data() + static_cast<std::size_t>(y) * m_width;
            for (int x = x0; x <= x1; ++x)
                row[x] |= what;
        }
    }

    // The pixels a line from a to b passes through, one a step along its
    // longer axis; nothing for a line that is not finite or far too long.
    void takeLine(PixelPoint a, PixelPoint b, std::uint8_t what)
    {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float steps = std::ceil(std::max(std::fabs(dx), std::fabs(dy)));
        if (!std::isfinite(steps) || steps > 100000.0f)
            return;
        const int n = static_cast<int>(steps);
        // Only the steps that can fall inside: a line of the deflected shape
        // may run thousands of pixels past the view.
        int first = 0, last = n;
        if (n > 0 && !stepsInside(a, dx, dy, static_cast<float>(n), first, last))
            return;
        for (int k = first; k <= last; ++k) {
            const float t = n > 0 ? static_cast<float>(k) / steps : 0.0f;
            const float x = std::floor(a.x + t * dx) - static_cast<float>(m_originX);
            const float y = std::floor(a.y + t * dy) - static_cast<float>(m_originY);
            if (x >= 0.0f && y >= 0.0f && x < static_cast<float>(m_width) &&
                y < static_cast<float>(m_height))
                m_taken[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                        static_cast<std::size_t>(x)] |= what;
        }
    }

private:
    // The steps k (of n) of the line from a along (dx, dy) whose point lies
    // within the buffer, widened by a step at either end against rounding;
    // false when none does.
    bool stepsInside(PixelPoint a, float dx, float dy, float n, int &first, int &last) const
    {
        const float ox = static_cast<float>(m_originX), oy = static_cast<float>(m_originY);
        float t0 = 0.0f, t1 = 1.0f;
        const float p[] = {-dx, dx, -dy, dy};
        const float q[] = {a.x - ox, ox + static_cast<float>(m_width) - a.x, a.y - oy,
                           oy + static_cast<float>(m_height) - a.y};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0.0f) {
                if (q[k] < -1.0f)
                    return false;
                continue;
            }
            const float r = q[k] / p[k];
            if (p[k] < 0.0f)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
        }
        if (!(t0 <= t1 + 2.0f / n))
            return false;
        first = static_cast<int>(std::max(std::floor(t0 * n) - 1.0f, 0.0f));
        last = static_cast<int>(std::min(std::ceil(t1 * n) + 1.0f, n));
        return first <= last;
    }

    // The pixels a box covers (those whose centre lies inside it), clipped.
    bool span(const PixelBox &box, int &x0, int &y0, int &x1, int &y1) const
    {
        if (!(box.left < box.right) || !(box.top < box.bottom))
            return false;
        const float ox = static_cast<float>(m_originX), oy = static_cast<float>(m_originY);
        const float fx0 = std::max(std::ceil(box.left - ox - 0.5f), 0.0f);
        const float fy0 = std::max(std::ceil(box.top - oy - 0.5f), 0.0f);
        const float fx1 =
            std::min(std::ceil(box.right - ox - 0.5f) - 1.0f, static_cast<float>(m_width) - 1.0f);
        const float fy1 =
            std::min(std::ceil(box.bottom - oy - 0.5f) - 1.0f, static_cast<float>(m_height) - 1.0f);
        if (!(fx0 <= fx1) || !(fy0 <= fy1))
            return false;
        x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
        x1 = static_cast<int>(fx1), y1 = static_cast<int>(fy1);
        return true;
    }

    // Eight pixels at a time where the row allows.
    bool rowTaken(int y, int x0, int x1, std::uint8_t classes) const
    {
        const std::uint8_t *row = m_taken.data() + static_cast<std::size_t>(y) * m_width;
        const std::uint64_t mask = classes * 0x0101010101010101ull;
        int x = x0;
        for (; x + 7 <= x1; x += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, row + x, sizeof eight);
            if (eight & mask)
                return true;
        }
        for (; x <= x1; ++x)
            if (row[x] & classes)
                return true;
        return false;
    }

    static std::vector<std::uint8_t> &buffer()
    {
        thread_local std::vector<std::uint8_t> taken;
        return taken;
    }

    int m_originX, m_originY;
    int m_width, m_height;
    std::vector<std::uint8_t> &m_taken;
};

}  // namespace detail

using detail::Occupancy;

namespace {

// Free of labels, and of members unless crossing, from a few pixels off the
// member to the end.
bool clearLeader(const Occupancy &occupancy, PixelPoint from, PixelPoint to, bool crossing)
{
    constexpr float skipPixels = 4.0f;  // the leader's own member
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const std::uint8_t blockers = crossing ? Occupancy::label : Occupancy::line | Occupancy::label;
    for (float t = skipPixels; t < length - 1.0f; t += 2.0f) {
        const float x = from.x + dx * t / length, y = from.y + dy * t / length;
        if (occupancy.taken(PixelBox{x - 0.5f, y - 0.5f, x + 0.5f, y + 0.5f}, blockers))
            return false;
    }
    return true;
}

}  // namespace

// Farther out along rays from the member's midpoint, across the member
// first, then round it; the leader runs from the midpoint to the box's
// nearest point. A place is taken only clear of labels and symbols and of
// all but a member or two.
bool LabelPlacer::withLeader(const Pending &label, Occupancy &occupancy, DrawingSurface &surface,
                             const PixelMap &map) const
{
    const PixelPoint a = label.ownA, b = label.ownB;
    const PixelPoint mid{(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float base = length > 0.0f ? std::atan2(-dx, dy) : 0.0f;  // the member's normal
    constexpr std::uint8_t blockers = Occupancy::label | Occupancy::symbol;
    const auto fewLines = static_cast<int>(2.0f * label.size.height);
    constexpr float pi = 3.14159265f;
    constexpr int rays = 16;
    // A leader clear of other members first; one that crosses them only
    // where nothing else is free, as a thin line in the label's colour is
    // still followed back to its member.
    for (const bool crossing : {false, true})
        for (const float reach : {14.0f, 22.0f, 32.0f, 44.0f, 60.0f}) {
            // A long leader across other members is followed back to the
            // wrong one: crossing leaders stay short.
            if (crossing && reach > 32.0f)
                break;
            for (int k = 0; k < rays; ++k) {
                // 0, +1, -1, +2, ... steps round from the normal.
                const int step = (k + 1) / 2 * (k % 2 == 0 ? -1 : 1);
                const float angle = base + static_cast<float>(step) * 2.0f * pi / rays;
                const float ux = std::cos(angle), uy = std::sin(angle);
                const PixelPoint at = besidePoint(mid.x, mid.y, ux, uy, reach, label.size);
                const PixelBox box = visibleBox(label, at);
                if (!occupancy.inside(box) || occupancy.taken(box, blockers) ||
                    occupancy.count(box, Occupancy::line, fewLines) > fewLines)
                    continue;
                const PixelPoint end{std::clamp(mid.x, box.left, box.right),
                                     std::clamp(mid.y, box.top, box.bottom)};
                // The leader itself crosses no other member and no label: a
                // reader follows it back to one member only.
                if (!clearLeader(occupancy, mid, end, crossing))
                    continue;
                occupancy.take(box, Occupancy::label);
                const Colour pen = surface.penColour();
                const int width = surface.lineWidth();
                const LineStyle style = surface.lineStyle();
                surface.setLineWidth(1);
                surface.setLineStyle(LineStyle::Solid);
                surface.setPenColour(label.style.colour);
                surface.line(map.toDrawingX(mid.x), map.toDrawingY(mid.y), map.toDrawingX(end.x),
                             map.toDrawingY(end.y));
                surface.setLineWidth(width);
                surface.setLineStyle(style);
                surface.setPenColour(pen);
                occupancy.takeLine(mid, end, Occupancy::line);
                surface.setTextPosition(map.toDrawingX(at.x), map.toDrawingY(at.y));
                surface.setLabelEmphasis(label.style.emphasis);
                surface.setPenColour(label.style.colour);
                surface.text(label.text);
                return true;
            }
        }
    return false;
}

// What shows of a label at a top-left corner, with air around: two pixels
// at the sides, so that numbers side by side do not read as one, and one
// above and below.
PixelBox LabelPlacer::visibleBox(const Pending &label, PixelPoint topLeft)
{
    return PixelBox{topLeft.x + label.blankLeft - 2.0f, topLeft.y - 1.0f,
                    topLeft.x + label.size.width - label.blankRight + 2.0f,
                    topLeft.y + label.size.height + 1.0f};
}

// A member's label reads as its own only close beside it (the farthest
// place offered lies some 11 px off), beside its middle half rather than at a
// joint, and with every other member plainly farther away than it.
bool LabelPlacer::ownPlace(const Pending &label, const PixelBox &box) const
{
    constexpr float reachPixels = 14.0f;
    // How much nearer its own member a label must be than any other, so
    // that the difference shows at a glance.
    constexpr float clearerPixels = 3.0f;
    const PixelPoint a = label.ownA, b = label.ownB;
    const float own = boxSegmentDistance(box, a, b);
    if (own > reachPixels)
        return false;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    if (lengthSquared > 0.0f) {
        const float cx = (box.left + box.right) / 2.0f, cy = (box.top + box.bottom) / 2.0f;
        const float t = ((cx - a.x) * dx + (cy - a.y) * dy) / lengthSquared;
        if (t < 0.25f || t > 0.75f)
            return false;
    }
    for (const auto &[p, q] : m_lines) {
        const bool same = (p.x == a.x && p.y == a.y && q.x == b.x && q.y == b.y) ||
                          (p.x == b.x && p.y == b.y && q.x == a.x && q.y == a.y);
        if (same)
            continue;
        // Most members are far off: their bounding box says so at once.
        const float near = own + clearerPixels;
        const PixelBox reach{std::min(p.x, q.x) - near, std::min(p.y, q.y) - near,
                             std::max(p.x, q.x) + near, std::max(p.y, q.y) + near};
        if (!(reach.left <= box.right && box.left <= reach.right && reach.top <= box.bottom &&
              box.top <= reach.bottom))
            continue;
        if (boxSegmentDistance(box, p, q) <= own + clearerPixels)
            return false;
    }
    return true;
}

void LabelPlacer::place(DrawingSurface &surface)
{
    std::fill(std::begin(m_hidden), std::end(m_hidden), 0);
    m_leadered = 0;
    std::vector<std::size_t> leaderWanted;
    const Colour pen = surface.penColour();
    const PixelMap map(surface);
    if (map.valid() && !m_pending.empty()) {
        Occupancy occupancy(surface.deviceWidth(), surface.deviceHeight());
        for (const PixelBox &box : m_obstacles)
            occupancy.take(box, Occupancy::symbol);
        for (const auto &[a, b] : m_lines)
            occupancy.takeLine(a, b, Occupancy::line);
        for (const auto &[a, b] : m_barriers)
            occupancy.takeLine(a, b, Occupancy::symbol);
        // By kind, each kind in the order the labels came.
        std::vector<std::size_t> order;
        order.reserve(m_pending.size());
        for (int kind = 0; kind <= static_cast<int>(LabelKind::Grid); ++kind)
            for (std::size_t k = 0; k < m_pending.size(); ++k)
                if (static_cast<int>(m_pending[k].style.kind) == kind)
                    order.push_back(k);
        for (const std::size_t k : order) {
            const Pending &label = m_pending[k];
            constexpr std::uint8_t blockers = Occupancy::label | Occupancy::symbol;
            // Clear of the members first; across a member or two only when
            // nothing else is free, never into a tangle of them.
            const auto fewLines = static_cast<int>(2.0f * label.size.height);
            std::size_t found = label.places;
            for (const bool crossing : {false, true}) {
                const std::uint8_t avoid = crossing ? blockers : blockers | Occupancy::line;
                for (std::size_t p = 0; p < label.places && found == label.places; ++p) {
                    const PixelBox box = visibleBox(label, m_places[label.firstPlace + p]);
                    if (occupancy.inside(box) && !occupancy.taken(box, avoid) &&
                        (!crossing ||
                         occupancy.count(box, Occupancy::line, fewLines) <= fewLines) &&
                        (!label.owned || ownPlace(label, box)))
                        found = p;
                }
                if (found < label.places)
                    break;
            }
            if (found < label.places) {
                const PixelPoint at = m_places[label.firstPlace + found];
                const PixelBox box = visibleBox(label, at);
                occupancy.take(box, Occupancy::label);
                surface.setTextPosition(map.toDrawingX(at.x), map.toDrawingY(at.y));
                surface.setLabelEmphasis(label.style.emphasis);
                surface.setPenColour(label.style.colour);
                surface.text(label.text);
            } else if (label.leader) {
                leaderWanted.push_back(k);
            } else {
                ++m_hidden[static_cast<std::size_t>(label.style.kind)];
            }
        }
        // Leaders only once every label has had its own place, so that a
        // label far out takes no room a nearer one would have had.
        for (const std::size_t k : leaderWanted) {
            const Pending &label = m_pending[k];
            if (withLeader(label, occupancy, surface, map))
                ++m_leadered;
            else
                ++m_hidden[static_cast<std::size_t>(label.style.kind)];
        }
    }
    surface.setPenColour(pen);
    m_pending.clear();
    m_places.clear();
    m_obstacles.clear();
    m_lines.clear();
    m_barriers.clear();
}

}  // namespace kelvane
