// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/project.h"

#include <algorithm>

namespace kelvane {

namespace {

bool anyUnknown(const std::vector<UnknownFields> &fields)
{
    return std::any_of(fields.begin(), fields.end(),
                       [](const UnknownFields &f) { return !f.empty(); });
}

template <typename Entry> bool anyEntryUnknown(const std::vector<Entry> &entries)
{
    return std::any_of(entries.begin(), entries.end(),
                       [](const Entry &e) { return !e.unknown.empty(); });
}

}  // namespace

Project projectFromModel(TrussModel model)
{
    Project project;
    project.model = std::move(model);
    return project;
}

Project projectOf(TrussModel model, const ProjectData &data)
{
    Project project;
    static_cast<ProjectData &>(project) = data;
    project.model = std::move(model);
    return project;
}

std::vector<std::string> beyondModelFile(const ProjectData &project)
{
    std::vector<std::string> dropped;
    const ProjectDetails &d = project.details;
    if (!d.title.empty() || !d.jobNumber.empty() || !d.engineer.empty() || !d.checker.empty() ||
        !d.revision.empty() || !d.notes.empty() || !d.unknown.empty())
        dropped.push_back("the project details");
    if (!project.loadCases.empty()) {
        const LoadCase &first = project.loadCases.front();
        if (first.name != firstLoadCaseName || first.kind != LoadCaseKind::Other)
            dropped.push_back("the name and kind of load case 1 (" + first.name + ")");
        if (!project.caseActions.empty() && !project.caseActions.front().empty())
            dropped.push_back("the settlements, temperatures and member loads of load case 1 (" +
                              first.name + ")");
    }
    if (!project.supports.joints.empty())
        dropped.push_back("the inclined rollers and springs");
    if (!project.supports.expansion.empty())
        dropped.push_back("the expansion coefficients");
    for (std::size_t c = 1; c < project.loadCases.size(); ++c)
        dropped.push_back("load case " + std::to_string(c + 1) + " (" + project.loadCases[c].name +
                          ")");
    for (const Combination &combination : project.combinations)
        dropped.push_back("combination " + combination.name);
    bool unknown = !project.unknown.empty() || anyUnknown(project.jointUnknown) ||
                   anyUnknown(project.memberUnknown) || anyEntryUnknown(project.combinations);
    for (const LoadCase &loadCase : project.loadCases)
        unknown = unknown || !loadCase.unknown.empty() || anyEntryUnknown(loadCase.loads) ||
                  anyEntryUnknown(loadCase.initialForces);
    for (const Combination &combination : project.combinations)
        unknown = unknown || anyEntryUnknown(combination.factors);
    if (unknown)
        dropped.push_back("the fields of a newer version of the project file");
    return dropped;
}

bool holdsModelData(bool memberTable, int row, int column)
{
    if (row < 1 || column < 1)
        return false;
    return memberTable ? column <= MEMBER_PS : column <= NODE_SUPPORT;
}

const char *loadCaseKindName(LoadCaseKind kind)
{
    switch (kind) {
    case LoadCaseKind::Permanent:
        return "permanent";
    case LoadCaseKind::Imposed:
        return "imposed";
    case LoadCaseKind::Snow:
        return "snow";
    case LoadCaseKind::Wind:
        return "wind";
    case LoadCaseKind::Accidental:
        return "accidental";
    case LoadCaseKind::Other:
        break;
    }
    return "other";
}

const char *combinationKindName(CombinationKind kind)
{
    return kind == CombinationKind::Serviceability ? "serviceability" : "ultimate";
}

Units shownUnits(const ProjectData &project, const Units &userDefault)
{
    return project.units.value_or(userDefault);
}

}  // namespace kelvane
