// SPDX-License-Identifier: GPL-3.0-or-later
#include "gantrix/groupdesign.h"

#include <cctype>

#include "design/projectdesign.h"

namespace kelvane::gantrix {

bool hasGroupSections(const GroupSections &sections)
{
    for (const std::string &text : sections)
        if (text.find_first_not_of(' ') != std::string::npos)
            return true;
    return false;
}

std::string projectWithGroupSections(const GeneratedTruss &truss, const GroupSections &sections,
                                     const design::DesignLibrary &library, Project &project)
{
    Project made = projectFromModel(truss.model);
    for (MemberGroup group : allMemberGroups) {
        const std::string &text = sections[static_cast<std::size_t>(group)];
        if (text.find_first_not_of(' ') == std::string::npos)
            continue;
        std::vector<int> members;
        for (std::size_t m = 0; m < truss.memberGroups.size(); ++m)
            if (truss.memberGroups[m] == group)
                members.push_back(static_cast<int>(m + 1));
        if (members.empty())
            continue;
        std::string name = memberGroupName(group);
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        design::AssignCommand command;
        std::string error;
        if (!design::parseAssignCommand("members 1 -> " + text, library, command, error))
            return name + ": " + error;
        if (command.section.empty())
            continue;  // "none"
        error = design::assignSections(made, library, members, command.section, command.material,
                                       command.bucklingFactor);
        if (!error.empty())
            return name + ": " + error;
    }
    project = std::move(made);
    return {};
}

}  // namespace kelvane::gantrix
