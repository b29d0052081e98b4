// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/designforces.h"

namespace kelvane {

DesignForces designForces(const CaseRun &run, const ProjectData &project)
{
    DesignForces out;
    const auto take = [&](const CaseResults &results) {
        if (!results.solved()) {
            out.messages.push_back("\"" + results.name +
                                   "\" has no results: the members are not checked against it");
            return;
        }
        out.combinations.push_back({results.name, results.force});
    };
    bool ultimate = false;
    for (std::size_t c = 0; c < run.combinations.size() && c < project.combinations.size(); ++c)
        if (project.combinations[c].kind == CombinationKind::Ultimate) {
            ultimate = true;
            take(run.combinations[c]);
        }
    if (!ultimate)
        for (const CaseResults &results : run.cases)
            take(results);
    return out;
}

}  // namespace kelvane
