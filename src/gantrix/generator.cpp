#include "gantrix/generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace kelvane::gantrix {

namespace {

struct Joint {
    double x = 0.0;  // m
    double y = 0.0;  // m
    bool onTop = false;
    bool onBottom = false;
};

// The joints and members of one truss before numbering; indices are local.
class Layout {
public:
    int bottom(double x) { return add({x, 0.0, false, true}); }
    int top(double x, double y) { return add({x, y, true, false}); }
    // A joint where a rafter meets the tie (the eaves of a roof truss).
    int eaves(double x) { return add({x, 0.0, true, true}); }
    void member(int a, int b) { m_members.emplace_back(a, b); }

    const std::vector<Joint> &joints() const { return m_joints; }
    const std::vector<std::pair<int, int>> &members() const { return m_members; }

private:
    int add(const Joint &joint)
    {
        m_joints.push_back(joint);
        return static_cast<int>(m_joints.size()) - 1;
    }

    std::vector<Joint> m_joints;
    std::vector<std::pair<int, int>> m_members;
};

// Pratt and Howe girders: verticals at every panel point, the end posts
// included; diagonals change direction at mid-span (n even).
void parallelChordGirder(Layout &t, int n, double span, double depth, bool pratt)
{
    std::vector<int> b, u;
    for (int i = 0; i <= n; ++i) {
        const double x = span * i / n;
        b.push_back(t.bottom(x));
        u.push_back(t.top(x, depth));
    }
    for (int i = 0; i < n; ++i) {
        t.member(b[i], b[i + 1]);
        t.member(u[i], u[i + 1]);
    }
    for (int i = 0; i <= n; ++i)
        t.member(b[i], u[i]);
    for (int i = 0; i < n; ++i) {
        // Pratt diagonals fall towards mid-span, Howe diagonals rise towards it.
        const bool fallsRight = (i < n / 2) == pratt;
        if (fallsRight)
            t.member(u[i], b[i + 1]);
        else
            t.member(b[i], u[i + 1]);
    }
}

// Warren girder: top joints above the middle of each bottom panel.
void warrenGirder(Layout &t, int n, double span, double depth)
{
    std::vector<int> b, u;
    for (int i = 0; i <= n; ++i) {
        b.push_back(t.bottom(span * i / n));
        if (i < n)
            u.push_back(t.top(span * (2 * i + 1) / (2 * n), depth));
    }
    for (int i = 0; i < n; ++i) {
        t.member(b[i], b[i + 1]);
        if (i + 1 < n)
            t.member(u[i], u[i + 1]);
        t.member(b[i], u[i]);
        t.member(u[i], b[i + 1]);
    }
}

// Height (m) of the rafter above the tie at top-chord panel point j of n.
double rafterHeight(int j, int n, double rise)
{
    // NOLINTNEXTLINE(bugprone-integer-division): n is even, so n / 2 is exact
    return rise * std::min(j, n - j) / (n / 2);
}

// Howe roof truss: a vertical under every rafter joint (the king post at the
// apex), diagonals from each rafter joint down to the foot of the next
// vertical towards mid-span.
void howeRoof(Layout &t, int n, double span, double rise)
{
    std::vector<int> b(static_cast<std::size_t>(n) + 1), u(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double x = span * i / n;
        if (i == 0 || i == n) {
            b[i] = u[i] = t.eaves(x);
        } else {
            b[i] = t.bottom(x);
            u[i] = t.top(x, rafterHeight(i, n, rise));
        }
    }
    for (int i = 0; i < n; ++i) {
        t.member(b[i], b[i + 1]);
        t.member(u[i], u[i + 1]);
    }
    for (int i = 1; i < n; ++i)
        t.member(b[i], u[i]);
    for (int i = 1; i < n / 2; ++i) {
        t.member(u[i], b[i + 1]);
        t.member(u[n - i], b[n - i - 1]);
    }
}

// Fink roof truss, n panels along the rafters (n even): the tie has n - 1
// equal panels, and in each half the webs zigzag between rafter and tie
// joints up to the apex, so that the two halves meet in a V under the apex.
// For n = 4 this is the classic W truss.
void finkRoof(Layout &t, int n, double span, double rise)
{
    const int half = n / 2;
    std::vector<int> u(static_cast<std::size_t>(n) + 1), b(static_cast<std::size_t>(n));
    u[0] = b[0] = t.eaves(0.0);
    u[n] = b[n - 1] = t.eaves(span);
    for (int j = 1; j < n; ++j)
        u[j] = t.top(span * j / n, rafterHeight(j, n, rise));
    for (int k = 1; k < n - 1; ++k)
        b[k] = t.bottom(span * k / (n - 1));
    for (int j = 0; j < n; ++j)
        t.member(u[j], u[j + 1]);
    for (int k = 0; k < n - 1; ++k)
        t.member(b[k], b[k + 1]);
    for (int j = 1; j < half; ++j) {
        t.member(u[j], b[j]);
        t.member(b[j], u[j + 1]);
        t.member(u[n - j], b[n - 1 - j]);
        t.member(b[n - 1 - j], u[n - j - 1]);
    }
}

Layout layoutFor(const TrussParameters &p)
{
    Layout layout;
    switch (p.type) {
    case TrussType::PrattGirder:
        parallelChordGirder(layout, p.panels, p.span, p.depth, true);
        break;
    case TrussType::HoweGirder:
        parallelChordGirder(layout, p.panels, p.span, p.depth, false);
        break;
    case TrussType::WarrenGirder: warrenGirder(layout, p.panels, p.span, p.depth); break;
    case TrussType::FinkRoof: finkRoof(layout, p.panels, p.span, p.depth); break;
    case TrussType::HoweRoof: howeRoof(layout, p.panels, p.span, p.depth); break;
    }
    return layout;
}

float supportCode(SupportKind kind)
{
    return kind == SupportKind::Pinned ? pinnedSupportCode : rollerSupportCode;
}

}  // namespace

std::vector<FieldError> generateTruss(const TrussParameters &p, TrussModel &model)
{
    std::vector<FieldError> errors = validateParameters(p);
    if (!errors.empty())
        return errors;

    const Layout layout = layoutFor(p);
    const std::vector<Joint> &joints = layout.joints();

    // Number the joints along the span: by x, and at the same x bottom first.
    std::vector<int> order(joints.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&joints](int a, int b) {
        if (joints[a].x != joints[b].x)
            return joints[a].x < joints[b].x;
        return joints[a].onBottom && !joints[b].onBottom;
    });
    std::vector<int> number(joints.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        number[order[k]] = static_cast<int>(k) + 1;

    std::vector<std::pair<int, int>> members;
    for (const auto &[a, b] : layout.members())
        members.emplace_back(std::min(number[a], number[b]), std::max(number[a], number[b]));
    std::sort(members.begin(), members.end());

    TrussModel result;
    result.nodeCount = static_cast<std::int16_t>(joints.size());
    result.memberCount = static_cast<std::int16_t>(members.size());
    result.maxNodesOrMembers = capacityFor(result.nodeCount, result.memberCount);
    result.resetTables();

    // The supports are the two ends of the bottom chord.
    std::size_t left = joints.size();
    std::size_t right = joints.size();
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (!joints[i].onBottom)
            continue;
        if (left == joints.size() || joints[i].x < joints[left].x)
            left = i;
        if (right == joints.size() || joints[i].x > joints[right].x)
            right = i;
    }
    const int leftNode = number[left];
    const int rightNode = number[right];
    const bool loadTop = p.loadedChord == LoadedChord::Top;
    const float load = p.jointLoad == 0.0 ? 0.0f : static_cast<float>(-p.jointLoad);
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const int n = number[i];
        const Joint &joint = joints[i];
        result.nodes(n, NODE_X) = static_cast<float>(joint.x);
        result.nodes(n, NODE_Y) = static_cast<float>(joint.y);
        if (n == leftNode)
            result.nodes(n, NODE_SUPPORT) = supportCode(p.leftSupport);
        else if (n == rightNode)
            result.nodes(n, NODE_SUPPORT) = supportCode(p.rightSupport);
        else if (loadTop ? joint.onTop : joint.onBottom)
            result.nodes(n, NODE_FY) = load;
    }
    for (std::size_t k = 0; k < members.size(); ++k) {
        const int m = static_cast<int>(k) + 1;
        result.members(m, MEMBER_NODE_I) = static_cast<float>(members[k].first);
        result.members(m, MEMBER_NODE_J) = static_cast<float>(members[k].second);
        result.members(m, MEMBER_E) = static_cast<float>(p.elasticModulus);
        result.members(m, MEMBER_A) = static_cast<float>(p.area);
    }
    model = std::move(result);
    return {};
}

std::int16_t capacityFor(int nodeCount, int memberCount)
{
    const int larger =
        std::max({nodeCount, memberCount, static_cast<int>(defaultMaxNodesOrMembers)});
    return static_cast<std::int16_t>(std::min<long long>(larger, largestCount));
}

int nodeNumberSpread(const TrussModel &model)
{
    int spread = 0;
    for (int m = 1; m <= model.memberCount; ++m) {
        const int i = nodeIndex(model.members(m, MEMBER_NODE_I));
        const int j = nodeIndex(model.members(m, MEMBER_NODE_J));
        spread = std::max(spread, std::abs(j - i));
    }
    return spread;
}

}  // namespace kelvane::gantrix
