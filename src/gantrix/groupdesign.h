// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sections by member group: a generated truss whose groups are given a
// section and material of the design library ("SHS 100x100x5 S355") becomes
// a project whose members carry them, with the members' A and E those of the
// section and material, so it can be saved as a project file and checked.

#include <array>
#include <string>

#include "design/library.h"
#include "gantrix/generator.h"
#include "model/project.h"

namespace kelvane::gantrix {

// Per group: "SHS 100x100x5 S355", optionally with "k=0.9"; empty: the group
// keeps its E and A and no section.
using GroupSections = std::array<std::string, memberGroupCount>;

// True when a group has a section to take.
bool hasGroupSections(const GroupSections &sections);

// The project of the generated truss with the groups' sections. Returns the
// refusal naming the group ("Diagonals: there is no section ..."), or empty.
std::string projectWithGroupSections(const GeneratedTruss &truss, const GroupSections &sections,
                                     const design::DesignLibrary &library, Project &project);

}  // namespace kelvane::gantrix
