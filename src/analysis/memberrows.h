// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small lookups shared by the analysis steps: which member and node rows
// exist, so that no step indexes past a table whatever the model holds.

#include <cmath>

#include "model/truss.h"

namespace kelvane {

inline bool hasMemberRow(const TrussModel &model, int m)
{
    return m >= 1 && m <= model.memberCount && m <= model.members.lastRow();
}

// Row 0 exists: it is the node an unset node number (0) refers to.
inline bool hasNodeRow(const TrussModel &model, int n)
{
    return n >= 0 && n <= model.nodeCount && n <= model.nodes.lastRow();
}

// A node the analysis can give degrees of freedom to: 1..nodeCount.
inline bool isAnalysedNode(const TrussModel &model, int n)
{
    return n >= 1 && hasNodeRow(model, n);
}

// The last node and member rows a loop over the model may visit: the count,
// or fewer when the table holds fewer rows.
inline int lastNodeRow(const TrussModel &model)
{
    return model.nodeCount < model.nodes.lastRow() ? model.nodeCount : model.nodes.lastRow();
}

inline int lastMemberRow(const TrussModel &model)
{
    return model.memberCount < model.members.lastRow() ? model.memberCount
                                                       : model.members.lastRow();
}

// A node number as typed is a whole number, which rounds to itself; only
// the others need the rounding of nodeIndex.
inline int memberNode(float stored)
{
    if (stored >= 0.0f && stored <= 32767.0f) {
        const int whole = static_cast<int>(stored);
        if (static_cast<float>(whole) == stored)
            return whole;
    }
    return nodeIndex(stored);
}

inline int memberNodeI(const TrussModel &model, int m)
{
    return memberNode(model.members(m, MEMBER_NODE_I));
}

inline int memberNodeJ(const TrussModel &model, int m)
{
    return memberNode(model.members(m, MEMBER_NODE_J));
}

// The direction (cosine, sine) and length in mm of member m, or of a member
// from node i to node j, in double from the nodes' coordinates; false when it
// has no length (exactly when memberLength is 0: the nodes coincide). The
// nodes must have rows.
inline bool exactGeometry(const TrussModel &model, int i, int j, double &c, double &s,
                          double &lengthMm)
{
    const double dx = static_cast<double>(model.nodes(j, NODE_X)) - model.nodes(i, NODE_X);
    const double dy = static_cast<double>(model.nodes(j, NODE_Y)) - model.nodes(i, NODE_Y);
    const double metres = std::sqrt(dx * dx + dy * dy);
    if (!(metres > 0.0))
        return false;
    c = dx / metres;
    s = dy / metres;
    lengthMm = metres * 1000.0;
    return true;
}

inline bool exactGeometry(const TrussModel &model, int m, double &c, double &s, double &lengthMm)
{
    return exactGeometry(model, memberNodeI(model, m), memberNodeJ(model, m), c, s, lengthMm);
}

// The three distinct entries of a member's stiffness matrix in kN/mm, E A / L
// times c^2, c s and s^2, from E x A in kN and the length in mm.
struct StiffnessBlock {
    double kxx = 0.0;
    double kxy = 0.0;
    double kyy = 0.0;
};

inline StiffnessBlock stiffnessBlock(double ea, double c, double s, double lengthMm)
{
    return {ea * c * c / lengthMm, ea * c * s / lengthMm, ea * s * s / lengthMm};
}

}  // namespace kelvane
