// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/modelmerge.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "model/modellimits.h"

namespace kelvane {

ModelMergeResult addImportedModel(const TrussModel &open, const TrussModel &imported,
                                  double tolerance)
{
    ModelMergeResult result;
    // Where each imported joint goes: an open joint, or a new one after them.
    std::vector<int> target(static_cast<std::size_t>(imported.nodeCount) + 1, 0);
    int joints = open.nodeCount;
    for (int n = 1; n <= imported.nodeCount; ++n) {
        const double x = imported.nodes(n, NODE_X), y = imported.nodes(n, NODE_Y);
        int best = 0;
        double bestDistance = 0.0;
        for (int o = 1; o <= open.nodeCount; ++o) {
            const double distance =
                std::hypot(open.nodes(o, NODE_X) - x, open.nodes(o, NODE_Y) - y);
            if (distance <= tolerance && (best == 0 || distance < bestDistance)) {
                best = o;
                bestDistance = distance;
            }
        }
        if (best != 0) {
            ++result.sharedJoints;
            target[static_cast<std::size_t>(n)] = best;
        } else {
            target[static_cast<std::size_t>(n)] = ++joints;
        }
    }
    if (joints > largestJointCount) {
        result.error = "The open model and the import together have " + std::to_string(joints) +
                       " joints, more than the grids can hold (" +
                       std::to_string(largestJointCount) + ").";
        return result;
    }

    std::set<std::pair<int, int>> pairs;
    for (int m = 1; m <= open.memberCount; ++m)
        pairs.insert(std::minmax(nodeIndex(open.members(m, MEMBER_NODE_I)),
                                 nodeIndex(open.members(m, MEMBER_NODE_J))));
    std::vector<int> added;
    for (int m = 1; m <= imported.memberCount; ++m) {
        const int i = nodeIndex(imported.members(m, MEMBER_NODE_I));
        const int j = nodeIndex(imported.members(m, MEMBER_NODE_J));
        if (!isExistingNode(imported, i) || !isExistingNode(imported, j))
            continue;
        const int ti = target[static_cast<std::size_t>(i)],
                  tj = target[static_cast<std::size_t>(j)];
        if (ti == tj || !pairs.insert(std::minmax(ti, tj)).second) {
            ++result.droppedMembers;
            continue;
        }
        added.push_back(m);
    }
    const int members = open.memberCount + static_cast<int>(added.size());
    if (members > largestMemberCount) {
        result.error = "The open model and the import together have " + std::to_string(members) +
                       " members, more than the grids can hold (" +
                       std::to_string(largestMemberCount) + ").";
        return result;
    }

    TrussModel &model = result.model;
    model.nodeCount = static_cast<std::int16_t>(joints);
    model.memberCount = static_cast<std::int16_t>(members);
    model.maxNodesOrMembers = capacityForCounts(open.maxNodesOrMembers, joints, members);
    model.resetTables();
    for (int n = 1; n <= open.nodeCount; ++n)
        for (int c = NODE_X; c <= NODE_SUPPORT; ++c)
            model.nodes(n, c) = open.nodes(n, c);
    for (int n = 1; n <= imported.nodeCount; ++n) {
        const int t = target[static_cast<std::size_t>(n)];
        if (t > open.nodeCount) {
            for (int c = NODE_X; c <= NODE_SUPPORT; ++c)
                model.nodes(t, c) = imported.nodes(n, c);
            continue;
        }
        model.nodes(t, NODE_FX) += imported.nodes(n, NODE_FX);
        model.nodes(t, NODE_FY) += imported.nodes(n, NODE_FY);
        if (model.nodes(t, NODE_SUPPORT) == 0.0F)
            model.nodes(t, NODE_SUPPORT) = imported.nodes(n, NODE_SUPPORT);
    }
    for (int m = 1; m <= open.memberCount; ++m)
        for (int c = MEMBER_NODE_I; c <= MEMBER_PS; ++c)
            model.members(m, c) = open.members(m, c);
    int row = open.memberCount;
    for (const int m : added) {
        ++row;
        model.members(row, MEMBER_NODE_I) = static_cast<float>(
            target[static_cast<std::size_t>(nodeIndex(imported.members(m, MEMBER_NODE_I)))]);
        model.members(row, MEMBER_NODE_J) = static_cast<float>(
            target[static_cast<std::size_t>(nodeIndex(imported.members(m, MEMBER_NODE_J)))]);
        for (int c = MEMBER_E; c <= MEMBER_PS; ++c)
            model.members(row, c) = imported.members(m, c);
    }
    result.ok = true;
    return result;
}

}  // namespace kelvane
