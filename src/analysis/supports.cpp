// SPDX-License-Identifier: GPL-3.0-or-later
// The support details and extra actions read and checked for the driver,
// which assembles them with the members (driver.cpp).

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>
#include <utility>

#include "analysis/calcs.h"
#include "analysis/memberrows.h"
#include "analysis/supportframe.h"
#include "analysis/supports.h"

namespace kelvane {

namespace {

constexpr double pi = 3.14159265358979323846;

std::string number(double value)
{
    std::ostringstream text;
    text.precision(6);
    text << value;
    return text.str();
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

// The joints' supports from their codes and details.
std::string readSupports(const TrussModel &model, const SupportDetails &details,
                         SupportFrame &frame)
{
    std::vector<SupportFrame::Joint> &joints = frame.joints;
    const std::vector<std::int16_t> held = restrainedDofs(model, 2 * model.nodeCount);
    for (int n = 1; n <= model.nodeCount; ++n) {
        joints[static_cast<std::size_t>(n)].holdsX = held[static_cast<std::size_t>(2 * n - 1)];
        joints[static_cast<std::size_t>(n)].holdsY = held[static_cast<std::size_t>(2 * n)];
    }
    std::vector<bool> given(joints.size(), false);
    for (const JointSupport &support : details.joints) {
        const std::string joint = "joint " + std::to_string(support.joint);
        if (!isAnalysedNode(model, support.joint))
            return "The support details name " + joint + ", which does not exist";
        const auto at = static_cast<std::size_t>(support.joint);
        if (given[at])
            return "The support details of " + joint + " are given twice";
        given[at] = true;
        SupportFrame::Joint &j = joints[at];
        for (const auto &[spring, axis, into] :
             {std::tuple{support.kx, "x", &j.kx}, std::tuple{support.ky, "y", &j.ky}}) {
            if (!spring)
                continue;
            if (!(std::isfinite(*spring) && *spring > 0.0))
                return "The spring in " + std::string(axis) + " of " + joint +
                       " has a stiffness of " + number(*spring) +
                       " kN/mm\nA spring's stiffness must be a positive number";
            *into = *spring;
        }
        if (support.rollerAngle) {
            if (!std::isfinite(*support.rollerAngle))
                return "The angle of the inclined roller of " + joint + " is not a finite number";
            j.inclined = true;
            j.holdsX = j.holdsY = false;
            std::tie(j.c, j.s) = direction(*support.rollerAngle);
            frame.anyInclined = true;
        }
    }
    for (const MemberExpansion &e : details.expansion) {
        if (!hasMemberRow(model, e.member))
            return "An expansion coefficient is given for member " + std::to_string(e.member) +
                   ", which does not exist";
        if (!std::isfinite(e.alpha))
            return "The expansion coefficient of member " + std::to_string(e.member) +
                   " is not a finite number";
    }
    return {};
}

std::string readSettlements(const TrussModel &model, const ExtraActions &actions,
                            const std::string &where, SupportFrame &frame)
{
    for (const Settlement &settlement : actions.settlements) {
        const std::string joint = "joint " + std::to_string(settlement.joint);
        if (!isAnalysedNode(model, settlement.joint))
            return "A settlement" + where + " names " + joint + ", which does not exist";
        SupportFrame::Joint &j = frame.joints[static_cast<std::size_t>(settlement.joint)];
        for (const auto &[value, axis, holds, into] :
             {std::tuple{settlement.dx, "x", j.holdsX, &j.settleX},
              std::tuple{settlement.dy, "y", j.holdsY, &j.settleY}}) {
            if (!value)
                continue;
            if (!std::isfinite(*value))
                return "The settlement in " + std::string(axis) + " of " + joint + where +
                       " is not a finite number";
            if (!holds)
                return "The settlement in " + std::string(axis) + " of " + joint + where +
                       " is at a direction no support holds";
            *into += *value;
        }
    }
    return {};
}

// Each temperature change as the initial force -E A alpha dT of its member
// (none for a member without stiffness, which carries nothing).
std::string readTemperatures(const TrussModel &model, const SupportDetails &details,
                             const ExtraActions &actions, const std::string &where,
                             SupportFrame &frame)
{
    for (const TemperatureChange &t : actions.temperatures) {
        const std::string member = "member " + std::to_string(t.member);
        if (!hasMemberRow(model, t.member))
            return "A temperature change" + where + " names " + member + ", which does not exist";
        if (!std::isfinite(t.change))
            return "The temperature change of " + member + where + " is not a finite number";
        const MemberExpansion *expansion = nullptr;
        for (const MemberExpansion &e : details.expansion)
            if (e.member == t.member)
                expansion = &e;
        if (!expansion)
            return "The temperature change of " + member + where +
                   " has no expansion coefficient to act with\nGive " + member +
                   " its expansion coefficient";
        const double e = model.members(t.member, MEMBER_E), a = model.members(t.member, MEMBER_A);
        if (e > 0.0 && a > 0.0 && std::isfinite(e) && std::isfinite(a))
            frame.heat[static_cast<std::size_t>(t.member)] -= e * a * expansion->alpha * t.change;
    }
    return {};
}

// The joint loads equivalent to the member loads.
std::string readMemberLoads(const TrussModel &model, const ExtraActions &actions,
                            const std::string &where, SupportFrame &frame)
{
    std::vector<double> &load = frame.memberLoad;
    std::vector<int> &loaded = frame.loadedMembers;
    for (const MemberLoad &l : actions.memberLoads) {
        const std::string member = "member " + std::to_string(l.member);
        if (!hasMemberRow(model, l.member))
            return "A member load" + where + " names " + member + ", which does not exist";
        if (!std::isfinite(l.value) || !std::isfinite(l.distance))
            return "The load on " + member + where + " is not a finite number";
        const int i = memberNodeI(model, l.member), j = memberNodeJ(model, l.member);
        double c = 0.0, s = 0.0, lengthMm = 0.0;
        if (!isAnalysedNode(model, i) || !isAnalysedNode(model, j) ||
            !exactGeometry(model, i, j, c, s, lengthMm))
            return "The load on " + member + where + " has no member length to act on";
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
            if (!(l.distance >= 0.0 && l.distance <= length))
                return "The point load on " + member + where + " stands at " + number(l.distance) +
                       " m, beyond the member's length of " + number(length) + " m";
            shareJ = l.distance / length;
        }
        load[static_cast<std::size_t>(2 * i - 1)] += (1.0 - shareJ) * wx;
        load[static_cast<std::size_t>(2 * i)] += (1.0 - shareJ) * wy;
        load[static_cast<std::size_t>(2 * j - 1)] += shareJ * wx;
        load[static_cast<std::size_t>(2 * j)] += shareJ * wy;
        if (std::find(loaded.begin(), loaded.end(), l.member) == loaded.end())
            loaded.push_back(l.member);
    }
    std::sort(loaded.begin(), loaded.end());
    return {};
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

}  // namespace

std::string readSupportFrame(const TrussModel &model, const SupportDetails &details,
                             const ExtraActions &actions, const std::string &caseName,
                             SupportFrame &frame)
{
    const int nodes = std::max<int>(model.nodeCount, 0);
    frame = SupportFrame{};
    frame.joints.assign(static_cast<std::size_t>(nodes) + 1, {});
    frame.heat.assign(static_cast<std::size_t>(std::max(lastMemberRow(model), 0)) + 1, 0.0);
    frame.memberLoad.assign(2 * static_cast<std::size_t>(nodes) + 1, 0.0);
    const std::string where = " in load case \"" + caseName + "\"";
    std::string why = readSupports(model, details, frame);
    if (why.empty())
        why = readSettlements(model, actions, where, frame);
    if (why.empty())
        why = readTemperatures(model, details, actions, where, frame);
    if (why.empty())
        why = readMemberLoads(model, actions, where, frame);
    return why;
}

std::string loadedMembersMessage(const std::vector<int> &members)
{
    return "The loads on member" + std::string(members.size() > 1 ? "s " : " ") +
           memberList(members) +
           " act on the joints at their ends\nThe bending of a member from its loads is "
           "not analysed: its force is the axial force between its joints";
}

AnalysisOutcome analyseTrussWith(AnalysisContext &context, AnalysisArrays &arrays,
                                 const SupportDetails &supports, const ExtraActions &actions,
                                 const std::string &caseName, ExtraResults *results)
{
    return analyseModelWith(context, arrays, supports, actions, caseName, results).outcome;
}

}  // namespace kelvane
