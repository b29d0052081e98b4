// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the bundled example models: a loaded triangle, a Howe roof truss of
// 12 m span and a continuous Pratt girder of 200 joints over ten spans.
//
//   make-examples FOLDER

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "files/modelfile.h"

namespace {

using namespace kelvane;

struct Joint {
    float x, y;            // m
    float fx = 0, fy = 0;  // kN
    float support = 0;
};

struct Bar {
    int i, j;
    float area;     // mm2
    float e = 200;  // kN/mm2
};

TrussModel build(std::int16_t capacity, const std::vector<Joint> &joints,
                 const std::vector<Bar> &bars)
{
    TrussModel model;
    model.maxNodesOrMembers = capacity;
    model.nodeCount = static_cast<std::int16_t>(joints.size());
    model.memberCount = static_cast<std::int16_t>(bars.size());
    model.resetTables();
    for (int n = 1; n <= model.nodeCount; ++n) {
        const Joint &joint = joints[n - 1];
        model.nodes(n, NODE_X) = joint.x;
        model.nodes(n, NODE_Y) = joint.y;
        model.nodes(n, NODE_FX) = joint.fx;
        model.nodes(n, NODE_FY) = joint.fy;
        model.nodes(n, NODE_SUPPORT) = joint.support;
    }
    for (int m = 1; m <= model.memberCount; ++m) {
        const Bar &bar = bars[m - 1];
        model.members(m, MEMBER_NODE_I) = static_cast<float>(bar.i);
        model.members(m, MEMBER_NODE_J) = static_cast<float>(bar.j);
        model.members(m, MEMBER_E) = bar.e;
        model.members(m, MEMBER_A) = bar.area;
    }
    return model;
}

// 4 m span, 2 m high, pinned at the left, on a roller at the right, 10 kN
// down at the apex.
TrussModel triangle()
{
    return build(20, {{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 2, 0, -10}},
                 {{1, 2, 1000}, {2, 3, 1000}, {1, 3, 1000}});
}

// A Howe roof truss: 12 m span in six panels of 2 m, 3 m rise at the ridge,
// 10 kN on each top chord joint; diagonals rise towards the eaves.
TrussModel roofTruss()
{
    const float top = 1800, bottom = 1500, web = 1000;  // mm2
    // clang-format off
    return build(25,
                 {{0, 0, 0, 0, 3},    // 1 left eave, pinned
                  {2, 0},             // 2
                  {2, 1, 0, -10},     // 3
                  {4, 0},             // 4
                  {4, 2, 0, -10},     // 5
                  {6, 0},             // 6
                  {6, 3, 0, -10},     // 7 ridge
                  {8, 0},             // 8
                  {8, 2, 0, -10},     // 9
                  {10, 0},            // 10
                  {10, 1, 0, -10},    // 11
                  {12, 0, 0, 0, 1}},  // 12 right eave, roller
                 {{1, 2, bottom}, {2, 4, bottom}, {4, 6, bottom},     // bottom chord
                  {6, 8, bottom}, {8, 10, bottom}, {10, 12, bottom},
                  {1, 3, top}, {3, 5, top}, {5, 7, top},              // top chord
                  {7, 9, top}, {9, 11, top}, {11, 12, top},
                  {2, 3, web}, {4, 5, web}, {6, 7, web},              // verticals
                  {8, 9, web}, {10, 11, web},
                  {3, 4, web}, {5, 6, web}, {9, 6, web}, {11, 8, web}});  // diagonals
    // clang-format on
}

// A continuous Pratt girder of 200 joints: ten spans of 40 m over piers, in
// square panels of 4 m (diagonals at 45 degrees), 40 kN on every bottom joint
// between the supports, about 10 kN/m. In each span the diagonals fall
// towards its middle, so under this load they are in tension; the girder's
// ends have inclined end posts. Pinned at the left end, on rollers at the
// piers and the right end. Joints are numbered along the span (each bottom
// joint, then the one above it), which keeps the stiffness matrix banded.
TrussModel prattGirder()
{
    const int spans = 10, panelsPerSpan = 10;
    const int panels = spans * panelsPerSpan;
    const float panel = 4, depth = 4;                   // m
    const float chord = 10000, web = 5000, load = -40;  // mm2, mm2, kN
    std::vector<Joint> joints;
    std::vector<int> bottom(panels + 1), top(panels + 1, 0);  // 0: no top joint
    for (int x = 0; x <= panels; ++x) {
        const bool support = x % panelsPerSpan == 0;
        joints.push_back({static_cast<float>(x) * panel, 0, 0, support ? 0 : load,
                          support ? (x == 0 ? 3.0f : 1.0f) : 0.0f});
        bottom[x] = static_cast<int>(joints.size());
        if (x > 0 && x < panels) {
            joints.push_back({static_cast<float>(x) * panel, depth});
            top[x] = static_cast<int>(joints.size());
        }
    }
    std::vector<Bar> bars;
    for (int x = 0; x < panels; ++x) {
        bars.push_back({bottom[x], bottom[x + 1], chord});
        if (top[x] != 0 && top[x + 1] != 0)
            bars.push_back({top[x], top[x + 1], chord});
        if (top[x + 1] != 0)
            bars.push_back({top[x + 1], bottom[x + 1], web});
        const bool leftHalf = x % panelsPerSpan < panelsPerSpan / 2;
        if (leftHalf)
            bars.push_back(top[x] != 0 ? Bar{top[x], bottom[x + 1], web}
                                       : Bar{bottom[x], top[x + 1], web});
        else
            bars.push_back(top[x + 1] != 0 ? Bar{bottom[x], top[x + 1], web}
                                           : Bar{top[x], bottom[x + 1], web});
    }
    return build(400, joints, bars);
}

bool write(const std::string &folder, const char *name, const TrussModel &model)
{
    const std::string path = folder + "/" + name;
    std::string error;
    if (!saveModelFile(path, model, error)) {
        std::cerr << "make-examples: cannot write " << path << ": " << error << '\n';
        return false;
    }
    std::cout << path << ": " << model.nodeCount << " joints, " << model.memberCount
              << " members\n";
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-examples FOLDER\n";
        return 64;
    }
    const std::string folder = argv[1];
    const bool ok = write(folder, "triangle.kvn", triangle()) &&
                    write(folder, "roof-truss.kvn", roofTruss()) &&
                    write(folder, "pratt-girder.kvn", prattGirder());
    return ok ? 0 : 1;
}
