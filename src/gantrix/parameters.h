#pragma once
// What the user asks Gantrix for: the kind of truss, its size, its members,
// its loads and its supports, and the checks that decide whether Kelvane can
// take the truss those values describe. Units: span, depth and rise m;
// E kN/mm2; A mm2; joint loads kN, downward positive as the user enters them.

#include <string>
#include <vector>

namespace kelvane::gantrix {

// Girders have parallel chords; roof trusses have a horizontal tie and two
// rafters rising to an apex at mid-span.
enum class TrussType { PrattGirder, HoweGirder, WarrenGirder, FinkRoof, HoweRoof };
inline constexpr TrussType allTrussTypes[] = {TrussType::PrattGirder, TrussType::HoweGirder,
                                              TrussType::WarrenGirder, TrussType::FinkRoof,
                                              TrussType::HoweRoof};

enum class LoadedChord { Top, Bottom };
enum class SupportKind { Pinned, Roller };  // Kelvane codes 3 and 1 (y held)

// Kelvane takes fewer than 5000 nodes and fewer than 5000 members.
inline constexpr long long largestCount = 4999;

struct TrussParameters {
    TrussType type = TrussType::PrattGirder;
    double span = 12.0;  // m
    double depth = 2.0;  // m: chord to chord for a girder, the rise at mid-span for a roof
    int panels = 6;      // along the bottom chord; for a Fink truss along the top chord
    double elasticModulus = 200.0;  // kN/mm2
    double area = 1000.0;           // mm2
    double jointLoad = 10.0;        // kN on each loaded joint, downward positive
    LoadedChord loadedChord = LoadedChord::Top;
    SupportKind leftSupport = SupportKind::Pinned;
    SupportKind rightSupport = SupportKind::Roller;
};

// The input a message belongs to, so that a window can show it beside it.
enum class Field { Span, Depth, Panels, ElasticModulus, Area, JointLoad, Supports };

struct FieldError {
    Field field;
    std::string message;
};

struct TrussCounts {
    long long nodes = 0;
    long long members = 0;
};

// "Pratt girder", "Fink roof truss", ...
std::string trussTypeName(TrussType type);
// One line on the shape, for the window.
std::string trussTypeDescription(TrussType type);
bool isRoofTruss(TrussType type);
// "Depth" for a girder, "Rise" for a roof truss.
std::string depthName(TrussType type);

int minimumPanels(TrussType type);
bool needsEvenPanels(TrussType type);

// Joints and members of a truss of this type; valid for panels >= 1 and any
// size (no overflow for any int).
TrussCounts trussCounts(TrussType type, long long panels);

// Every reason the parameters cannot make a truss Kelvane analyses, at most
// one per field, in the order of the fields. Empty when they can.
std::vector<FieldError> validateParameters(const TrussParameters &parameters);

}  // namespace kelvane::gantrix
