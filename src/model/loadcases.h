// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits the Load Cases and Combinations windows make to a project's load
// cases and combinations, and the load case shown in the model's tables.
//
// Case 1 is the model's own load set and lives in the tables. To let the
// joints grid, the node details and the board's load list edit any case, the
// case the user selects is put into the tables while it is shown: its joint
// loads in NODE_FX and NODE_FY, its initial forces in MEMBER_PS, and case
// 1's values are parked beside it. Files and the analysis always take the
// project back with case 1 in the tables (withFirstCaseInTables).
//
// Numbers of cases are 1-based, as the windows show them.

#include <string>
#include <vector>

#include "model/grid.h"
#include "model/project.h"
#include "model/truss.h"

namespace kelvane {

// --- load cases ---
// A name "Case n" no case has yet.
std::string freeLoadCaseName(const ProjectData &project);
// A name is usable for case `number` (0 for a new one): not empty and no
// other case's.
bool loadCaseNameFree(const ProjectData &project, const std::string &name, int number = 0);
// The new case's number (the last).
int addLoadCase(ProjectData &project, const std::string &name, LoadCaseKind kind);
// A copy of case `number` (its loads, initial forces and other actions)
// after the last case; the tables hold the loads of case `shown` and, while
// another is shown, `parked` those of case 1.
int duplicateLoadCase(ProjectData &project, const TrussModel &tables, const LoadCase &parked,
                      int shown, int number);
// Case 1 (the model's own) stays; the factors of the case go from every
// combination and the higher cases' numbers move down. False when nothing
// was deleted.
bool deleteLoadCase(ProjectData &project, int number);

// --- combinations ---
std::string freeCombinationName(const ProjectData &project,
                                const std::string &stem = "Combination");
bool combinationNameFree(const ProjectData &project, const std::string &name, int number = 0);
// The factor of a case in a combination, 0 when it has none.
double combinationFactor(const Combination &combination, int loadCase);
// A factor of 0 removes the case from the combination; entries stay in the
// order of their cases.
void setCombinationFactor(Combination &combination, int loadCase, double factor);

// Rows of the joints (or members) grid were deleted (numbers as they were
// before): the case's entries for them go and those after them follow their
// rows down, so each load stays on its joint and each initial force on its
// member.
void dropRows(LoadCase &loadCase, bool joints, const std::vector<int> &rows);
// The same for what the project keeps by joint or member number beside the
// cases: the support details, each case's extra actions and the members'
// sections, so that a spring stays on its joint and a section on its member.
void dropProjectRows(ProjectData &project, bool joints, const std::vector<int> &rows);

// --- the case shown in the tables ---
// The joint loads (non-zero ones) and initial forces the tables hold, with
// the unknown fields of its entries kept by joint and member.
void takeTableLoads(const TrussModel &tables, LoadCase &into);
// The case's loads into the tables; joints and members it names that do not
// exist are left out, all others get 0.
void putTableLoads(const LoadCase &from, TrussModel &tables);
// Case `next` into the tables in place of case `shown`: what the tables hold
// goes back to case `shown` (case 1's into `parked`).
void showLoadCase(TrussModel &tables, ProjectData &project, LoadCase &parked, int shown, int next);
// The tables' joint loads and initial forces into their cells of the data
// grids (rows 1..count), in the standard float text; the other cells stay.
void loadsToGrids(const TrussModel &tables, Grid &joints, Grid &members);
// The project as files and the analysis read it: case 1 in the tables and
// the shown case's loads in its own entries.
Project withFirstCaseInTables(const TrussModel &tables, const ProjectData &project,
                              const LoadCase &parked, int shown);

// --- what the results show ---
// A load case, a combination (numbers 1-based) or the envelope of the
// combinations, as the load-case selector offers them.
enum class ShownKind { LoadCase, Combination, Envelope };
struct CaseSelection {
    ShownKind kind = ShownKind::LoadCase;
    int number = 1;
    bool operator==(const CaseSelection &other) const = default;
};
struct SelectorEntry {
    CaseSelection selection;
    std::string text;
};
// The cases, then the combinations and "Envelope" when there are any.
std::vector<SelectorEntry> selectorEntries(const ProjectData &project);
// The selection still names something of the project.
bool selectionExists(const ProjectData &project, const CaseSelection &selection);

// --- generated combinations ---
enum class CombinationRule {
    En1990Eq610,      // 1.35 G + 1.5 Q1 + 1.5 psi0 Qi, each variable case leading
    En1990Eq610ab,    // 6.10a and 6.10b (xi 1.35 = 1.15), each variable leading in 6.10b
    En1990Character,  // serviceability: G + Q1 + psi0 Qi
    Asce7Lrfd,        // the basic strength combinations
};
// The standard combinations of the rule made from the cases by their kinds.
// Permanent cases act together; every other case is a variable action of
// its kind (a case of kind "other" counts as imposed, with psi0 = 1.0).
// Accidental cases take no part. Names are free ones of the project.
std::vector<Combination> generatedCombinations(const ProjectData &project, CombinationRule rule);
const char *combinationRuleName(CombinationRule rule);

}  // namespace kelvane
