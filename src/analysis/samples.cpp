#include "analysis/samples.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace kelvane {

TrussModel makePrattGirder(const PrattGirderShape &shape)
{
    const int joints = std::max(shape.jointCount, 4);
    const int panels = joints / 2;
    const bool rightEndVertical = joints % 2 == 1;
    const int lastTop = rightEndVertical ? panels : panels - 1;

    // Node numbers along the span: bottom joint b at x = b, then the top joint above.
    std::vector<int> bottom(static_cast<std::size_t>(panels) + 1);
    std::vector<int> top(static_cast<std::size_t>(panels) + 1, 0); // 0: no top joint
    int next = 1;
    for (int x = 0; x <= panels; ++x) {
        bottom[x] = next++;
        if (x >= 1 && x <= lastTop)
            top[x] = next++;
    }

    TrussModel model;
    model.nodeCount = static_cast<std::int16_t>(next - 1);
    model.memberCount = static_cast<std::int16_t>(2 * model.nodeCount - 3);
    model.maxNodesOrMembers = std::max(model.nodeCount, model.memberCount);
    model.resetTables();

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
    const auto add = [&](int i, int j, float area) {
        ++m;
        model.members(m, MEMBER_NODE_I) = static_cast<float>(i);
        model.members(m, MEMBER_NODE_J) = static_cast<float>(j);
        model.members(m, MEMBER_E) = shape.e;
        model.members(m, MEMBER_A) = area;
    };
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

} // namespace kelvane
