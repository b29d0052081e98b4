// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helpers for the display: a surface that records every primitive with
// the drawing state it was drawn in, and a small model builder.

#include <cmath>
#include <string>
#include <vector>

#include "display/displaystate.h"
#include "display/labels.h"
#include "display/surface.h"
#include "model/truss.h"
#include "scriptedmessenger.h"

namespace kelvane::testing {

struct Drawn {
    enum Kind { Line, Circle, Text } kind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // drawing coordinates; circles: centre in x1, y1
    float radius = 0;
    std::string text;
    Colour pen;
    Colour fill;
    FillStyle fillStyle;
    LineStyle lineStyle;
    int width;
    bool emphasis;
    DrawMode mode;
};

class RecordingSurface : public DrawingSurface {
public:
    RecordingSurface(int width = 800, int height = 400) : DrawingSurface(width, height) {}

    std::vector<Drawn> drawn;
    int clears = 0;

    std::vector<Drawn> of(Drawn::Kind kind) const
    {
        std::vector<Drawn> result;
        for (const Drawn &d : drawn)
            if (d.kind == kind)
                result.push_back(d);
        return result;
    }
    std::vector<Drawn> lines() const { return of(Drawn::Line); }
    std::vector<Drawn> circles() const { return of(Drawn::Circle); }
    std::vector<Drawn> texts() const { return of(Drawn::Text); }
    std::vector<Drawn> linesIn(Colour colour) const
    {
        std::vector<Drawn> result;
        for (const Drawn &d : lines())
            if (d.pen == colour)
                result.push_back(d);
        return result;
    }
    const Drawn *findText(const std::string &value) const
    {
        for (const Drawn &d : drawn)
            if (d.kind == Drawn::Text && d.text == value)
                return &d;
        return nullptr;
    }

protected:
    void doClear() override
    {
        drawn.clear();
        ++clears;
    }
    void doLine(float x1, float y1, float x2, float y2) override
    {
        Drawn d = state(Drawn::Line);
        d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
        drawn.push_back(d);
    }
    void doCircle(float x, float y, float radius) override
    {
        Drawn d = state(Drawn::Circle);
        d.x1 = x, d.y1 = y, d.radius = radius;
        drawn.push_back(d);
    }
    void doText(const std::string &value) override
    {
        Drawn d = state(Drawn::Text);
        d.x1 = currentX(), d.y1 = currentY(), d.text = value;
        drawn.push_back(d);
    }

private:
    Drawn state(Drawn::Kind kind) const
    {
        return Drawn{kind,
                     0,
                     0,
                     0,
                     0,
                     0,
                     {},
                     penColour(),
                     fillColour(),
                     fillStyle(),
                     lineStyle(),
                     lineWidth(),
                     labelEmphasis(),
                     drawMode()};
    }
};

struct NodeRowData {
    float x, y, fx = 0, fy = 0, support = 0;
};
struct MemberRowData {
    float i, j, force = 0;
};

inline TrussModel makeModel(const std::vector<NodeRowData> &nodes,
                            const std::vector<MemberRowData> &members = {})
{
    TrussModel model;
    model.nodeCount = static_cast<std::int16_t>(nodes.size());
    model.memberCount = static_cast<std::int16_t>(members.size());
    model.resetTables();
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        model.nodes(n, NODE_X) = nodes[k].x;
        model.nodes(n, NODE_Y) = nodes[k].y;
        model.nodes(n, NODE_FX) = nodes[k].fx;
        model.nodes(n, NODE_FY) = nodes[k].fy;
        model.nodes(n, NODE_SUPPORT) = nodes[k].support;
    }
    for (std::size_t k = 0; k < members.size(); ++k) {
        const int m = static_cast<int>(k) + 1;
        model.members(m, MEMBER_NODE_I) = members[k].i;
        model.members(m, MEMBER_NODE_J) = members[k].j;
        model.members(m, MEMBER_FORCE) = members[k].force;
    }
    return model;
}

// Everything a drawing test hands to the display, with every switch off, in
// a view of 100 px to the metre (the scale the symbols are designed at):
// x -2..6 m, drawing y -3..1 m.
struct DisplayFixture {
    DisplayFixture() { surface.setFrame(-2.0f, -3.0f, 8.0f, 4.0f); }

    TrussModel model;
    Options options;
    AnalysisArrays arrays;
    DisplayState state;
    ViewSwitches switches{false, false, false, false, false};
    ScriptedMessenger messenger;
    RecordingSurface surface;
    int endAnalysisCalls = 0;

    DisplayContext context()
    {
        return DisplayContext{model, options, arrays, state, switches, messenger, [this] {
                                  ++endAnalysisCalls;
                                  state.showDeflected = state.showForces = state.showReactions =
                                      false;
                              }};
    }
};

inline bool near(float a, float b, float tolerance = 1e-4f)
{
    return std::fabs(a - b) <= tolerance;
}

// The pixel box of what shows of every text drawn (blanks at its ends left
// out), as the surface measures it.
inline std::vector<PixelBox> textBoxes(const RecordingSurface &surface)
{
    const PixelMap map(surface);
    std::vector<PixelBox> boxes;
    for (const Drawn &d : surface.texts()) {
        const TextSize size = surface.textSize(d.text, d.emphasis);
        float left = 0.0f, right = 0.0f;
        blankEnds(surface, d.text, d.emphasis, left, right);
        const float x = map.toPixelX(d.x1), y = map.toPixelY(d.y1);
        boxes.push_back(PixelBox{x + left, y, x + size.width - right, y + size.height});
    }
    return boxes;
}

// The first pair of texts whose boxes overlap, as "a / b"; empty if none.
inline std::string overlappingTexts(const RecordingSurface &surface)
{
    const std::vector<PixelBox> boxes = textBoxes(surface);
    const std::vector<Drawn> texts = surface.texts();
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            if (boxes[a].overlaps(boxes[b]))
                return "'" + texts[a].text + "' / '" + texts[b].text + "'";
    return {};
}

}  // namespace kelvane::testing
