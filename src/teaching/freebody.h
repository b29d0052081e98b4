// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The truss as the hand methods see it: members as lines between joints, the
// reaction components the support codes give, and the joint loads. Units: m
// and kN; forces tension positive. A member counts when it joins two
// different existing joints a non-zero length apart, as in the analysis.
//
// The equilibrium matrix has two rows per joint (x, y) and one column per
// member and per reaction component: A f + P = 0 for the member forces and
// reactions f and the joint loads P.

#include <string>
#include <vector>

#include "model/truss.h"

namespace kelvane {

struct Bar {
    int member = 0;
    int i = 0, j = 0;     // joints
    double c = 0, s = 0;  // unit vector from i to j
    double length = 0;    // m
};

struct ReactionComponent {
    int joint = 0;
    char axis = 'x';  // 'x' or 'y'
};

struct TrussFreeBody {
    int joints = 0;
    std::vector<double> x, y, px, py;  // 0..joints: m, kN
    std::vector<Bar> bars;
    std::vector<ReactionComponent> reactions;

    // The bars meeting at a joint, as indices into bars.
    std::vector<int> barsAt(int joint) const;
    // The unit vector along bar b pointing away from joint (its end i or j).
    void direction(int b, int joint, double &ux, double &uy) const;
};

TrussFreeBody trussFreeBody(const TrussModel &model);

// Reaction components of a support code: 0 none, 1 y, 2 x, else both.
int reactionCount(float supportCode);

// "F3" for member 3, "R2x" for joint 2's reaction in x.
std::string memberForceName(int member);
std::string reactionName(const ReactionComponent &reaction);

// A number as the hand calculations show it, "#0.0##" with a minus sign.
std::string handNumber(double value);

}  // namespace kelvane
