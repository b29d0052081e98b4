// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/samples.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace kelvane {

namespace {

// Node n becomes node newNumber[n]; members follow their nodes.
void renumberNodes(TrussModel &model, const std::vector<int> &newNumber)
{
    const int count = model.nodeCount;
    const NodeTable old = model.nodes;
    for (int n = 1; n <= count; ++n)
        for (int c = 0; c < nodeColumnCount; ++c)
            model.nodes(newNumber[n], c) = old(n, c);
    for (int m = 1; m <= model.memberCount; ++m) {
        for (const int column : {MEMBER_NODE_I, MEMBER_NODE_J}) {
            const int n = nodeIndex(model.members(m, column));
            if (n >= 1 && n <= count)
                model.members(m, column) = static_cast<float>(newNumber[n]);
        }
    }
}

// A model with room for the given counts, all zeros.
TrussModel emptyModel(int nodes, int members)
{
    TrussModel model;
    model.nodeCount = static_cast<std::int16_t>(nodes);
    model.memberCount = static_cast<std::int16_t>(members);
    model.maxNodesOrMembers = std::max(model.nodeCount, model.memberCount);
    model.resetTables();
    return model;
}

void setMember(TrussModel &model, int m, int i, int j, float e, float area)
{
    model.members(m, MEMBER_NODE_I) = static_cast<float>(i);
    model.members(m, MEMBER_NODE_J) = static_cast<float>(j);
    model.members(m, MEMBER_E) = e;
    model.members(m, MEMBER_A) = area;
}

}  // namespace

TrussModel makePrattGirder(const PrattGirderShape &shape)
{
    const int joints = std::max(shape.jointCount, 4);
    const int panels = joints / 2;
    const bool rightEndVertical = joints % 2 == 1;
    const int lastTop = rightEndVertical ? panels : panels - 1;

    // Node numbers along the span: bottom joint b at x = b, then the top joint above.
    std::vector<int> bottom(static_cast<std::size_t>(panels) + 1);
    std::vector<int> top(static_cast<std::size_t>(panels) + 1, 0);  // 0: no top joint
    int next = 1;
    for (int x = 0; x <= panels; ++x) {
        bottom[x] = next++;
        if (x >= 1 && x <= lastTop)
            top[x] = next++;
    }

    const auto nodes = static_cast<std::int16_t>(next - 1);
    TrussModel model = emptyModel(nodes, 2 * nodes - 3);

    for (int x = 0; x <= panels; ++x) {
        const auto xm = static_cast<float>(x * shape.panelWidth);
        model.nodes(bottom[x], NODE_X) = xm;
        if (x > 0 && x < panels)
            model.nodes(bottom[x], NODE_FY) = shape.panelLoad;
        if (top[x] != 0) {
            model.nodes(top[x], NODE_X) = xm;
            model.nodes(top[x], NODE_Y) = static_cast<float>(shape.depth);
        }
    }
    model.nodes(bottom[0], NODE_SUPPORT) = 3.0f;
    model.nodes(bottom[panels], NODE_SUPPORT) = 1.0f;

    int m = 0;
    const auto add = [&](int i, int j, float area) { setMember(model, ++m, i, j, shape.e, area); };
    for (int x = 0; x < panels; ++x) {
        add(bottom[x], bottom[x + 1], shape.chordArea);
        if (top[x] != 0 && top[x + 1] != 0)
            add(top[x], top[x + 1], shape.chordArea);
        if (top[x + 1] != 0)
            add(top[x + 1], bottom[x + 1], shape.webArea);
        // Diagonals fall towards mid-span; at the ends the inclined end post.
        if (2 * x < panels) {
            if (top[x] != 0)
                add(top[x], bottom[x + 1], shape.webArea);
            else
                add(bottom[x], top[x + 1], shape.chordArea);
        } else {
            if (top[x + 1] != 0)
                add(top[x + 1], bottom[x], shape.webArea);
            else
                add(top[x], bottom[x + 1], shape.chordArea);
        }
    }
    return model;
}

void shuffleNodeNumbers(TrussModel &model, std::uint32_t seed)
{
    const int count = model.nodeCount;
    std::vector<int> newNumber(static_cast<std::size_t>(count) + 1);
    std::iota(newNumber.begin(), newNumber.end(), 0);
    std::mt19937 random(seed);
    for (int i = count; i > 1; --i) {
        const int pick = 1 + static_cast<int>(random() % static_cast<std::uint32_t>(i));
        std::swap(newNumber[i], newNumber[pick]);
    }
    renumberNodes(model, newNumber);
}

void numberChordByChord(TrussModel &model)
{
    const int count = model.nodeCount;
    std::vector<int> byPlace(static_cast<std::size_t>(count));
    std::iota(byPlace.begin(), byPlace.end(), 1);
    std::stable_sort(byPlace.begin(), byPlace.end(), [&](int a, int b) {
        const float ya = model.nodes(a, NODE_Y), yb = model.nodes(b, NODE_Y);
        if (ya != yb)
            return ya < yb;
        return model.nodes(a, NODE_X) < model.nodes(b, NODE_X);
    });
    std::vector<int> newNumber(static_cast<std::size_t>(count) + 1, 0);
    for (int k = 0; k < count; ++k)
        newNumber[static_cast<std::size_t>(byPlace[static_cast<std::size_t>(k)])] = k + 1;
    renumberNodes(model, newNumber);
}

TrussModel makeWarrenGirder(const WarrenGirderShape &shape)
{
    const int panels = std::max((shape.jointCount - 1) / 2, 2);
    // Along the span: bottom joint b is 2b + 1, the top joint of panel b is 2b + 2.
    const auto bottom = [](int b) { return 2 * b + 1; };
    const auto top = [](int b) { return 2 * b + 2; };
    TrussModel model = emptyModel(2 * panels + 1, 4 * panels - 1);
    for (int b = 0; b <= panels; ++b) {
        model.nodes(bottom(b), NODE_X) = static_cast<float>(b * shape.panelWidth);
        if (b > 0 && b < panels)
            model.nodes(bottom(b), NODE_FY) = shape.panelLoad;
        if (b < panels) {
            model.nodes(top(b), NODE_X) = static_cast<float>((b + 0.5) * shape.panelWidth);
            model.nodes(top(b), NODE_Y) = static_cast<float>(shape.depth);
        }
    }
    model.nodes(bottom(0), NODE_SUPPORT) = 3.0f;
    model.nodes(bottom(panels), NODE_SUPPORT) = 1.0f;
    int m = 0;
    for (int b = 0; b < panels; ++b) {
        setMember(model, ++m, bottom(b), bottom(b + 1), shape.e, shape.area);
        setMember(model, ++m, bottom(b), top(b), shape.e, shape.area);
        setMember(model, ++m, top(b), bottom(b + 1), shape.e, shape.area);
        if (b + 1 < panels)
            setMember(model, ++m, top(b), top(b + 1), shape.e, shape.area);
    }
    return model;
}

TrussModel makeBracedLattice(int columns, int rows)
{
    columns = std::max(columns, 2);
    rows = std::max(rows, 2);
    const auto node = [columns](int c, int r) { return r * columns + c + 1; };
    const int members = rows * (columns - 1) + columns * (rows - 1) + (columns - 1) * (rows - 1);
    TrussModel model = emptyModel(columns * rows, members);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            model.nodes(node(c, r), NODE_X) = static_cast<float>(c);
            model.nodes(node(c, r), NODE_Y) = static_cast<float>(r);
            if (r == rows - 1)
                model.nodes(node(c, r), NODE_FY) = -10.0f;
        }
    }
    model.nodes(node(0, 0), NODE_SUPPORT) = 3.0f;
    model.nodes(node(columns - 1, 0), NODE_SUPPORT) = 1.0f;
    int m = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c + 1 < columns)
                setMember(model, ++m, node(c, r), node(c + 1, r), 200.0f, 1000.0f);
            if (r + 1 < rows)
                setMember(model, ++m, node(c, r), node(c, r + 1), 200.0f, 1000.0f);
            if (c + 1 < columns && r + 1 < rows)
                setMember(model, ++m, node(c, r), node(c + 1, r + 1), 200.0f, 1000.0f);
        }
    }
    return model;
}

}  // namespace kelvane
