// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A truss from a DXF drawing: the segments on the chosen layers become
// members, their ends joints, merged when they lie within the tolerance of
// a joint already made. Points on the joints layer become joints first, in
// their order, so a drawing Kelvane exported reads back with its numbering.
// Points and block references on the supports and loads layers mark the
// joint they stand on: the attributes CODE (a support code), FX and FY (kN)
// of a block give the values, else the ones chosen for the import.
//
// Members that join a pair of joints already joined, and segments whose ends
// merge into one joint, are dropped and counted. Coordinates are converted
// from the drawing unit to metres and must stay within the model's range.

#include <set>
#include <string>
#include <vector>

#include "exchange/dxfdrawing.h"
#include "model/truss.h"

namespace kelvane {

struct DxfImportOptions {
    std::set<std::string> memberLayers;
    std::string jointLayer;    // empty: none
    std::string supportLayer;  // empty: none
    std::string loadLayer;     // empty: none
    double metresPerUnit = 1.0;
    double tolerance = 0.001;  // m: ends closer than this are one joint
    float supportCode = 3.0F;  // for markers without a CODE attribute
    float loadFx = 0.0F;       // kN, for markers without FX and FY
    float loadFy = -10.0F;     // kN
    float memberE = 200.0F;    // kN/mm2, for lines without Kelvane's properties
    float memberA = 1000.0F;   // mm2
};

struct DxfImportResult {
    bool ok = false;
    std::string error;
    TrussModel model;
    int duplicates = 0;  // members dropped as the same pair of joints again
    int zeroLength = 0;  // segments whose ends are one joint
    int supports = 0;    // joints marked as supports
    int loads = 0;       // loads placed
    // Markers that stand on no joint, one line each, with the entity's line.
    std::vector<std::string> notes;
};

// The layer names the export writes, which an import chooses by default.
inline constexpr const char *dxfMembersLayer = "MEMBERS";
inline constexpr const char *dxfJointsLayer = "JOINTS";
inline constexpr const char *dxfSupportsLayer = "SUPPORTS";
inline constexpr const char *dxfLoadsLayer = "LOADS";

// Options for a drawing as first read: every layer with segments as members
// (or MEMBERS alone when there is one), the layers of the export's names for
// joints, supports and loads, and the unit of the header (metres when it has
// none).
DxfImportOptions defaultDxfOptions(const DxfDrawing &drawing);

DxfImportResult importDxf(const DxfDrawing &drawing, const DxfImportOptions &options);

}  // namespace kelvane
