// Member geometry and stiffness, global assembly, load vector and restraints.
//
// A member whose node number names no row of NodeTable (below 0 or above
// nodeCount) has nothing to measure: its length is 0, its cosine and sine 0,
// memberStiffness treats it as invalid without a message of its own and
// addMemberStiffness reports it with the node-number message. Node 0 is row 0,
// the node at (0, 0) that an unset node number refers to.

#include <cmath>
#include <string>

#include "analysis/calcs.h"
#include "analysis/memberrows.h"

namespace kelvane {

namespace {

void memberError(AnalysisContext &context, int m, const char *what)
{
    context.messenger.message("Error: member index " + std::to_string(m) + what +
                                  "\nMember ignored",
                              MessageIcon::Critical);
}

// (x_j - x_i) or (y_j - y_i) over the length, 0 for a member without length.
float memberDirection(AnalysisContext &context, int m, int column)
{
    const TrussModel &model = context.model;
    if (!hasMemberRow(model, m)) {
        context.messenger.message("Error: member index of " + std::to_string(m) + " called",
                                  MessageIcon::Critical);
        return 1.0f;
    }
    const float length = memberLength(model, m); // m
    if (!(length > 0.0f))
        return 0.0f;
    const float difference =
        model.nodes(memberNodeJ(model, m), column) - model.nodes(memberNodeI(model, m), column);
    return static_cast<float>(static_cast<double>(difference) / static_cast<double>(length));
}

} // namespace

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

void memberStiffness(AnalysisContext &context, MemberMatrix &k, int m)
{
    for (auto &row : k)
        row.fill(0.0f);
    TrussModel &model = context.model;
    if (!hasMemberRow(model, m))
        return;

    const float e = model.members(m, MEMBER_E); // kN/mm2
    const float a = model.members(m, MEMBER_A); // mm2
    bool valid = true;
    if (e < 0.0f) {
        memberError(context, m, " E-value");
        valid = false;
    }
    if (a < 0.0f) {
        memberError(context, m, " A-value");
        valid = false;
    }
    float c = 0.0f;
    float s = 0.0f;
    float lengthMm = 0.0f;
    if (!hasNodeRow(model, memberNodeI(model, m)) || !hasNodeRow(model, memberNodeJ(model, m))) {
        valid = false; // addMemberStiffness reports the node numbers
    } else {
        const float length = memberLength(model, m); // m
        if (!(length > 0.0f)) {
            memberError(context, m, " has no length");
            valid = false;
        } else {
            c = memberCos(context, m);
            s = memberSin(context, m);
            lengthMm = static_cast<float>(static_cast<double>(length) * 1000.0);
        }
    }
    if (!valid)
        return;

    model.members(m, MEMBER_LENGTH) = lengthMm;
    model.members(m, MEMBER_COS) = c;
    model.members(m, MEMBER_SIN) = s;

    const double ea = static_cast<double>(e) * static_cast<double>(a); // kN
    const double dc = c;
    const double ds = s;
    const double l = lengthMm;
    k[1][1] = static_cast<float>(ea * dc * dc / l); // kN/mm
    k[1][2] = static_cast<float>(ea * dc * ds / l);
    k[2][2] = static_cast<float>(ea * ds * ds / l);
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
}

std::int16_t assembleGlobalK(AnalysisContext &context, FloatMatrix &globalK)
{
    const TrussModel &model = context.model;
    const int dofCount = model.nodeCount > 0 ? 2 * model.nodeCount : 0;
    globalK.recreate(dofCount, dofCount + 1);
    MemberMatrix k{};
    for (int m = 1; m <= model.memberCount; ++m) {
        memberStiffness(context, k, m);
        addMemberStiffness(context, m, k, globalK);
    }
    return static_cast<std::int16_t>(dofCount < 32767 ? dofCount : 32767);
}

void addMemberStiffness(AnalysisContext &context, int m, const MemberMatrix &k,
                        FloatMatrix &globalK)
{
    const TrussModel &model = context.model;
    if (!hasMemberRow(model, m))
        return;
    const int i = memberNodeI(model, m);
    const int j = memberNodeJ(model, m);
    if (!isAnalysedNode(model, i) || !isAnalysedNode(model, j)) {
        memberError(context, m, " node numbers");
        return;
    }
    const int g[5] = {0, 2 * i - 1, 2 * i, 2 * j - 1, 2 * j};
    const int highest = 2 * (i > j ? i : j);
    if (highest > globalK.lastRow() || highest > globalK.lastColumn())
        return; // a matrix made for a smaller model has no place for this member
    for (int a = 1; a <= 4; ++a)
        for (int b = 1; b <= 4; ++b)
            globalK(g[a], g[b]) += k[a][b];
}

void buildLoadVector(AnalysisContext &context, std::vector<float> &loadVector)
{
    const TrussModel &model = context.model;
    const auto fits = [&](int node) {
        return static_cast<std::size_t>(2 * node) < loadVector.size();
    };
    for (int n = 1; n <= lastNodeRow(model) && fits(n); ++n) {
        if (model.nodes(n, NODE_FX) != 0.0f)
            loadVector[2 * n - 1] = model.nodes(n, NODE_FX);
        if (model.nodes(n, NODE_FY) != 0.0f)
            loadVector[2 * n] = model.nodes(n, NODE_FY);
    }

    // An initial member force acts on the member's end nodes as a pair of
    // equal and opposite loads along the member. A member without a node row
    // or without length has no such pair and adds nothing.
    for (int m = 1; m <= lastMemberRow(model); ++m) {
        const float p = model.members(m, MEMBER_PS); // kN, tension positive
        if (p == 0.0f)
            continue;
        const int i = memberNodeI(model, m);
        const int j = memberNodeJ(model, m);
        if (!isAnalysedNode(model, i) || !isAnalysedNode(model, j) || !fits(i) || !fits(j))
            continue;
        if (!(memberLength(model, m) > 0.0f))
            continue;
        const float px = memberCos(context, m) * p;
        const float py = memberSin(context, m) * p;
        loadVector[2 * j - 1] -= px;
        loadVector[2 * j] -= py;
        loadVector[2 * i - 1] += px;
        loadVector[2 * i] += py;
    }
}

void applyRestraints(const TrussModel &model, FloatMatrix &globalK, std::vector<float> &loadVector,
                     std::vector<float> &reactions, std::vector<std::int16_t> &restrained)
{
    const int dofCount = model.nodeCount > 0 ? 2 * model.nodeCount : 0;
    const auto size = static_cast<std::size_t>(dofCount) + 1;
    if (loadVector.size() < size || reactions.size() < size || restrained.size() < size ||
        globalK.lastRow() < dofCount || globalK.lastColumn() < dofCount)
        return;

    const auto restrain = [&](int d) {
        reactions[d] = -loadVector[d];
        loadVector[d] = 0.0f;
        restrained[d] = 1;
    };
    for (int n = 1; n <= lastNodeRow(model); ++n) {
        const float code = model.nodes(n, NODE_SUPPORT);
        if (code == 0.0f)
            continue;
        if (code == 1.0f) {
            restrain(2 * n);
        } else if (code == 2.0f) {
            restrain(2 * n - 1);
        } else {
            restrain(2 * n);
            restrain(2 * n - 1);
        }
    }

    for (int d = 1; d <= dofCount; ++d) {
        if (restrained[d] != 1)
            continue;
        float *row = globalK.row(d);
        for (int c = 1; c <= dofCount; ++c) {
            row[c] = 0.0f;
            globalK(c, d) = 0.0f;
        }
        globalK(d, d) = 1.0f;
    }
}

} // namespace kelvane
