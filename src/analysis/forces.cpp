// SPDX-License-Identifier: GPL-3.0-or-later
// The results read from the member forces the analysis stored: stress,
// stretch, the tension or compression mark, and the joint displacements.

#include <string>

#include "analysis/calcs.h"
#include "analysis/memberrows.h"

namespace kelvane {

namespace {

// Forces within this band are zero bars, kN.
constexpr float zeroForceTolerance = 0.0001f;

}  // namespace

float getMemberForce(const TrussModel &model, int m)
{
    return hasMemberRow(model, m) ? model.members(m, MEMBER_FORCE) : 0.0f;
}

std::string tensionOrCompression(const TrussModel &model, int m)
{
    // A force of exactly +-0.0001 kN is a zero bar, as the drawing shows it.
    const float f = getMemberForce(model, m);
    if (f > zeroForceTolerance)
        return "T";
    if (f < -zeroForceTolerance)
        return "C";
    return "Zero Bar";
}

float memberStress(const TrussModel &model, int m)
{
    if (!hasMemberRow(model, m))
        return 0.0f;
    const float a = model.members(m, MEMBER_A);  // mm2
    if (!(a > 0.0f))
        return 0.0f;
    return static_cast<float>(1000.0 * model.members(m, MEMBER_FORCE) / a);  // N/mm2
}

float memberStretch(AnalysisContext &context, int m)
{
    const TrussModel &model = context.model;
    if (!hasMemberRow(model, m))
        return 0.0f;
    const float e = model.members(m, MEMBER_E);  // kN/mm2
    const float a = model.members(m, MEMBER_A);  // mm2
    const bool goodE = e > 0.0f;
    const bool goodA = a > 0.0f;
    if (goodE && goodA) {
        const double force = model.members(m, MEMBER_FORCE);    // kN
        const double length = model.members(m, MEMBER_LENGTH);  // mm
        return static_cast<float>(force * length /
                                  (static_cast<double>(e) * static_cast<double>(a)));
    }
    const char *why = !goodE && !goodA ? " as E and A are not valid"
                      : !goodA         ? " as area is not valid"
                                       : " as E is not valid";
    context.messages.push_back(
        {"Ignoring member " + std::to_string(m) + why, MessageIcon::Information, m});
    return 0.0f;
}

float nodeDisplacement(const std::vector<float> &jointDisp, int n, std::string_view axis)
{
    const int dof = axis == "x" ? 2 * n - 1 : 2 * n;
    if (dof < 0 || static_cast<std::size_t>(dof) >= jointDisp.size())
        return 0.0f;
    return jointDisp[dof];
}

}  // namespace kelvane
