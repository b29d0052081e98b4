// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design of a truss's members: for every member with a section and a
// material, its axial check under each combination's force and the one that
// governs. Members without a section are left unchecked, as before sections
// existed. Units: forces kN (tension positive), lengths mm.

#include <string>
#include <vector>

#include "design/checks.h"
#include "design/library.h"
#include "model/truss.h"

namespace kelvane::design {

struct MemberAssignment {
    std::string section;  // empty: the member is not checked
    std::string material;
    double bucklingFactor = 1.0;  // L_cr = factor x member length
};

// One combination's (or load case's) member forces, indexed by member number
// (entry 0 unused).
struct CombinationForces {
    std::string name;
    std::vector<double> forces;
};

struct MemberDesign {
    int member = 0;
    bool checked = false;
    std::string refusal;  // why a member with a section was not checked
    std::string section, material;
    int governing = -1;  // index of the governing combination
    double force = 0;    // its N_Ed, kN
    double utilisation = 0;
    AxialCheck check;  // the governing check, with its numbers
    std::vector<std::string> warnings;
};

struct DesignOutcome {
    std::vector<MemberDesign> members;  // one per member 1..memberCount, in order
    std::vector<std::string> messages;  // refusals of whole inputs (a combination)
    int governingMember = 0;            // 0: none checked
    double largestUtilisation = 0;
    int membersOverOne = 0;
};

// 'assignments' is indexed by member number (entry 0 unused) and may be
// shorter than the model: the members beyond it are unassigned.
DesignOutcome designMembers(const TrussModel &model, const DesignLibrary &library,
                            const std::vector<MemberAssignment> &assignments,
                            const std::vector<CombinationForces> &combinations,
                            const DesignRules &rules);

}  // namespace kelvane::design
