// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arrays of one stiffness analysis, owned by the caller: the main
// analysis keeps one set, each test or tool its own.
// Degree of freedom 2n - 1 is x and 2n is y of node n; index 0 holds 0.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvane {

// A member stiffness matrix in kN/mm, indexed 1..4 both ways (index 0 unused):
// 1 = x at node i, 2 = y at node i, 3 = x at node j, 4 = y at node j. The
// analysis uses the double one; the 32-bit one is what the dialogs show.
using MemberMatrix = std::array<std::array<float, 5>, 5>;
using ExactMemberMatrix = std::array<std::array<double, 5>, 5>;

struct AnalysisArrays {
    std::int16_t dofCount = 0;
    std::vector<float> loadVector;         // 0..dofCount, kN (restrained entries 0)
    std::vector<std::int16_t> restrained;  // 0..dofCount, 1 = held at zero displacement
    std::vector<float> jointDisp;          // 0..dofCount, mm
    std::vector<float> reactions;          // 0..dofCount, kN
    // After an analysis refused as unstable (check 1 or 2): the shape of the
    // mechanism found, per degree of freedom (0..dofCount, dimensionless, the
    // largest component 1 in magnitude, restrained entries 0), and the degree
    // of freedom that moves most. Empty and 0 after any other analysis.
    std::vector<float> mechanism;
    int mechanismDof = 0;
};

// True when the arrays hold a mechanism's shape to draw.
bool hasMechanism(const AnalysisArrays &arrays);
// Component of node n along axis ("x" exactly, otherwise y) of the mechanism's
// shape; 0 when there is none or the node has no such degree of freedom.
float mechanismShape(const AnalysisArrays &arrays, int n, std::string_view axis);

}  // namespace kelvane
