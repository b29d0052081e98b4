// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Kelvane project: the truss model together with what a model file cannot
// hold: the project's details, the load cases and the load combinations.
//
// Load case 1 is the model's own load set: its joint loads are NODE_FX and
// NODE_FY and its initial forces MEMBER_PS of the model's tables, so a model
// of one case is exactly what the model file holds. The other cases keep
// their actions here, in double (kN), by joint and member number.
//
// Fields a newer minor version of the project file adds are kept, as the
// JSON text they were read as, beside the object they were found in, and
// written back unchanged, so opening and saving a newer file loses nothing.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/actions.h"
#include "model/truss.h"
#include "model/units.h"
#include "model/unknownfields.h"

namespace kelvane {

enum class LoadCaseKind { Permanent, Imposed, Snow, Wind, Accidental, Other };
enum class CombinationKind { Ultimate, Serviceability };

struct JointLoad {
    int joint = 0;    // 1..nodeCount
    double fx = 0.0;  // kN
    double fy = 0.0;  // kN, positive upwards
    UnknownFields unknown;
    bool operator==(const JointLoad &other) const = default;
};

struct InitialForce {
    int member = 0;      // 1..memberCount
    double force = 0.0;  // kN, tension positive
    UnknownFields unknown;
    bool operator==(const InitialForce &other) const = default;
};

struct LoadCase {
    std::string name;
    LoadCaseKind kind = LoadCaseKind::Other;
    // For case 1 the values live in the model's tables; these entries only
    // carry the unknown fields of its entries, by joint or member.
    std::vector<JointLoad> loads;
    std::vector<InitialForce> initialForces;
    UnknownFields unknown;
    bool operator==(const LoadCase &other) const = default;
};

struct CombinationFactor {
    int loadCase = 1;  // 1..loadCases.size()
    double factor = 1.0;
    UnknownFields unknown;
    bool operator==(const CombinationFactor &other) const = default;
};

struct Combination {
    std::string name;
    CombinationKind kind = CombinationKind::Ultimate;
    std::vector<CombinationFactor> factors;
    UnknownFields unknown;
    bool operator==(const Combination &other) const = default;
};

struct ProjectDetails {
    std::string title;
    std::string jobNumber;
    std::string engineer;
    std::string checker;
    std::string notes;
    UnknownFields unknown;
    std::string revision = {};  // of the calculation: "A", "P2"
    bool operator==(const ProjectDetails &other) const = default;
};

inline constexpr const char *firstLoadCaseName = "Case 1";

// What a project holds besides the model: all that a model file cannot.
struct ProjectData {
    ProjectDetails details;
    std::vector<LoadCase> loadCases{LoadCase{firstLoadCaseName, LoadCaseKind::Other, {}, {}, {}}};
    std::vector<Combination> combinations;
    // Unknown fields of joint r and member r at index r - 1 (shorter when
    // the last ones have none).
    std::vector<UnknownFields> jointUnknown;
    std::vector<UnknownFields> memberUnknown;
    UnknownFields unknown;  // of the file as a whole
    // Inclined rollers and springs of the joints, expansion coefficients of
    // the members.
    SupportDetails supports;
    // The settlements, temperature changes and member loads of load case c
    // at index c - 1, case 1's included (shorter when the last ones have
    // none).
    std::vector<ExtraActions> caseActions;
    // The units the project is shown and typed in; none: the user's default.
    // The model itself stays in its own units whatever they are.
    std::optional<Units> units = {};
    UnknownFields unitsUnknown = {};
    bool operator==(const ProjectData &other) const = default;
};

struct Project : ProjectData {
    TrussModel model;
    bool operator==(const Project &other) const = default;
};

// A project of one case around a model, as a model file is read.
Project projectFromModel(TrussModel model);
// The model with what the project holds besides it.
Project projectOf(TrussModel model, const ProjectData &data);

// What the model file would drop of this project, one phrase each
// ("load case 2 (Wind)", "combination ULS 1", "the project details"), in the
// order they stand; empty when the model file holds all of it.
std::vector<std::string> beyondModelFile(const ProjectData &project);

// True for the cells of the model's tables that hold model data: columns 1
// to NODE_SUPPORT or MEMBER_PS of rows 1 and up. The others (row 0, column 0,
// the member analysis columns) hold nothing of the model.
bool holdsModelData(bool memberTable, int row, int column);

// The units to show: the project's own, else the user's default.
Units shownUnits(const ProjectData &project, const Units &userDefault);

const char *loadCaseKindName(LoadCaseKind kind);
const char *combinationKindName(CombinationKind kind);

}  // namespace kelvane
