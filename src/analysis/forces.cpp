// Member forces, reactions and the results read from them: stress, stretch,
// the tension or compression mark and the joint displacements.

#include <string>

#include "analysis/calcs.h"
#include "analysis/memberrows.h"

namespace kelvane {

namespace {

// Forces within this band are zero bars, kN.
constexpr float zeroForceTolerance = 0.0001f;

}  // namespace

namespace {

void forceFrom(TrussModel &model, const std::vector<float> &jointDisp, int m)
{
    if (!hasMemberRow(model, m))
        return;
    const int i = memberNodeI(model, m);
    const int j = memberNodeJ(model, m);
    const float e = model.members(m, MEMBER_E);       // kN/mm2
    const float a = model.members(m, MEMBER_A);       // mm2
    const float p = model.members(m, MEMBER_PS);      // kN
    const float l = model.members(m, MEMBER_LENGTH);  // mm
    const double c = model.members(m, MEMBER_COS);
    const double s = model.members(m, MEMBER_SIN);

    // Relative movement of node j against node i, mm. A member outside the
    // analysed nodes does not move.
    double dx = 0.0;
    double dy = 0.0;
    const auto moves = [&](int node) {
        return isAnalysedNode(model, node) && static_cast<std::size_t>(2 * node) < jointDisp.size();
    };
    if (moves(i) && moves(j)) {
        dx = static_cast<double>(jointDisp[2 * j - 1]) - jointDisp[2 * i - 1];
        dy = static_cast<double>(jointDisp[2 * j]) - jointDisp[2 * i];
    }

    float &force = model.members(m, MEMBER_FORCE);  // kN
    if (!(e > 0.0f) || !(a > 0.0f) || !(l > 0.0f)) {
        force = 0.0f;
        return;
    }
    const double stiffness = static_cast<double>(e) * static_cast<double>(a) / l;  // kN/mm
    force = static_cast<float>((c * dx + s * dy) * stiffness + p);
}

void reactionsFrom(const TrussModel &model, std::vector<float> &reactions)
{
    const auto supported = [&](int n) {
        return isAnalysedNode(model, n) && static_cast<std::size_t>(2 * n) < reactions.size() &&
               model.nodes(n, NODE_SUPPORT) != 0.0f;
    };
    // Each member in order pulls on its supported ends: node i with sign -1,
    // node j with +1 (only j when both ends are the same node).
    for (int m = 1; m <= lastMemberRow(model); ++m) {
        const int i = memberNodeI(model, m);
        const int j = memberNodeJ(model, m);
        const double t = static_cast<double>(model.members(m, MEMBER_FORCE)) -
                         model.members(m, MEMBER_PS);  // kN
        const double c = model.members(m, MEMBER_COS);
        const double s = model.members(m, MEMBER_SIN);
        const auto pull = [&](int n, double sign) {
            reactions[2 * n] = static_cast<float>(reactions[2 * n] + t * sign * s);
            reactions[2 * n - 1] = static_cast<float>(reactions[2 * n - 1] + t * sign * c);
        };
        if (i != j && supported(i))
            pull(i, -1.0);
        if (supported(j))
            pull(j, 1.0);
    }
}

}  // namespace

void memberForce(TrussModel &model, const std::vector<float> &jointDisp, int m)
{
    forceFrom(model, jointDisp, m);
}

void computeReactions(const TrussModel &model, std::vector<float> &reactions)
{
    reactionsFrom(model, reactions);
}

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
    context.messenger.message("Ignoring member " + std::to_string(m) + why,
                              MessageIcon::Information);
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
