// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small trusses for the analysis tests, written as rows of the node and member
// tables, a fixture holding a model with what the analysis told, and the path of
// a bundled example model.

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "analysis/context.h"
#include "model/truss.h"
#include "scriptedmessenger.h"

namespace kelvane::testing {

struct NodeRow {
    float x = 0, y = 0;    // m
    float fx = 0, fy = 0;  // kN
    float support = 0;
};

struct MemberRow {
    float i = 0, j = 0;
    float e = 200;   // kN/mm2
    float a = 1000;  // mm2
    float ps = 0;    // kN
};

inline TrussModel makeTruss(std::initializer_list<NodeRow> nodes,
                            std::initializer_list<MemberRow> members)
{
    TrussModel model;
    model.nodeCount = static_cast<std::int16_t>(nodes.size());
    model.memberCount = static_cast<std::int16_t>(members.size());
    model.resetTables();
    int n = 0;
    for (const NodeRow &row : nodes) {
        ++n;
        model.nodes(n, NODE_X) = row.x;
        model.nodes(n, NODE_Y) = row.y;
        model.nodes(n, NODE_FX) = row.fx;
        model.nodes(n, NODE_FY) = row.fy;
        model.nodes(n, NODE_SUPPORT) = row.support;
    }
    int m = 0;
    for (const MemberRow &row : members) {
        ++m;
        model.members(m, MEMBER_NODE_I) = row.i;
        model.members(m, MEMBER_NODE_J) = row.j;
        model.members(m, MEMBER_E) = row.e;
        model.members(m, MEMBER_A) = row.a;
        model.members(m, MEMBER_PS) = row.ps;
    }
    return model;
}

// examples/name in the source tree the tests run from (KELVANE_SOURCE_DIR,
// else the working folder).
inline std::string examplePath(const std::string &name)
{
    const char *source = std::getenv("KELVANE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/examples/" + name;
}

// The messages the analysis steps added to a context, oldest first.
struct ToldMessages {
    const std::vector<AnalysisMessage> &recorded;

    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (const AnalysisMessage &message : recorded)
            all.push_back(message.text);
        return all;
    }
};

// A model, the context the analysis steps take and what they told.
struct TrussFixture {
    explicit TrussFixture(TrussModel truss = {}) : model(std::move(truss)) {}

    TrussModel model;
    int statusRefreshes = 0;
    AnalysisContext context{model, [this] { ++statusRefreshes; }};
    ToldMessages told{context.messages};
};

}  // namespace kelvane::testing
