// SPDX-License-Identifier: GPL-3.0-or-later
#include "gantrix/generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace kelvane::gantrix {

namespace {

struct Joint {
    double x = 0.0;  // m
    double y = 0.0;  // m
    bool onTop = false;
    bool onBottom = false;
};

struct Bar {
    int a = 0, b = 0;
    MemberGroup group = MemberGroup::Diagonal;
};

// The joints and members of one truss before numbering; indices are local.
class Layout {
public:
    int bottom(double x, double y = 0.0) { return add({x, y, false, true}); }
    int top(double x, double y) { return add({x, y, true, false}); }
    // Where the top chord meets the bottom chord (the eaves of a roof truss,
    // the foot of an inclined end post).
    int eaves(double x) { return add({x, 0.0, true, true}); }
    // A joint of the webs only.
    int web(double x, double y) { return add({x, y, false, false}); }
    int midpoint(int a, int b)
    {
        const Joint &p = m_joints[a], &q = m_joints[b];
        const bool top = p.onTop && q.onTop, bottom = p.onBottom && q.onBottom;
        return add({(p.x + q.x) / 2, (p.y + q.y) / 2, top, bottom});
    }

    void member(int a, int b, MemberGroup group) { m_members.push_back({a, b, group}); }
    void topChord(int a, int b) { member(a, b, MemberGroup::TopChord); }
    void bottomChord(int a, int b) { member(a, b, MemberGroup::BottomChord); }
    void vertical(int a, int b) { member(a, b, MemberGroup::Vertical); }
    void diagonal(int a, int b) { member(a, b, MemberGroup::Diagonal); }
    // A member between two joints of the same chord is part of that chord;
    // any other is a web member.
    void tie(int a, int b)
    {
        const Joint &p = m_joints[a], &q = m_joints[b];
        if (p.onBottom && q.onBottom)
            bottomChord(a, b);
        else if (p.onTop && q.onTop)
            topChord(a, b);
        else
            diagonal(a, b);
    }

    const std::vector<Joint> &joints() const { return m_joints; }
    const std::vector<Bar> &members() const { return m_members; }

private:
    int add(const Joint &joint)
    {
        m_joints.push_back(joint);
        return static_cast<int>(m_joints.size()) - 1;
    }

    std::vector<Joint> m_joints;
    std::vector<Bar> m_members;
};

using Index = std::vector<int>;

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// Pratt and Howe girders with vertical end posts: verticals at every panel
// point; diagonals change direction at mid-span (n even).
void parallelChordGirder(Layout &t, int n, double span, double depth, bool pratt)
{
    Index b, u;
    for (int i = 0; i <= n; ++i) {
        const double x = span * i / n;
        b.push_back(t.bottom(x));
        u.push_back(t.top(x, depth));
    }
    for (int i = 0; i < n; ++i) {
        t.bottomChord(b[at(i)], b[at(i + 1)]);
        t.topChord(u[at(i)], u[at(i + 1)]);
    }
    for (int i = 0; i <= n; ++i)
        t.vertical(b[at(i)], u[at(i)]);
    for (int i = 0; i < n; ++i) {
        // Pratt diagonals fall towards mid-span, Howe diagonals rise towards it.
        const bool fallsRight = (i < n / 2) == pratt;
        if (fallsRight)
            t.diagonal(u[at(i)], b[at(i + 1)]);
        else
            t.diagonal(b[at(i)], u[at(i + 1)]);
    }
}

// Pratt and Howe girders with inclined end posts: the top chord runs from
// the first to the last interior panel point and slopes down to the supports.
void inclinedEndGirder(Layout &t, int n, double span, double depth, bool pratt)
{
    Index b(at(n) + 1), u(at(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double x = span * i / n;
        if (i == 0 || i == n) {
            b[at(i)] = u[at(i)] = t.eaves(x);
        } else {
            b[at(i)] = t.bottom(x);
            u[at(i)] = t.top(x, depth);
        }
    }
    for (int i = 0; i < n; ++i) {
        t.bottomChord(b[at(i)], b[at(i + 1)]);
        t.topChord(u[at(i)], u[at(i + 1)]);
    }
    for (int i = 1; i < n; ++i)
        t.vertical(b[at(i)], u[at(i)]);
    for (int i = 1; i < n / 2; ++i) {
        if (pratt) {
            t.diagonal(u[at(i)], b[at(i + 1)]);
            t.diagonal(u[at(n - i)], b[at(n - i - 1)]);
        } else {
            t.diagonal(b[at(i)], u[at(i + 1)]);
            t.diagonal(b[at(n - i)], u[at(n - i - 1)]);
        }
    }
}

// Warren girder: top joints above the middle of each bottom panel. Its top
// line runs from each support up the end diagonal to the first top joint, as
// an inclined end post does, so the supports are its ends and take their
// share of a load along the top.
void warrenGirder(Layout &t, int n, double span, double depth)
{
    Index b, u;
    for (int i = 0; i <= n; ++i) {
        const double x = span * i / n;
        b.push_back(i == 0 || i == n ? t.eaves(x) : t.bottom(x));
        if (i < n)
            u.push_back(t.top(span * (2 * i + 1) / (2 * n), depth));
    }
    for (int i = 0; i < n; ++i) {
        t.bottomChord(b[at(i)], b[at(i + 1)]);
        if (i + 1 < n)
            t.topChord(u[at(i)], u[at(i + 1)]);
        t.diagonal(b[at(i)], u[at(i)]);
        t.diagonal(u[at(i)], b[at(i + 1)]);
    }
}

// Warren girder with verticals: top and bottom joints at every panel point;
// the diagonals zigzag from each support up to the first top joint and on,
// and every interior panel point has a vertical. The top line has the shape
// of the inclined-end girders' top chord and ends at the supports like it.
void warrenWithVerticals(Layout &t, int n, double span, double depth)
{
    Index b(at(n) + 1), u(at(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double x = span * i / n;
        b[at(i)] = i == 0 || i == n ? t.eaves(x) : t.bottom(x);
        if (i > 0 && i < n)
            u[at(i)] = t.top(x, depth);
    }
    for (int i = 0; i < n; ++i) {
        t.bottomChord(b[at(i)], b[at(i + 1)]);
        if (i > 0 && i + 1 < n)
            t.topChord(u[at(i)], u[at(i + 1)]);
        if (i % 2 == 0)
            t.diagonal(b[at(i)], u[at(i + 1)]);
        else
            t.diagonal(u[at(i)], b[at(i + 1)]);
    }
    for (int i = 1; i < n; ++i)
        t.vertical(b[at(i)], u[at(i)]);
}

// K truss: every vertical but the middle one has a joint at mid-height, from
// which two half-diagonals reach the top and bottom joints of the next panel
// point towards mid-span.
void kTruss(Layout &t, int n, double span, double depth)
{
    Index b(at(n) + 1), m(at(n) + 1, -1), u(at(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double x = span * i / n;
        b[at(i)] = t.bottom(x);
        if (2 * i != n)
            m[at(i)] = t.web(x, depth / 2);
        u[at(i)] = t.top(x, depth);
    }
    for (int i = 0; i < n; ++i) {
        t.bottomChord(b[at(i)], b[at(i + 1)]);
        t.topChord(u[at(i)], u[at(i + 1)]);
    }
    for (int i = 0; i <= n; ++i) {
        if (m[at(i)] < 0) {
            t.vertical(b[at(i)], u[at(i)]);
        } else {
            t.vertical(b[at(i)], m[at(i)]);
            t.vertical(m[at(i)], u[at(i)]);
        }
    }
    for (int i = 0; i < n / 2; ++i) {
        t.diagonal(m[at(i)], b[at(i + 1)]);
        t.diagonal(m[at(i)], u[at(i + 1)]);
        t.diagonal(m[at(n - i)], b[at(n - i - 1)]);
        t.diagonal(m[at(n - i)], u[at(n - i - 1)]);
    }
}

// Height (m) of the rafter above the eaves at panel point j of n.
double rafterHeight(int j, int n, double rise)
{
    // NOLINTNEXTLINE(bugprone-integer-division): n is even, so n / 2 is exact
    return rise * std::min(j, n - j) / (n / 2);
}

// The joints of a roof truss with a vertical under every rafter joint: the
// bottom chord rises to `tieRise` at mid-span (0 for a horizontal tie).
void roofPanelPoints(Layout &t, int n, double span, double rise, double tieRise, Index &b, Index &u)
{
    b.assign(at(n) + 1, 0);
    u.assign(at(n) + 1, 0);
    for (int i = 0; i <= n; ++i) {
        const double x = span * i / n;
        if (i == 0 || i == n) {
            b[at(i)] = u[at(i)] = t.eaves(x);
        } else {
            b[at(i)] = t.bottom(x, rafterHeight(i, n, tieRise));
            u[at(i)] = t.top(x, rafterHeight(i, n, rise));
        }
    }
    for (int i = 0; i < n; ++i) {
        t.bottomChord(b[at(i)], b[at(i + 1)]);
        t.topChord(u[at(i)], u[at(i + 1)]);
    }
    for (int i = 1; i < n; ++i)
        t.vertical(b[at(i)], u[at(i)]);
}

// Howe roof truss: diagonals from each rafter joint down to the foot of the
// next vertical towards mid-span. Pratt roof truss and scissors truss:
// diagonals from the foot of each vertical up to the next rafter joint
// towards the apex.
void verticalRoof(Layout &t, int n, double span, double rise, double tieRise, bool howe)
{
    Index b, u;
    roofPanelPoints(t, n, span, rise, tieRise, b, u);
    for (int i = 1; i < n / 2; ++i) {
        if (howe) {
            t.diagonal(u[at(i)], b[at(i + 1)]);
            t.diagonal(u[at(n - i)], b[at(n - i - 1)]);
        } else {
            t.diagonal(b[at(i)], u[at(i + 1)]);
            t.diagonal(b[at(n - i)], u[at(n - i - 1)]);
        }
    }
}

// One half of a Fink truss: the triangle of rafter a-b (a nearer the eaves)
// and its foot c. The strut from the rafter's midpoint m to c splits it in
// two; at the last level these are braced by the ties a-c and c-b, above it
// each is a smaller Fink half whose foot lies half-way along a-c or c-b, so
// that every W is subdivided by secondary struts and ties.
void finkHalf(Layout &t, int a, int b, int c, int levels)
{
    const int m = t.midpoint(a, b);
    t.diagonal(m, c);
    if (levels == 1) {
        t.topChord(a, m);
        t.topChord(m, b);
        t.tie(a, c);
        t.tie(c, b);
        return;
    }
    const int ca = t.midpoint(a, c);
    const int cb = t.midpoint(c, b);
    t.tie(ca, c);
    t.tie(c, cb);
    finkHalf(t, a, m, ca, levels - 1);
    finkHalf(t, m, b, cb, levels - 1);
}

// Fink roof truss, n = 4 x 2^k panels along the rafters: the tie has three
// equal panels and each rafter with the tie's third point below it forms one
// Fink half; 4 panels give the classic W truss.
void finkRoof(Layout &t, int n, double span, double rise)
{
    int levels = 1;
    for (int perRafter = n / 2; perRafter > 2; perRafter /= 2)
        ++levels;
    const int left = t.eaves(0.0), right = t.eaves(span);
    const int apex = t.top(span / 2, rise);
    const int p1 = t.bottom(span / 3), p2 = t.bottom(2 * span / 3);
    t.bottomChord(p1, p2);
    finkHalf(t, left, apex, p1, levels);
    finkHalf(t, right, apex, p2, levels);
}

// Fan roof truss: the tie has three equal panels; from each of its third
// points struts fan out to the rafter joints of that half, and a tie runs
// up to the apex.
void fanRoof(Layout &t, int n, double span, double rise)
{
    Index u(at(n) + 1);
    u[0] = t.eaves(0.0);
    u[at(n)] = t.eaves(span);
    for (int j = 1; j < n; ++j)
        u[at(j)] = t.top(span * j / n, rafterHeight(j, n, rise));
    const int p1 = t.bottom(span / 3), p2 = t.bottom(2 * span / 3);
    for (int j = 0; j < n; ++j)
        t.topChord(u[at(j)], u[at(j + 1)]);
    t.bottomChord(u[0], p1);
    t.bottomChord(p1, p2);
    t.bottomChord(p2, u[at(n)]);
    for (int j = 1; j <= n / 2; ++j) {
        t.diagonal(u[at(j)], p1);
        t.diagonal(u[at(n - j)], p2);
    }
}

Layout layoutFor(const TrussParameters &p)
{
    Layout t;
    const int n = p.panels;
    switch (p.type) {
    case TrussType::PrattGirder:
        parallelChordGirder(t, n, p.span, p.depth, true);
        break;
    case TrussType::HoweGirder:
        parallelChordGirder(t, n, p.span, p.depth, false);
        break;
    case TrussType::PrattGirderInclined:
        inclinedEndGirder(t, n, p.span, p.depth, true);
        break;
    case TrussType::HoweGirderInclined:
        inclinedEndGirder(t, n, p.span, p.depth, false);
        break;
    case TrussType::WarrenGirder:
        warrenGirder(t, n, p.span, p.depth);
        break;
    case TrussType::WarrenGirderVerticals:
        warrenWithVerticals(t, n, p.span, p.depth);
        break;
    case TrussType::KTruss:
        kTruss(t, n, p.span, p.depth);
        break;
    case TrussType::FinkRoof:
        finkRoof(t, n, p.span, p.depth);
        break;
    case TrussType::FanRoof:
        fanRoof(t, n, p.span, p.depth);
        break;
    case TrussType::HoweRoof:
        verticalRoof(t, n, p.span, p.depth, 0.0, true);
        break;
    case TrussType::PrattRoof:
        verticalRoof(t, n, p.span, p.depth, 0.0, false);
        break;
    case TrussType::ScissorsRoof:
        verticalRoof(t, n, p.span, p.depth, p.depth / 2, false);
        break;
    }
    return t;
}

float supportCode(SupportKind kind)
{
    return kind == SupportKind::Pinned ? pinnedSupportCode : rollerSupportCode;
}

// The downward joint loads (kN) of the chosen load, by local joint index.
std::vector<double> chordLoads(const TrussParameters &p, const std::vector<Joint> &joints,
                               std::size_t left, std::size_t right)
{
    std::vector<double> load(joints.size(), 0.0);
    const bool top = p.loadedChord == LoadedChord::Top;
    std::vector<std::size_t> chord;
    for (std::size_t i = 0; i < joints.size(); ++i)
        if (top ? joints[i].onTop : joints[i].onBottom)
            chord.push_back(i);
    if (p.loadKind == LoadKind::PerJoint) {
        for (std::size_t i : chord)
            if (i != left && i != right)
                load[i] = p.jointLoad;
        return load;
    }
    std::sort(chord.begin(), chord.end(),
              [&joints](std::size_t a, std::size_t b) { return joints[a].x < joints[b].x; });
    for (std::size_t k = 0; k < chord.size(); ++k) {
        const double from = k == 0 ? 0.0 : (joints[chord[k - 1]].x + joints[chord[k]].x) / 2;
        const double to =
            k + 1 == chord.size() ? p.span : (joints[chord[k]].x + joints[chord[k + 1]].x) / 2;
        load[chord[k]] = p.uniformLoad * (to - from);
    }
    return load;
}

}  // namespace

std::vector<FieldError> generateTruss(const TrussParameters &p, GeneratedTruss &truss)
{
    std::vector<FieldError> errors = validateParameters(p);
    if (!errors.empty())
        return errors;

    const Layout layout = layoutFor(p);
    const std::vector<Joint> &joints = layout.joints();

    // Number the joints along the span: by x, and at the same x from the bottom up.
    std::vector<int> order(joints.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&joints](int a, int b) {
        const Joint &ja = joints[at(a)], &jb = joints[at(b)];
        return std::tie(ja.x, ja.y) < std::tie(jb.x, jb.y);
    });
    std::vector<int> number(joints.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        number[at(order[k])] = static_cast<int>(k) + 1;

    std::vector<Bar> members;
    for (const Bar &bar : layout.members())
        members.push_back({std::min(number[at(bar.a)], number[at(bar.b)]),
                           std::max(number[at(bar.a)], number[at(bar.b)]), bar.group});
    std::sort(members.begin(), members.end(),
              [](const Bar &x, const Bar &y) { return std::tie(x.a, x.b) < std::tie(y.a, y.b); });

    GeneratedTruss result;
    TrussModel &model = result.model;
    model.nodeCount = static_cast<std::int16_t>(joints.size());
    model.memberCount = static_cast<std::int16_t>(members.size());
    model.maxNodesOrMembers = capacityFor(model.nodeCount, model.memberCount);
    model.resetTables();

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
    std::vector<double> load = chordLoads(p, joints, left, right);  // kN, downward

    result.onTopChord.resize(joints.size());
    result.onBottomChord.resize(joints.size());
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const int n = number[i];
        const Joint &joint = joints[i];
        model.nodes(n, NODE_X) = static_cast<float>(joint.x);
        model.nodes(n, NODE_Y) = static_cast<float>(joint.y);
        if (i == left)
            model.nodes(n, NODE_SUPPORT) = supportCode(p.leftSupport);
        else if (i == right)
            model.nodes(n, NODE_SUPPORT) = supportCode(p.rightSupport);
        result.onTopChord[at(n - 1)] = joint.onTop;
        result.onBottomChord[at(n - 1)] = joint.onBottom;
    }
    std::vector<double> weight(at(model.nodeCount) + 1, 0.0);  // kN, by node number
    result.memberGroups.reserve(members.size());
    for (std::size_t k = 0; k < members.size(); ++k) {
        const int m = static_cast<int>(k) + 1;
        const Bar &bar = members[k];
        const Section &section = p.section(bar.group);
        model.members(m, MEMBER_NODE_I) = static_cast<float>(bar.a);
        model.members(m, MEMBER_NODE_J) = static_cast<float>(bar.b);
        model.members(m, MEMBER_E) = static_cast<float>(section.elasticModulus);
        model.members(m, MEMBER_A) = static_cast<float>(section.area);
        result.memberGroups.push_back(bar.group);
        if (p.selfWeight) {
            const Joint &i = joints[at(order[at(bar.a - 1)])],
                        &j = joints[at(order[at(bar.b - 1)])];
            const double length = std::hypot(j.x - i.x, j.y - i.y);              // m
            const double half = p.density * section.area * 1.0e-6 * length / 2;  // kN
            weight[at(bar.a)] += half;
            weight[at(bar.b)] += half;
        }
    }
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const int n = number[i];
        const double down = load[i] + weight[at(n)];
        // No -0 in the tables: an unloaded joint reads 0 like any other.
        model.nodes(n, NODE_FY) = down == 0.0 ? 0.0f : static_cast<float>(-down);
    }
    truss = std::move(result);
    return {};
}

std::vector<FieldError> generateTruss(const TrussParameters &parameters, TrussModel &model)
{
    GeneratedTruss truss;
    std::vector<FieldError> errors = generateTruss(parameters, truss);
    if (errors.empty())
        model = std::move(truss.model);
    return errors;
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
