// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forces the members are designed for, from a run of every load case
// and combination: each ultimate combination's member forces; where the
// project has no ultimate combination, each load case's (the characteristic
// values). A result that was not solved is left out, with a message.

#include <string>
#include <vector>

#include "analysis/caseresults.h"
#include "design/memberdesign.h"

namespace kelvane {

struct DesignForces {
    std::vector<design::CombinationForces> combinations;
    std::vector<std::string> messages;
};

DesignForces designForces(const CaseRun &run, const ProjectData &project);

}  // namespace kelvane
