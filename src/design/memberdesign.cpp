// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/memberdesign.h"

#include <cmath>

namespace kelvane::design {

namespace {

// Member length from its nodes' coordinates, m to mm; 0 for a member whose
// nodes do not exist.
double memberLength(const TrussModel &model, int member)
{
    const int i = nodeIndex(model.members(member, MEMBER_NODE_I));
    const int j = nodeIndex(model.members(member, MEMBER_NODE_J));
    if (!isExistingNode(model, i) || !isExistingNode(model, j))
        return 0;
    const double dx = double(model.nodes(j, NODE_X)) - double(model.nodes(i, NODE_X));
    const double dy = double(model.nodes(j, NODE_Y)) - double(model.nodes(i, NODE_Y));
    return std::hypot(dx, dy) * 1000;
}

void designOne(MemberDesign &d, const Section &section, const Material &material, double length,
               double factor, const std::vector<const CombinationForces *> &combinations,
               const DesignRules &rules)
{
    const std::string name = "Member " + std::to_string(d.member);
    // The resistances do not depend on the size of the force, only on its sense:
    // each check is made once and held against every combination.
    AxialCheck tension, compression;
    bool haveTension = false, haveCompression = false;
    for (std::size_t k = 0; k < combinations.size(); ++k) {
        const double force = combinations[k]->forces[static_cast<std::size_t>(d.member)];
        if (!std::isfinite(force)) {
            d.refusal =
                name + ": combination \"" + combinations[k]->name + "\" gives no finite force";
            return;
        }
        if (force == 0)
            continue;
        const bool inTension = force > 0;
        AxialCheck &check = inTension ? tension : compression;
        bool &have = inTension ? haveTension : haveCompression;
        if (!have) {
            check = checkAxial(name, section, material, length, factor, inTension, rules);
            have = true;
            d.warnings.insert(d.warnings.end(), check.warnings.begin(), check.warnings.end());
        }
        if (!check.checked) {
            d.refusal = check.refusal;
            d.check = check;
            return;
        }
        const double utilisation = std::abs(force) / check.resistance;
        if (d.governing < 0 || utilisation > d.utilisation) {
            d.governing = static_cast<int>(k);
            d.force = force;
            d.utilisation = utilisation;
        }
    }
    if (d.governing < 0) {
        // No force in any combination: the member is checked and unused.
        d.check = checkAxial(name, section, material, length, factor, true, rules);
        d.checked = d.check.checked;
        d.refusal = d.check.refusal;
        if (!combinations.empty())
            d.governing = 0;
        return;
    }
    d.check = d.force > 0 ? tension : compression;
    d.checked = true;
}

}  // namespace

DesignOutcome designMembers(const TrussModel &model, const DesignLibrary &library,
                            const std::vector<MemberAssignment> &assignments,
                            const std::vector<CombinationForces> &combinations,
                            const DesignRules &rules)
{
    DesignOutcome outcome;
    const auto count = static_cast<std::size_t>(std::max<int>(model.memberCount, 0));
    std::vector<const CombinationForces *> usable;
    for (const CombinationForces &combination : combinations) {
        if (combination.forces.size() < count + 1)
            outcome.messages.push_back(
                "Combination \"" + combination.name + "\" has forces for " +
                std::to_string(std::max<std::size_t>(combination.forces.size(), 1) - 1) +
                " members, the model has " + std::to_string(count));
        else
            usable.push_back(&combination);
    }
    outcome.members.resize(count);
    for (std::size_t m = 1; m <= count; ++m) {
        MemberDesign &d = outcome.members[m - 1];
        d.member = static_cast<int>(m);
        if (m >= assignments.size() || assignments[m].section.empty())
            continue;
        const MemberAssignment &a = assignments[m];
        const std::string name = "Member " + std::to_string(m);
        d.section = a.section;
        d.material = a.material;
        const Section *section = library.section(a.section);
        const Material *material = library.material(a.material);
        if (!section)
            d.refusal = name + ": there is no section \"" + a.section + "\" in the library";
        else if (a.material.empty())
            d.refusal = name + " has a section but no material";
        else if (!material)
            d.refusal = name + ": there is no material \"" + a.material + "\" in the library";
        else
            designOne(d, *section, *material, memberLength(model, d.member), a.bucklingFactor,
                      usable, rules);
        if (!d.checked)
            continue;
        if (outcome.governingMember == 0 || d.utilisation > outcome.largestUtilisation) {
            outcome.governingMember = d.member;
            outcome.largestUtilisation = d.utilisation;
        }
        if (d.utilisation > 1.0)
            ++outcome.membersOverOne;
    }
    return outcome;
}

}  // namespace kelvane::design
