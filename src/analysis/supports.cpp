// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis with support details and extra actions: the whole system of
// 2 x nodeCount degrees of freedom in Eigen's sparse matrices, turned at the
// inclined rollers, partitioned into free and held degrees of freedom and
// solved by a sparse LDL^T factorisation.

#include "analysis/supports.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <algorithm>
#include <cmath>
#include <new>
#include <sstream>
#include <tuple>
#include <utility>

#include "analysis/memberrows.h"

namespace kelvane {

namespace {

using Sparse = Eigen::SparseMatrix<double>;
using Vector = Eigen::VectorXd;

constexpr double pi = 3.14159265358979323846;

std::string number(double value)
{
    std::ostringstream text;
    text.precision(6);
    text << value;
    return text.str();
}

void refuse(AnalysisContext &context, const std::string &why)
{
    context.messages.push_back({why + "\nAnalysis aborted", MessageIcon::Critical});
    context.model.analysisDone = false;
    if (context.statusChanged)
        context.statusChanged();
}

// cos and sin of an angle in degrees, exact at the multiples of 90 degrees,
// so that a roller at 0 or 90 degrees is the node table's roller.
std::pair<double, double> direction(double degrees)
{
    const double quarter = std::fmod(degrees, 360.0) / 90.0;
    if (quarter == std::round(quarter)) {
        switch ((static_cast<int>(quarter) % 4 + 4) % 4) {
        case 0:
            return {1.0, 0.0};
        case 1:
            return {0.0, 1.0};
        case 2:
            return {-1.0, 0.0};
        default:
            return {0.0, -1.0};
        }
    }
    const double radians = degrees * pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

struct Joint {
    const JointSupport *support = nullptr;
    bool holdsX = false;  // by the node row's code, with no inclined roller
    bool holdsY = false;
    bool inclined = false;
    double c = 1.0, s = 0.0;  // rolling direction
    double kx = 0.0, ky = 0.0;
    double settleX = 0.0, settleY = 0.0;  // mm
    bool supported() const { return holdsX || holdsY || inclined || kx > 0.0 || ky > 0.0; }
};

struct Member {
    int m = 0, i = 0, j = 0;
    double c = 0.0, s = 0.0, lengthMm = 0.0;
    double stiffness = 0.0;  // E A / L, kN/mm
    double initial = 0.0;    // kN
    bool carries = false;    // E and A above 0
};

bool finiteInput(AnalysisContext &context)
{
    const TrussModel &model = context.model;
    const struct {
        int column;
        const char *what;
    } values[] = {{NODE_X, "x coordinate"},
                  {NODE_Y, "y coordinate"},
                  {NODE_FX, "load in x"},
                  {NODE_FY, "load in y"}};
    for (int n = 1; n <= lastNodeRow(model); ++n)
        for (const auto &value : values)
            if (!std::isfinite(model.nodes(n, value.column))) {
                refuse(context, "The " + std::string(value.what) + " of joint " +
                                    std::to_string(n) + " is not a finite number");
                return false;
            }
    for (int m = 1; m <= lastMemberRow(model); ++m)
        if (!std::isfinite(model.members(m, MEMBER_PS))) {
            refuse(context,
                   "The initial force of member " + std::to_string(m) + " is not a finite number");
            return false;
        }
    return true;
}

// The joints' supports from their codes and details; false, with the
// message, for a detail the analysis cannot take.
bool readSupports(AnalysisContext &context, const SupportDetails &details,
                  std::vector<Joint> &joints)
{
    const TrussModel &model = context.model;
    const std::vector<std::int16_t> held = restrainedDofs(model, 2 * model.nodeCount);
    for (int n = 1; n <= model.nodeCount; ++n) {
        joints[static_cast<std::size_t>(n)].holdsX = held[static_cast<std::size_t>(2 * n - 1)];
        joints[static_cast<std::size_t>(n)].holdsY = held[static_cast<std::size_t>(2 * n)];
    }
    for (const JointSupport &support : details.joints) {
        const std::string joint = "joint " + std::to_string(support.joint);
        if (!isAnalysedNode(model, support.joint)) {
            refuse(context, "The support details name " + joint + ", which does not exist");
            return false;
        }
        Joint &j = joints[static_cast<std::size_t>(support.joint)];
        if (j.support) {
            refuse(context, "The support details of " + joint + " are given twice");
            return false;
        }
        j.support = &support;
        for (const auto &[spring, axis, into] :
             {std::tuple{support.kx, "x", &j.kx}, std::tuple{support.ky, "y", &j.ky}}) {
            if (!spring)
                continue;
            if (!(std::isfinite(*spring) && *spring > 0.0)) {
                refuse(context, "The spring in " + std::string(axis) + " of " + joint +
                                    " has a stiffness of " + number(*spring) +
                                    " kN/mm\nA spring's stiffness must be a positive number");
                return false;
            }
            *into = *spring;
        }
        if (support.rollerAngle) {
            if (!std::isfinite(*support.rollerAngle)) {
                refuse(context,
                       "The angle of the inclined roller of " + joint + " is not a finite number");
                return false;
            }
            j.inclined = true;
            j.holdsX = j.holdsY = false;
            std::tie(j.c, j.s) = direction(*support.rollerAngle);
        }
    }
    for (const MemberExpansion &e : details.expansion) {
        if (!hasMemberRow(model, e.member)) {
            refuse(context, "An expansion coefficient is given for member " +
                                std::to_string(e.member) + ", which does not exist");
            return false;
        }
        if (!std::isfinite(e.alpha)) {
            refuse(context, "The expansion coefficient of member " + std::to_string(e.member) +
                                " is not a finite number");
            return false;
        }
    }
    return true;
}

bool readSettlements(AnalysisContext &context, const ExtraActions &actions,
                     const std::string &caseName, std::vector<Joint> &joints)
{
    const std::string where = " in load case \"" + caseName + "\"";
    for (const Settlement &settlement : actions.settlements) {
        const std::string joint = "joint " + std::to_string(settlement.joint);
        if (!isAnalysedNode(context.model, settlement.joint)) {
            refuse(context, "A settlement" + where + " names " + joint + ", which does not exist");
            return false;
        }
        Joint &j = joints[static_cast<std::size_t>(settlement.joint)];
        for (const auto &[value, axis, holds, into] :
             {std::tuple{settlement.dx, "x", j.holdsX, &j.settleX},
              std::tuple{settlement.dy, "y", j.holdsY, &j.settleY}}) {
            if (!value)
                continue;
            if (!std::isfinite(*value)) {
                refuse(context, "The settlement in " + std::string(axis) + " of " + joint + where +
                                    " is not a finite number");
                return false;
            }
            if (!holds) {
                refuse(context, "The settlement in " + std::string(axis) + " of " + joint + where +
                                    " is at a direction no support holds");
                return false;
            }
            *into += *value;
        }
    }
    return true;
}

// Each member's geometry and stiffness, with the member messages of the
// driver; temperature changes added to the initial forces.
bool readMembers(AnalysisContext &context, const SupportDetails &details,
                 const ExtraActions &actions, const std::string &caseName,
                 std::vector<Member> &members)
{
    TrussModel &model = context.model;
    for (int m = 1; m <= lastMemberRow(model); ++m) {
        Member &member = members[static_cast<std::size_t>(m)];
        member.m = m;
        member.initial = model.members(m, MEMBER_PS);
        ExactMemberMatrix full{};
        const bool valid = memberStiffness(context, full, m);
        if (!checkMemberNodes(context, m) || !valid)
            continue;
        member.i = memberNodeI(model, m);
        member.j = memberNodeJ(model, m);
        if (!exactGeometry(model, m, member.c, member.s, member.lengthMm))
            continue;
        const double e = model.members(m, MEMBER_E), a = model.members(m, MEMBER_A);
        member.stiffness = e * a / member.lengthMm;
        member.carries = e > 0.0 && a > 0.0;
    }
    const std::string where = " in load case \"" + caseName + "\"";
    for (const TemperatureChange &t : actions.temperatures) {
        const std::string member = "member " + std::to_string(t.member);
        if (!hasMemberRow(model, t.member)) {
            refuse(context,
                   "A temperature change" + where + " names " + member + ", which does not exist");
            return false;
        }
        if (!std::isfinite(t.change)) {
            refuse(context,
                   "The temperature change of " + member + where + " is not a finite number");
            return false;
        }
        const MemberExpansion *expansion = nullptr;
        for (const MemberExpansion &e : details.expansion)
            if (e.member == t.member)
                expansion = &e;
        if (!expansion) {
            refuse(context, "The temperature change of " + member + where +
                                " has no expansion coefficient to act with\nGive " + member +
                                " its expansion coefficient");
            return false;
        }
        Member &into = members[static_cast<std::size_t>(t.member)];
        const double ea = static_cast<double>(model.members(t.member, MEMBER_E)) *
                          model.members(t.member, MEMBER_A);  // kN
        if (into.carries)
            into.initial -= ea * expansion->alpha * t.change;
    }
    return true;
}

// The joint loads equivalent to the member loads, added to load (kN, by
// degree of freedom 1..dofCount).
bool addMemberLoads(AnalysisContext &context, const ExtraActions &actions,
                    const std::string &caseName, std::vector<double> &load, double &magnitude,
                    std::vector<int> &loaded)
{
    const TrussModel &model = context.model;
    const std::string where = " in load case \"" + caseName + "\"";
    for (const MemberLoad &l : actions.memberLoads) {
        const std::string member = "member " + std::to_string(l.member);
        if (!hasMemberRow(model, l.member)) {
            refuse(context,
                   "A member load" + where + " names " + member + ", which does not exist");
            return false;
        }
        if (!std::isfinite(l.value) || !std::isfinite(l.distance)) {
            refuse(context, "The load on " + member + where + " is not a finite number");
            return false;
        }
        const int i = memberNodeI(model, l.member), j = memberNodeJ(model, l.member);
        double c = 0.0, s = 0.0, lengthMm = 0.0;
        if (!isAnalysedNode(model, i) || !isAnalysedNode(model, j) ||
            !exactGeometry(model, i, j, c, s, lengthMm)) {
            refuse(context, "The load on " + member + where + " has no member length to act on");
            return false;
        }
        const double length = lengthMm / 1000.0;  // m
        const double dx = c * length, dy = s * length;
        double wx = 0.0, wy = 0.0;  // kN: the whole load
        const bool uniform = l.kind == MemberLoadKind::Uniform;
        switch (l.direction) {
        case MemberLoadDirection::GlobalX:
            wx = l.value * (uniform ? length : 1.0);
            break;
        case MemberLoadDirection::GlobalY:
            wy = l.value * (uniform ? length : 1.0);
            break;
        case MemberLoadDirection::Normal:
            wx = -s * l.value * (uniform ? length : 1.0);
            wy = c * l.value * (uniform ? length : 1.0);
            break;
        case MemberLoadDirection::ProjectedX:
            wx = l.value * (uniform ? std::fabs(dy) : 1.0);
            break;
        case MemberLoadDirection::ProjectedY:
            wy = l.value * (uniform ? std::fabs(dx) : 1.0);
            break;
        }
        double shareJ = 0.5;  // of the whole load, at node j
        if (!uniform) {
            if (!(l.distance >= 0.0 && l.distance <= length)) {
                refuse(context, "The point load on " + member + where + " stands at " +
                                    number(l.distance) + " m, beyond the member's length of " +
                                    number(length) + " m");
                return false;
            }
            shareJ = l.distance / length;
        }
        load[static_cast<std::size_t>(2 * i - 1)] += (1.0 - shareJ) * wx;
        load[static_cast<std::size_t>(2 * i)] += (1.0 - shareJ) * wy;
        load[static_cast<std::size_t>(2 * j - 1)] += shareJ * wx;
        load[static_cast<std::size_t>(2 * j)] += shareJ * wy;
        magnitude += std::fabs(wx) + std::fabs(wy);
        if (std::find(loaded.begin(), loaded.end(), l.member) == loaded.end())
            loaded.push_back(l.member);
    }
    std::sort(loaded.begin(), loaded.end());
    return true;
}

std::string memberList(const std::vector<int> &members)
{
    std::string list;
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (k > 0)
            list += k + 1 == members.size() ? " and " : ", ";
        list += std::to_string(members[k]);
    }
    return list;
}

AnalysisOutcome solveWith(AnalysisContext &context, AnalysisArrays &arrays,
                          const SupportDetails &details, const ExtraActions &actions,
                          const std::string &caseName, ExtraResults &out)
{
    TrussModel &model = context.model;
    const int nodes = model.nodeCount;
    const int dofs = 2 * nodes;
    const auto size = static_cast<std::size_t>(dofs) + 1;

    std::vector<Joint> joints(static_cast<std::size_t>(nodes) + 1);
    if (!readSupports(context, details, joints) ||
        !readSettlements(context, actions, caseName, joints))
        return AnalysisOutcome::refused;
    std::vector<Member> members(static_cast<std::size_t>(std::max(lastMemberRow(model), 0)) + 1);
    if (!readMembers(context, details, actions, caseName, members))
        return AnalysisOutcome::refused;

    // Joint loads, then the initial forces as pairs of loads along their
    // members, then the member loads.
    std::vector<double> load(size, 0.0);
    double magnitude = 0.0;  // kN
    for (int n = 1; n <= lastNodeRow(model); ++n) {
        load[static_cast<std::size_t>(2 * n - 1)] = model.nodes(n, NODE_FX);
        load[static_cast<std::size_t>(2 * n)] = model.nodes(n, NODE_FY);
        magnitude += std::fabs(model.nodes(n, NODE_FX)) + std::fabs(model.nodes(n, NODE_FY));
    }
    for (const Member &m : members) {
        if (m.lengthMm > 0.0 && m.initial != 0.0) {
            load[static_cast<std::size_t>(2 * m.i - 1)] += m.c * m.initial;
            load[static_cast<std::size_t>(2 * m.i)] += m.s * m.initial;
            load[static_cast<std::size_t>(2 * m.j - 1)] -= m.c * m.initial;
            load[static_cast<std::size_t>(2 * m.j)] -= m.s * m.initial;
        }
    }
    if (!addMemberLoads(context, actions, caseName, load, magnitude, out.loadedMembers))
        return AnalysisOutcome::refused;

    // The stiffness in x and y (index d - 1 for degree of freedom d), the
    // springs on its diagonal, then turned to each inclined roller's axes.
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(members.size() * 16 + size);
    for (const Member &m : members) {
        if (m.lengthMm <= 0.0)
            continue;
        const double k[2][2] = {{m.c * m.c, m.c * m.s}, {m.c * m.s, m.s * m.s}};
        const int at[2] = {2 * m.i - 2, 2 * m.j - 2};
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                for (int r = 0; r < 2; ++r)
                    for (int c = 0; c < 2; ++c)
                        entries.emplace_back(at[a] + r, at[b] + c,
                                             (a == b ? 1.0 : -1.0) * m.stiffness * k[r][c]);
    }
    std::vector<Eigen::Triplet<double>> turns;
    for (int n = 1; n <= nodes; ++n) {
        const Joint &j = joints[static_cast<std::size_t>(n)];
        entries.emplace_back(2 * n - 2, 2 * n - 2, j.kx);
        entries.emplace_back(2 * n - 1, 2 * n - 1, j.ky);
        // Global = T local, local axes the rolling direction and its normal.
        const double c = j.inclined ? j.c : 1.0, s = j.inclined ? j.s : 0.0;
        turns.emplace_back(2 * n - 2, 2 * n - 2, c);
        turns.emplace_back(2 * n - 1, 2 * n - 2, s);
        turns.emplace_back(2 * n - 2, 2 * n - 1, -s);
        turns.emplace_back(2 * n - 1, 2 * n - 1, c);
    }
    Sparse global(dofs, dofs), turn(dofs, dofs);
    global.setFromTriplets(entries.begin(), entries.end());
    turn.setFromTriplets(turns.begin(), turns.end());
    turn.prune(0.0);
    const Sparse turned = Sparse(turn.transpose()) * global * turn;
    Vector force(dofs);
    for (int d = 0; d < dofs; ++d)
        force[d] = load[static_cast<std::size_t>(d + 1)];
    const Vector turnedForce = turn.transpose() * force;

    // Held local degrees of freedom and their known displacements.
    std::vector<int> position(static_cast<std::size_t>(dofs), -1);
    std::vector<int> freeDofs;
    Vector known = Vector::Zero(dofs);
    for (int n = 1; n <= nodes; ++n) {
        const Joint &j = joints[static_cast<std::size_t>(n)];
        const bool held[2] = {j.holdsX, j.inclined || j.holdsY};
        known[2 * n - 2] = j.settleX;
        known[2 * n - 1] = j.settleY;
        for (int axis = 0; axis < 2; ++axis)
            if (!held[axis]) {
                position[static_cast<std::size_t>(2 * n - 2 + axis)] =
                    static_cast<int>(freeDofs.size());
                freeDofs.push_back(2 * n - 2 + axis);
            }
    }
    const Vector fromKnown = turned * known;
    const int freeCount = static_cast<int>(freeDofs.size());
    std::vector<Eigen::Triplet<double>> freeEntries;
    double largest = 0.0;
    Vector diagonal = Vector::Zero(freeCount);
    for (int col = 0; col < turned.outerSize(); ++col)
        for (Sparse::InnerIterator it(turned, col); it; ++it) {
            const int r = position[static_cast<std::size_t>(it.row())];
            const int c = position[static_cast<std::size_t>(it.col())];
            if (r < 0 || c < 0)
                continue;
            freeEntries.emplace_back(r, c, it.value());
            if (r == c)
                diagonal[r] += it.value();
        }
    Vector rhs(freeCount);
    for (int p = 0; p < freeCount; ++p) {
        const int d = freeDofs[static_cast<std::size_t>(p)];
        rhs[p] = turnedForce[d] - fromKnown[d];
        largest = std::max(largest, std::fabs(diagonal[p]));
    }
    if (!std::isfinite(largest) || !rhs.allFinite()) {
        refuse(context, "The stiffness or the loads are too large to analyse");
        return AnalysisOutcome::refused;
    }
    // Check 1: a free degree of freedom that nothing, spring or member, holds.
    for (int p = 0; p < freeCount; ++p)
        if (diagonal[p] < 0.0001) {
            reportUnstable(context, 1, freeDofs[static_cast<std::size_t>(p)] + 1);
            return AnalysisOutcome::unstable;
        }
    Vector solvedFree = Vector::Zero(freeCount);
    if (freeCount > 0) {
        Sparse freeK(freeCount, freeCount);
        freeK.setFromTriplets(freeEntries.begin(), freeEntries.end());
        Eigen::SimplicialLDLT<Sparse> ldlt(freeK);
        // Check 2: a pivot too small for the stiffness around it.
        const double smallest = std::max(0.0001, 1e-10 * largest);
        if (ldlt.info() != Eigen::Success || ldlt.vectorD().minCoeff() < smallest) {
            reportUnstable(context, 2);
            return AnalysisOutcome::unstable;
        }
        solvedFree = ldlt.solve(rhs);
    }
    Vector local = known;
    for (int p = 0; p < freeCount; ++p)
        local[freeDofs[static_cast<std::size_t>(p)]] = solvedFree[p];
    const Vector disp = turn * local;

    // Member forces, and what the members do to the joints.
    Vector fromMembers = Vector::Zero(dofs);
    out.force.assign(members.size(), 0.0);
    out.initialForce.assign(members.size(), 0.0);
    for (const Member &m : members) {
        out.initialForce[static_cast<std::size_t>(m.m)] = m.initial;
        if (m.lengthMm <= 0.0)
            continue;
        model.members(m.m, MEMBER_LENGTH) = static_cast<float>(m.lengthMm);
        model.members(m.m, MEMBER_COS) = static_cast<float>(m.c);
        model.members(m.m, MEMBER_SIN) = static_cast<float>(m.s);
        const double stretch = m.c * (disp[2 * m.j - 2] - disp[2 * m.i - 2]) +
                               m.s * (disp[2 * m.j - 1] - disp[2 * m.i - 1]);  // mm
        const double tension = m.stiffness * stretch;
        if (m.carries)
            out.force[static_cast<std::size_t>(m.m)] = tension + m.initial;
        model.members(m.m, MEMBER_FORCE) =
            static_cast<float>(out.force[static_cast<std::size_t>(m.m)]);
        fromMembers[2 * m.i - 2] -= tension * m.c;
        fromMembers[2 * m.i - 1] -= tension * m.s;
        fromMembers[2 * m.j - 2] += tension * m.c;
        fromMembers[2 * m.j - 1] += tension * m.s;
    }

    // Reactions: what a supported joint needs beyond its loads to balance
    // its members, the springs' part -k x displacement, the bearing's the rest.
    allocateAnalysisArrays(arrays, static_cast<std::int16_t>(dofs));
    out.disp.assign(size, 0.0);
    out.reactions.assign(size, 0.0);
    out.supports.clear();
    double missX = 0.0, missY = 0.0;
    for (int n = 1; n <= nodes; ++n) {
        const Joint &j = joints[static_cast<std::size_t>(n)];
        const auto x = static_cast<std::size_t>(2 * n - 1), y = x + 1;
        out.disp[x] = disp[2 * n - 2];
        out.disp[y] = disp[2 * n - 1];
        arrays.restrained[x] = j.holdsX ? 1 : 0;
        arrays.restrained[y] = j.holdsY ? 1 : 0;
        arrays.loadVector[x] = j.holdsX ? 0.0f : static_cast<float>(load[x]);
        arrays.loadVector[y] = j.holdsY ? 0.0f : static_cast<float>(load[y]);
        missX += load[x];
        missY += load[y];
        if (!j.supported())
            continue;
        SupportReaction r;
        r.joint = n;
        const double totalX = fromMembers[2 * n - 2] - load[x];
        const double totalY = fromMembers[2 * n - 1] - load[y];
        r.springX = -j.kx * out.disp[x];
        r.springY = -j.ky * out.disp[y];
        r.rx = totalX - r.springX;
        r.ry = totalY - r.springY;
        if (j.inclined)
            r.normal = -j.s * r.rx + j.c * r.ry;
        out.reactions[x] = totalX;
        out.reactions[y] = totalY;
        missX += totalX;
        missY += totalY;
        out.supports.push_back(r);
    }
    for (std::size_t d = 1; d < size; ++d) {
        arrays.jointDisp[d] = static_cast<float>(out.disp[d]);
        arrays.reactions[d] = static_cast<float>(out.reactions[d]);
        if (!std::isfinite(arrays.jointDisp[d]) || !std::isfinite(arrays.reactions[d])) {
            refuse(context, "The displacement or reaction in " +
                                std::string(d % 2 == 1 ? "x" : "y") + " of joint " +
                                std::to_string((d + 1) / 2) + " is too large to be held");
            return AnalysisOutcome::refused;
        }
    }
    for (int m = 1; m < static_cast<int>(members.size()); ++m)
        if (!std::isfinite(model.members(m, MEMBER_FORCE))) {
            refuse(context,
                   "The force of member " + std::to_string(m) + " is too large to be held");
            return AnalysisOutcome::refused;
        }
    const double miss = std::hypot(missX, missY);
    if (miss > equilibriumRefusal(magnitude)) {
        refuse(context, "The results miss equilibrium by " + number(miss) +
                            " kN, of the order of the loads of " + number(magnitude) +
                            " kN\nThe structure is too close to a mechanism for results");
        return AnalysisOutcome::refused;
    }
    if (!out.loadedMembers.empty())
        context.messages.push_back(
            {"The loads on member" + std::string(out.loadedMembers.size() > 1 ? "s " : " ") +
                 memberList(out.loadedMembers) +
                 " act on the joints at their ends\nThe bending of a member from its loads is "
                 "not analysed: its force is the axial force between its joints",
             MessageIcon::Information});
    return AnalysisOutcome::solved;
}

}  // namespace

AnalysisOutcome analyseTrussWith(AnalysisContext &context, AnalysisArrays &arrays,
                                 const SupportDetails &supports, const ExtraActions &actions,
                                 const std::string &caseName, ExtraResults *results)
{
    TrussModel &model = context.model;
    const bool plain = supports.empty() && actions.empty();
    if (plain || model.nodeCount < 1 || model.nodeCount > largestAnalysedNodeCount) {
        const AnalysisOutcome outcome = analyseTrussOutcome(context, arrays);
        if (results && outcome == AnalysisOutcome::solved) {
            *results = ExtraResults{};
            results->disp.assign(arrays.jointDisp.begin(), arrays.jointDisp.end());
            results->reactions.assign(arrays.reactions.begin(), arrays.reactions.end());
            const auto members = static_cast<std::size_t>(std::max(lastMemberRow(model), 0)) + 1;
            results->force.assign(members, 0.0);
            results->initialForce.assign(members, 0.0);
            for (int m = 1; m < static_cast<int>(members); ++m) {
                results->force[static_cast<std::size_t>(m)] = model.members(m, MEMBER_FORCE);
                results->initialForce[static_cast<std::size_t>(m)] = model.members(m, MEMBER_PS);
            }
        }
        return outcome;
    }
    arrays.mechanism.clear();
    arrays.mechanismDof = 0;
    if (!finiteInput(context))
        return AnalysisOutcome::refused;
    for (int m = 1; m <= lastMemberRow(model); ++m)
        for (const int column : {MEMBER_LENGTH, MEMBER_COS, MEMBER_SIN, MEMBER_FORCE})
            model.members(m, column) = 0.0f;
    ExtraResults own;
    try {
        return solveWith(context, arrays, supports, actions, caseName, results ? *results : own);
    } catch (const std::bad_alloc &) {
        arrays = AnalysisArrays{};
        context.messages.push_back(
            {"Not enough memory to analyse " + std::to_string(model.nodeCount) + " joints",
             MessageIcon::Critical});
        model.analysisDone = false;
        if (context.statusChanged)
            context.statusChanged();
        return AnalysisOutcome::tooLarge;
    }
}

}  // namespace kelvane
