// SPDX-License-Identifier: GPL-3.0-or-later
// Member geometry and stiffness, global assembly, load vector and restraints.
//
// A member whose node number names no row of NodeTable (below 0 or above
// nodeCount) has nothing to measure: its length is 0, its cosine and sine 0,
// memberStiffness treats it as invalid without a message of its own and
// addMemberStiffness reports it with the node-number message. Node 0 is row 0,
// the node at (0, 0) that an unset node number refers to.

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/calcs.h"
#include "analysis/memberrows.h"

namespace kelvane {

namespace {

void memberError(AnalysisContext &context, int m, const char *what, const char *reason = "")
{
    context.messages.push_back(
        {"Error: member index " + std::to_string(m) + what + "\nMember ignored" + reason,
         MessageIcon::Critical, m});
}

// (x_j - x_i) or (y_j - y_i) over the length, 0 for a member without length.
float memberDirection(AnalysisContext &context, int m, int column)
{
    const TrussModel &model = context.model;
    if (!hasMemberRow(model, m)) {
        context.messages.push_back(
            {"Error: member index of " + std::to_string(m) + " called", MessageIcon::Critical});
        return 1.0f;
    }
    const float length = memberLength(model, m);  // m
    if (!(length > 0.0f))
        return 0.0f;
    const float difference =
        model.nodes(memberNodeJ(model, m), column) - model.nodes(memberNodeI(model, m), column);
    return static_cast<float>(static_cast<double>(difference) / static_cast<double>(length));
}

}  // namespace

float memberLength(const TrussModel &model, int m)
{
    if (!hasMemberRow(model, m))
        return 0.0f;
    const int i = memberNodeI(model, m);
    const int j = memberNodeJ(model, m);
    if (!hasNodeRow(model, i) || !hasNodeRow(model, j))
        return 0.0f;
    const float dx = std::fabs(model.nodes(j, NODE_X) - model.nodes(i, NODE_X));
    const float dy = std::fabs(model.nodes(j, NODE_Y) - model.nodes(i, NODE_Y));
    const double ddx = dx;
    const double ddy = dy;
    return static_cast<float>(std::sqrt(ddy * ddy + ddx * ddx));
}

float memberCos(AnalysisContext &context, int m)
{
    return memberDirection(context, m, NODE_X);
}

float memberSin(AnalysisContext &context, int m)
{
    return memberDirection(context, m, NODE_Y);
}

bool memberStiffness(AnalysisContext &context, ExactMemberMatrix &k, int m)
{
    for (auto &row : k)
        row.fill(0.0);
    TrussModel &model = context.model;
    if (!hasMemberRow(model, m))
        return false;

    const float e = model.members(m, MEMBER_E);  // kN/mm2
    const float a = model.members(m, MEMBER_A);  // mm2
    bool valid = true;
    if (e < 0.0f || !std::isfinite(e)) {
        memberError(context, m, " E-value", std::isfinite(e) ? "" : "\nE is not a finite number");
        valid = false;
    }
    if (a < 0.0f || !std::isfinite(a)) {
        memberError(context, m, " A-value", std::isfinite(a) ? "" : "\nA is not a finite number");
        valid = false;
    }
    double c = 0.0;
    double s = 0.0;
    double lengthMm = 0.0;
    if (!hasNodeRow(model, memberNodeI(model, m)) || !hasNodeRow(model, memberNodeJ(model, m))) {
        valid = false;  // addMemberStiffness reports the node numbers
    } else {
        const float length = memberLength(model, m);  // m
        if (!(length > 0.0f)) {
            memberError(context, m, " has no length");
            valid = false;
        } else {
            // The direction and length in double from the coordinates, so that
            // the stiffness carries no rounding of its own.
            exactGeometry(model, m, c, s, lengthMm);
        }
    }
    if (!valid)
        return false;

    model.members(m, MEMBER_LENGTH) = static_cast<float>(lengthMm);
    model.members(m, MEMBER_COS) = static_cast<float>(c);
    model.members(m, MEMBER_SIN) = static_cast<float>(s);

    const StiffnessBlock block =
        stiffnessBlock(static_cast<double>(e) * static_cast<double>(a), c, s, lengthMm);
    k[1][1] = block.kxx;
    k[1][2] = block.kxy;
    k[2][2] = block.kyy;
    k[1][3] = -k[1][1];
    k[1][4] = -k[1][2];
    k[2][3] = -k[1][2];
    k[2][4] = -k[2][2];
    k[3][3] = k[1][1];
    k[3][4] = k[1][2];
    k[4][4] = k[2][2];
    for (int r = 2; r <= 4; ++r)
        for (int col = 1; col < r; ++col)
            k[r][col] = k[col][r];
    return true;
}

void memberStiffness(AnalysisContext &context, MemberMatrix &k, int m)
{
    ExactMemberMatrix exact{};
    memberStiffness(context, exact, m);
    for (std::size_t r = 0; r < k.size(); ++r)
        for (std::size_t col = 0; col < k[r].size(); ++col)
            k[r][col] = static_cast<float>(exact[r][col]);
}

bool checkMemberNodes(AnalysisContext &context, int m)
{
    const TrussModel &model = context.model;
    if (!hasMemberRow(model, m))
        return false;
    if (!isAnalysedNode(model, memberNodeI(model, m)) ||
        !isAnalysedNode(model, memberNodeJ(model, m))) {
        memberError(context, m, " node numbers");
        return false;
    }
    return true;
}

std::int16_t assembleGlobalK(AnalysisContext &context, EquationsMatrix &globalK)
{
    const TrussModel &model = context.model;
    const int dofCount =
        model.nodeCount > 0 ? 2 * std::min<int>(model.nodeCount, largestAnalysedNodeCount) : 0;
    globalK.recreate(dofCount);
    ExactMemberMatrix k{};
    for (int m = 1; m <= model.memberCount; ++m) {
        memberStiffness(context, k, m);
        addMemberStiffness(context, m, k, globalK);
    }
    return static_cast<std::int16_t>(dofCount);
}

void addMemberStiffness(AnalysisContext &context, int m, const ExactMemberMatrix &k,
                        EquationsMatrix &globalK)
{
    if (!checkMemberNodes(context, m))
        return;
    const TrussModel &model = context.model;
    const int i = memberNodeI(model, m);
    const int j = memberNodeJ(model, m);
    const int g[5] = {0, 2 * i - 1, 2 * i, 2 * j - 1, 2 * j};
    if (2 * std::max(i, j) > globalK.dofCount())
        return;  // a matrix made for a smaller model has no place for this member
    for (int a = 1; a <= 4; ++a)
        for (int b = 1; b <= 4; ++b)
            globalK.add(g[a], g[b], k[a][b]);
}

void buildLoadVector(AnalysisContext &context, std::vector<double> &loadVector)
{
    const TrussModel &model = context.model;
    const auto fits = [&](int node) {
        return static_cast<std::size_t>(2 * node) < loadVector.size();
    };
    for (int n = 1; n <= lastNodeRow(model) && fits(n); ++n) {
        loadVector[2 * n - 1] = model.nodes(n, NODE_FX);
        loadVector[2 * n] = model.nodes(n, NODE_FY);
    }

    // An initial member force acts on the member's end nodes as a pair of
    // equal and opposite loads along the member. A member without a node row
    // or without length has no such pair and adds nothing.
    for (int m = 1; m <= lastMemberRow(model); ++m) {
        const double p = model.members(m, MEMBER_PS);  // kN, tension positive
        if (p == 0.0)
            continue;
        const int i = memberNodeI(model, m);
        const int j = memberNodeJ(model, m);
        if (!isAnalysedNode(model, i) || !isAnalysedNode(model, j) || !fits(i) || !fits(j))
            continue;
        double c = 0.0, s = 0.0, lengthMm = 0.0;
        if (!(memberLength(model, m) > 0.0f) || !exactGeometry(model, i, j, c, s, lengthMm))
            continue;
        const double px = c * p;
        const double py = s * p;
        loadVector[2 * j - 1] -= px;
        loadVector[2 * j] -= py;
        loadVector[2 * i - 1] += px;
        loadVector[2 * i] += py;
    }
}

void buildLoadVector(AnalysisContext &context, std::vector<float> &loadVector)
{
    std::vector<double> exact(loadVector.size(), 0.0);
    buildLoadVector(context, exact);
    for (std::size_t d = 0; d < loadVector.size(); ++d)
        loadVector[d] = static_cast<float>(exact[d]);
}

std::vector<std::int16_t> restrainedDofs(const TrussModel &model, int dofCount)
{
    std::vector<std::int16_t> restrained(static_cast<std::size_t>(std::max(dofCount, 0)) + 1, 0);
    const auto hold = [&](int d) {
        if (d >= 1 && d <= dofCount)
            restrained[static_cast<std::size_t>(d)] = 1;
    };
    for (int n = 1; n <= lastNodeRow(model); ++n) {
        const float code = model.nodes(n, NODE_SUPPORT);
        if (code == 0.0f)
            continue;
        if (code == 1.0f) {
            hold(2 * n);
        } else if (code == 2.0f) {
            hold(2 * n - 1);
        } else {
            hold(2 * n);
            hold(2 * n - 1);
        }
    }
    return restrained;
}

void applyRestraints(const TrussModel &model, EquationsMatrix &globalK,
                     std::vector<float> &loadVector, std::vector<float> &reactions,
                     std::vector<std::int16_t> &restrained)
{
    const int dofCount = globalK.dofCount();
    const auto size = static_cast<std::size_t>(dofCount) + 1;
    if (loadVector.size() < size || reactions.size() < size || restrained.size() < size)
        return;
    const std::vector<std::int16_t> held = restrainedDofs(model, dofCount);
    for (int d = 1; d <= dofCount; ++d) {
        if (held[d] != 1)
            continue;
        reactions[d] = -loadVector[d];
        loadVector[d] = 0.0f;
        restrained[d] = 1;
        globalK.restrain(d);
    }
}

}  // namespace kelvane
