// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/dxfimport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "model/modellimits.h"
#include "model/numbertext.h"

namespace kelvane {
namespace {

std::string lineText(int line)
{
    return "Line " + std::to_string(line);
}

std::string pointText(double x, double y)
{
    return "(" + formatPicture(x, "#0.0##") + ", " + formatPicture(y, "#0.0##") + ")";
}

// The joints made so far, found by position through a grid of cells as
// large as the tolerance, so each search looks at nine cells only.
class JointSet {
public:
    // The cell never goes below 1e-9, so a tolerance of 0 does not divide by zero in cell(). With
    // tolerance 0 only ends at exactly the same position merge.
    explicit JointSet(double tolerance) : m_tolerance(tolerance), m_cell(std::max(tolerance, 1e-9))
    {
    }

    // The joint (1-based) within the tolerance of (x, y) m, or 0.
    int find(double x, double y) const
    {
        // Two points within the tolerance lie at most one cell apart on each axis, because a cell
        // is at least as wide as the tolerance. With 0.001, x = 0.0009 falls in cell 0 and x =
        // 0.0011 in cell 1, yet they are only 0.0002 apart, so the neighbouring cells must be
        // searched too.
        const auto [cx, cy] = cell(x, y);
        int best = 0;
        double bestDistance = 0.0;
        for (std::int64_t i = cx - 1; i <= cx + 1; ++i) {
            for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
                const auto found = m_cells.find({i, j});
                if (found == m_cells.end())
                    continue;
                for (const int joint : found->second) {
                    const auto &[jx, jy] = m_points[static_cast<std::size_t>(joint - 1)];
                    const double distance = std::hypot(jx - x, jy - y);
                    // The nearest joint wins, not the first one met; at equal distance the one
                    // scanned earlier stays.
                    if (distance <= m_tolerance && (best == 0 || distance < bestDistance)) {
                        best = joint;
                        bestDistance = distance;
                    }
                }
            }
        }
        return best;
    }

    int add(double x, double y)
    {
        // A joint keeps the position it was made with; ends merged later do not move it. So the
        // order matters: with tolerance 0.001, ends at 0, 0.0008 and 0.0016 in that order give two
        // joints, since the third is compared with 0 and not with 0.0008.
        m_points.emplace_back(x, y);
        const int joint = static_cast<int>(m_points.size());
        m_cells[cell(x, y)].push_back(joint);
        return joint;
    }

    int count() const { return static_cast<int>(m_points.size()); }
    const std::vector<std::pair<double, double>> &points() const { return m_points; }

private:
    std::pair<std::int64_t, std::int64_t> cell(double x, double y) const
    {
        // Rounding down keeps all cells equally wide: -0.0005 with a cell of 0.001 goes to cell
        // -1, where a plain cast would put it in cell 0. Callers test the model's range before
        // they search or add, as converting a double too large for 64 bits is undefined.
        return {static_cast<std::int64_t>(std::floor(x / m_cell)),
                static_cast<std::int64_t>(std::floor(y / m_cell))};
    }

    double m_tolerance;
    double m_cell;
    std::vector<std::pair<double, double>> m_points;
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<int>> m_cells;
};

// A member waiting for the model's tables, with 1-based joint numbers. importDxf fills it by
// position, so the order of the fields must stay as it is.
struct Member {
    int i = 0, j = 0;
    float e = 0.0F, a = 0.0F, ps = 0.0F;
};

// A missing tag gives nullopt rather than 0, so the caller can tell "not given" from a value and
// choose its own fallback. Tags are looked up in capitals, as DxfMarker stores them.
std::optional<float> attributeNumber(const DxfMarker &marker, const char *tag)
{
    const auto found = marker.attributes.find(tag);
    if (found == marker.attributes.end())
        return std::nullopt;
    return toFloat32(found->second);
}

}  // namespace

DxfImportOptions defaultDxfOptions(const DxfDrawing &drawing)
{
    DxfImportOptions options;
    // This needs a pass of its own, because MEMBERS may come after other layers in the list. When
    // it has segments it is chosen alone: in a drawing with lines on MEMBERS and DEFLECTED, the
    // deflected shape must not come in as a second set of members.
    bool hasMembersLayer = false;
    for (const DxfLayer &layer : drawing.layers)
        hasMembersLayer = hasMembersLayer || (layer.name == dxfMembersLayer && layer.segments > 0);
    for (const DxfLayer &layer : drawing.layers) {
        if (layer.segments > 0 && (!hasMembersLayer || layer.name == dxfMembersLayer))
            options.memberLayers.insert(layer.name);
        if (layer.markers == 0)
            continue;
        if (layer.name == dxfJointsLayer)
            options.jointLayer = layer.name;
        else if (layer.name == dxfSupportsLayer)
            options.supportLayer = layer.name;
        else if (layer.name == dxfLoadsLayer)
            options.loadLayer = layer.name;
    }
    const double unit = metresPerInsunit(drawing.insunits);
    // metresPerInsunit gives 0 for a unit it cannot tell, and importDxf would refuse that as a
    // scale.
    options.metresPerUnit = unit > 0.0 ? unit : 1.0;
    return options;
}

// Works in stages that depend on each other: check the options, make joints from points, turn
// segments into members, fill the model's tables, then put supports and loads on the finished
// joints. Joints and members are gathered in lists first because the tables are sized from their
// final counts. Each refusal returns with ok still false and a message in error; ok is set only at
// the very end.
DxfImportResult importDxf(const DxfDrawing &drawing, const DxfImportOptions &options)
{
    DxfImportResult result;
    const auto refuse = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    if (options.memberLayers.empty())
        return refuse("Choose at least one layer whose lines become members.");
    // Written as a negated comparison so that NaN is refused as well; the same holds for the
    // tolerance below.
    if (!(options.metresPerUnit > 0.0) || !std::isfinite(options.metresPerUnit))
        return refuse("Choose the drawing's unit.");
    if (!(options.tolerance >= 0.0) || !std::isfinite(options.tolerance))
        return refuse("The merge tolerance must be a length of 0 m or more.");

    const double scale = options.metresPerUnit;
    JointSet joints(options.tolerance);
    // Gives the joint for a position in metres, reusing one within the tolerance or adding a new
    // one. On false, result.error is already set and the caller has only to return result. The
    // joint limit is tested after the search, so an end that merges is still accepted when the
    // limit is reached.
    const auto place = [&](double x, double y, int line, const std::string &what,
                           int &joint) -> bool {
        if (!withinModelRange(x) || !withinModelRange(y)) {
            result.error = lineText(line) + ": the " + what + " at " + pointText(x, y) +
                           " m lies beyond " + modelRangeText() + ".";
            return false;
        }
        joint = joints.find(x, y);
        if (joint != 0)
            return true;
        if (joints.count() >= largestJointCount) {
            result.error = lineText(line) + ": the drawing gives more than " +
                           std::to_string(largestJointCount) +
                           " joints, more than the grids can hold.";
            return false;
        }
        joint = joints.add(x, y);
        return true;
    };

    if (!options.jointLayer.empty()) {
        for (const DxfMarker &marker : drawing.markers) {
            int joint = 0;
            // Only plain points count here; a block reference on this layer makes no joint. Points
            // that merge take one number: if the second of three lies within the tolerance of the
            // first, the third becomes joint 2.
            if (marker.layer == options.jointLayer && marker.block.empty() &&
                !place(marker.x * scale, marker.y * scale, marker.line, "joint", joint))
                return result;
        }
    }

    std::vector<Member> members;
    std::map<std::pair<int, int>, int> pairs;
    bool anySegment = false;
    for (const DxfSegment &segment : drawing.segments) {
        if (!options.memberLayers.count(segment.layer))
            continue;
        anySegment = true;
        const double x1 = segment.x1 * scale, y1 = segment.y1 * scale;
        const double x2 = segment.x2 * scale, y2 = segment.y2 * scale;
        for (const double v : {x1, y1, x2, y2})
            if (!withinModelRange(v))
                return refuse(lineText(segment.line) + ": the line from " + pointText(x1, y1) +
                              " to " + pointText(x2, y2) + " m on layer " + segment.layer +
                              " lies beyond " + modelRangeText() + ".");
        // Ends that merge with each other are one point: the segment is dropped
        // before it makes a joint that nothing would hold.
        const int foundI = joints.find(x1, y1), foundJ = joints.find(x2, y2);
        if ((foundI != 0 && foundI == foundJ) ||
            (foundI == 0 && foundJ == 0 && std::hypot(x2 - x1, y2 - y1) <= options.tolerance)) {
            ++result.zeroLength;
            continue;
        }
        int i = 0, j = 0;
        if (!place(x1, y1, segment.line, "line's start", i) ||
            !place(x2, y2, segment.line, "line's end", j))
            return result;
        // Still possible when one end was new and the other was near an older joint. With
        // tolerance 0.001 and a joint at 0, a segment from 0.0015 to 0.0009 first makes a joint at
        // 0.0015; its other end is then 0.0006 from that one but 0.0009 from the old one, so both
        // ends get the new joint.
        if (i == j) {
            ++result.zeroLength;
            continue;
        }
        // The smaller number comes first, so 5-2 and 2-5 are the same pair. The first segment of a
        // pair is kept with its properties. The key holds references to i and j, which must not
        // change while it is in use.
        const auto key = std::minmax(i, j);
        if (pairs.count(key)) {
            ++result.duplicates;
            continue;
        }
        if (static_cast<int>(members.size()) >= largestMemberCount)
            return refuse(lineText(segment.line) + ": the drawing gives more than " +
                          std::to_string(largestMemberCount) +
                          " members, more than the grids can hold.");
        // The options have no initial force, so it starts at 0. A segment with its own properties
        // replaces all three values together.
        Member member{i, j, options.memberE, options.memberA, 0.0F};
        if (segment.hasProperties) {
            member.e = static_cast<float>(segment.e);
            member.a = static_cast<float>(segment.a);
            member.ps = static_cast<float>(segment.ps);
        }
        pairs[key] = static_cast<int>(members.size());
        members.push_back(member);
    }
    if (!anySegment) {
        std::string names;
        for (const std::string &name : options.memberLayers)
            names += (names.empty() ? "" : ", ") + name;
        return refuse("There are no lines on the chosen layers (" + names + ").");
    }

    if (members.empty())
        return refuse("No member results: every line on the chosen layers is of zero length "
                      "within the merge tolerance.");

    TrussModel &model = result.model;
    model.nodeCount = static_cast<std::int16_t>(joints.count());
    model.memberCount = static_cast<std::int16_t>(members.size());
    model.maxNodesOrMembers = capacityForCounts(defaultMaxNodesOrMembers, joints.count(),
                                                static_cast<int>(members.size()));
    // Must come before the rows are written. The code below sets no support or load for unmarked
    // joints, and loads are added to what the table holds, so both rely on the state this leaves.
    model.resetTables();
    for (int n = 1; n <= joints.count(); ++n) {
        const auto &[x, y] = joints.points()[static_cast<std::size_t>(n - 1)];
        model.nodes(n, NODE_X) = static_cast<float>(x);
        model.nodes(n, NODE_Y) = static_cast<float>(y);
    }
    for (std::size_t m = 0; m < members.size(); ++m) {
        const int row = static_cast<int>(m) + 1;
        model.members(row, MEMBER_NODE_I) = static_cast<float>(members[m].i);
        model.members(row, MEMBER_NODE_J) = static_cast<float>(members[m].j);
        model.members(row, MEMBER_E) = members[m].e;
        model.members(row, MEMBER_A) = members[m].a;
        model.members(row, MEMBER_PS) = members[m].ps;
    }

    for (const DxfMarker &marker : drawing.markers) {
        const bool support = !options.supportLayer.empty() && marker.layer == options.supportLayer;
        const bool load = !options.loadLayer.empty() && marker.layer == options.loadLayer;
        if (!support && !load)
            continue;
        const double x = marker.x * scale, y = marker.y * scale;
        // Markers only search and never add: one beyond the range or away from the joints becomes
        // a note, and the import goes on.
        const int joint = withinModelRange(x) && withinModelRange(y) ? joints.find(x, y) : 0;
        const std::string what = support ? "support" : "load";
        if (joint == 0) {
            result.notes.push_back(lineText(marker.line) + ": the " + what + " at " +
                                   pointText(x, y) + " m stands on no joint and is left out.");
            continue;
        }
        // Not an either-or: when both options name the same layer, one marker sets the support and
        // adds the load. A later support on the same joint replaces the code, while loads add up.
        if (support) {
            model.nodes(joint, NODE_SUPPORT) =
                attributeNumber(marker, "CODE").value_or(options.supportCode);
            ++result.supports;
        }
        if (load) {
            const auto fx = attributeNumber(marker, "FX");
            const auto fy = attributeNumber(marker, "FY");
            // One given component is enough to set the defaults aside: a block with only FX = 5
            // loads the joint with (5, 0), not (5, -10). The defaults apply only when both are
            // missing.
            const bool given = fx || fy;
            model.nodes(joint, NODE_FX) += given ? fx.value_or(0.0F) : options.loadFx;
            model.nodes(joint, NODE_FY) += given ? fy.value_or(0.0F) : options.loadFy;
            ++result.loads;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace kelvane
