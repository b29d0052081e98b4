// SPDX-License-Identifier: GPL-3.0-or-later
// Times the design of every member of a 4999-joint girder (9995 members)
// under 10 combinations, to both rule sets. The forces are made up, with a
// chord-like spread of tension and compression; the design does not depend on
// where they come from. Usage: design-bench [design data folder]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "design/memberdesign.h"

using namespace kelvane;
using namespace kelvane::design;
using kelvane::bench::millis;

namespace {

TrussModel girder(int joints)
{
    const int bottom = (joints + 1) / 2;
    const int top = joints - bottom;
    TrussModel model;
    model.maxNodesOrMembers = 4999;
    model.nodeCount = static_cast<std::int16_t>(joints);
    const auto members = kelvane::bench::girderMembers(bottom, top);
    model.memberCount = static_cast<std::int16_t>(members.size());
    model.resetTables();
    for (int k = 1; k <= bottom; ++k)
        model.nodes(k, NODE_X) = 2.0f * static_cast<float>(k - 1);
    for (int k = 1; k <= top; ++k) {
        model.nodes(bottom + k, NODE_X) = 2.0f * static_cast<float>(k - 1) + 1.0f;
        model.nodes(bottom + k, NODE_Y) = 1.5f;
    }
    for (std::size_t m = 0; m < members.size(); ++m) {
        model.members(static_cast<int>(m) + 1, MEMBER_NODE_I) = float(members[m].first);
        model.members(static_cast<int>(m) + 1, MEMBER_NODE_J) = float(members[m].second);
    }
    return model;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    const DesignLibrary library = DesignLibrary::load(argc > 1 ? argv[1] : KELVANE_DESIGN_DATA);
    if (!library.errors().empty() || !library.section("SHS 200x200x10")) {
        std::printf("the design library did not load\n");
        return 1;
    }
    const TrussModel model = girder(4999);
    const auto count = static_cast<std::size_t>(model.memberCount);
    std::vector<MemberAssignment> assignments(count + 1);
    for (std::size_t m = 1; m <= count; ++m)
        assignments[m] = m < 4997 ? MemberAssignment{"SHS 200x200x10", "S355", 1.0}
                                  : MemberAssignment{"CHS 88.9x5", "S355", 1.0};
    std::vector<CombinationForces> combinations(10);
    for (std::size_t k = 0; k < combinations.size(); ++k) {
        combinations[k].name = "ULS " + std::to_string(k + 1);
        combinations[k].forces.assign(count + 1, 0);
        for (std::size_t m = 1; m <= count; ++m)
            combinations[k].forces[m] =
                (200.0 + 20.0 * double(k)) * std::sin(0.001 * double(m * (k + 3)));
    }
    std::printf("girder: %d joints, %zu members, %zu combinations\n", model.nodeCount, count,
                combinations.size());
    for (DesignCode code : {DesignCode::en1993, DesignCode::aisc360}) {
        DesignRules rules;
        rules.code = code;
        DesignOutcome outcome;
        std::vector<double> times;
        for (int run = 0; run < 21; ++run)
            times.push_back(millis([&] {
                outcome = designMembers(model, library, assignments, combinations, rules);
            }));
        std::printf("%-14s design: median %.2f ms, first %.2f ms (goal 20 ms); governing member "
                    "%d at %.3f, %d over 1.0\n",
                    code == DesignCode::en1993 ? "EN 1993-1-1" : "AISC 360-16", median(times),
                    times.front(), outcome.governingMember, outcome.largestUtilisation,
                    outcome.membersOverOne);
    }
    return 0;
}
