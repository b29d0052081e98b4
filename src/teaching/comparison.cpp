// SPDX-License-Identifier: GPL-3.0-or-later
// The hand forces against the stiffness analysis.

#include "teaching/comparison.h"

#include "analysis/calcs.h"

namespace kelvane {

bool analysisMemberForces(const TrussModel &model, std::vector<double> &force)
{
    TrussModel copy = model;
    AnalysisContext context{copy, {}};
    AnalysisArrays arrays;
    if (!analyseModel(context, arrays).solved())
        return false;
    force.assign(static_cast<std::size_t>(copy.memberCount) + 1, 0.0);
    for (int m = 1; m <= copy.memberCount; ++m)
        force[static_cast<std::size_t>(m)] = copy.members(m, MEMBER_FORCE);
    return true;
}

std::vector<ForceComparison> compareWithAnalysis(const TrussModel &model,
                                                 const std::vector<double> &hand,
                                                 const std::vector<bool> &found)
{
    std::vector<double> analysed;
    if (!analysisMemberForces(model, analysed))
        return {};
    std::vector<ForceComparison> rows;
    for (std::size_t m = 1; m < hand.size() && m < found.size() && m < analysed.size(); ++m)
        if (found[m])
            rows.push_back({static_cast<int>(m), hand[m], analysed[m]});
    return rows;
}

}  // namespace kelvane
