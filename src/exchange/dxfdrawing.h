// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Kelvane takes from a DXF drawing: the straight pieces of its lines and
// polylines, its points and block references (with their attributes), each
// with its layer and the line of the file where its entity begins, and the
// drawing's unit from the header. Everything else of the drawing (arcs,
// circles, text, hatches, the blocks' own contents) is only counted.
//
// dxflib assembles the entities; it trusts the counts and the line lengths
// of the file, so the groups are read and checked here first (group codes,
// numbers, the version, line lengths) and dxflib is handed only the checked
// entities Kelvane uses. A file that is not a DXF, or of a version before
// release 12, is refused with the reason and the line.

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace kelvane {

struct DxfSegment {
    std::string layer;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;  // drawing units
    int line = 0;  // of the file, where the LINE or polyline begins
    // The member's E (kN/mm2), A (mm2) and initial force (kN) that Kelvane's
    // own export keeps with each line (extended data "KELVANE").
    bool hasProperties = false;
    double e = 0.0, a = 0.0, ps = 0.0;
};

// A POINT (empty block) or an INSERT of a block.
struct DxfMarker {
    std::string layer;
    std::string block;
    double x = 0.0, y = 0.0;  // drawing units
    int line = 0;
    std::map<std::string, std::string> attributes;  // tag in capitals -> value
};

struct DxfLayer {
    std::string name;
    int segments = 0;
    int markers = 0;
};

struct DxfDrawing {
    std::string version;  // "AC1009"; empty when the file has no header
    int insunits = 0;     // $INSUNITS: 0 unitless, 4 mm, 6 m, ...
    std::vector<DxfSegment> segments;
    std::vector<DxfMarker> markers;
    std::vector<DxfLayer> layers;        // in the order first used by an entity
    std::map<std::string, int> ignored;  // entity type -> count
};

struct DxfReadResult {
    bool ok = false;
    std::string error;  // why the file was refused, with the line where there is one
    DxfDrawing drawing;
};

DxfReadResult readDxf(std::istream &in);
DxfReadResult readDxfText(const std::string &text);

// Metres per drawing unit for a $INSUNITS code; 0 for unitless or unknown.
double metresPerInsunit(int insunits);
// "millimetres" for 4, ...; "no unit" for 0.
std::string insunitName(int insunits);

}  // namespace kelvane
