// SPDX-License-Identifier: GPL-3.0-or-later
// The truss as lines, reactions and loads for the hand methods.

#include "teaching/freebody.h"

#include <cmath>

#include "model/numbertext.h"

namespace kelvane {

int reactionCount(float supportCode)
{
    const double code = roundHalfEven(supportCode);
    if (code == 0)
        return 0;
    return code == 1 || code == 2 ? 1 : 2;
}

TrussFreeBody trussFreeBody(const TrussModel &model)
{
    TrussFreeBody body;
    body.joints = model.nodeCount;
    const auto size = static_cast<std::size_t>(body.joints) + 1;
    body.x.assign(size, 0.0);
    body.y.assign(size, 0.0);
    body.px.assign(size, 0.0);
    body.py.assign(size, 0.0);
    for (int n = 1; n <= body.joints; ++n) {
        const auto k = static_cast<std::size_t>(n);
        body.x[k] = model.nodes(n, NODE_X);
        body.y[k] = model.nodes(n, NODE_Y);
        body.px[k] = model.nodes(n, NODE_FX);
        body.py[k] = model.nodes(n, NODE_FY);
        const double code = roundHalfEven(model.nodes(n, NODE_SUPPORT));
        if (code == 0)
            continue;
        if (code != 1)
            body.reactions.push_back({n, 'x'});
        if (code != 2)
            body.reactions.push_back({n, 'y'});
    }
    for (int m = 1; m <= model.memberCount; ++m) {
        const int i = nodeIndex(model.members(m, MEMBER_NODE_I));
        const int j = nodeIndex(model.members(m, MEMBER_NODE_J));
        if (!isExistingNode(model, i) || !isExistingNode(model, j) || i == j)
            continue;
        const double dx = body.x[static_cast<std::size_t>(j)] - body.x[static_cast<std::size_t>(i)];
        const double dy = body.y[static_cast<std::size_t>(j)] - body.y[static_cast<std::size_t>(i)];
        const double length = std::hypot(dx, dy);
        if (!(length > 0) || !std::isfinite(length))
            continue;
        body.bars.push_back({m, i, j, dx / length, dy / length, length});
    }
    return body;
}

std::vector<int> TrussFreeBody::barsAt(int joint) const
{
    std::vector<int> at;
    for (std::size_t b = 0; b < bars.size(); ++b)
        if (bars[b].i == joint || bars[b].j == joint)
            at.push_back(static_cast<int>(b));
    return at;
}

void TrussFreeBody::direction(int b, int joint, double &ux, double &uy) const
{
    const Bar &bar = bars[static_cast<std::size_t>(b)];
    const double sign = bar.i == joint ? 1.0 : -1.0;
    ux = sign * bar.c;
    uy = sign * bar.s;
}

std::string memberForceName(int member)
{
    return "F" + intText(member);
}

std::string reactionName(const ReactionComponent &reaction)
{
    return "R" + intText(reaction.joint) + reaction.axis;
}

std::string handNumber(double value)
{
    return formatPicture(value, "#0.0##");
}

}  // namespace kelvane
