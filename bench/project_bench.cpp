// SPDX-License-Identifier: GPL-3.0-or-later
// Times the project file of a 4999-joint girder with 10 load cases: the
// text written, the file saved, and the file read back, each the best of a
// few runs, for two kinds of load case: each loading the top chord with
// values as a user types them (-12.5 kN), and each loading every joint with
// values of full double precision, as large as such a project gets. Goal:
// at most 50 ms for the write and for the read. Prints the figures.
//
//   project-bench [JOINTS [CASES]]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "benchsupport.h"
#include "files/projectfile.h"

using namespace kelvane;
using namespace kelvane::bench;

namespace {

Project girderProject(int joints, int cases, bool everyJoint)
{
    const int bottom = (joints + 1) / 2;
    const int top = joints - bottom;
    const auto members = girderMembers(bottom, top);
    Project project;
    project.details = {"Girder", "B-1", "Bench", "", "", {}};
    TrussModel &model = project.model;
    model.maxNodesOrMembers = 16000;
    model.nodeCount = static_cast<std::int16_t>(joints);
    model.memberCount = static_cast<std::int16_t>(members.size());
    model.resetTables();
    for (int n = 1; n <= joints; ++n) {
        const bool lower = n <= bottom;
        model.nodes(n, NODE_X) =
            lower ? 2.0f * static_cast<float>(n - 1) : 2.0f * static_cast<float>(n - bottom) - 1.0f;
        model.nodes(n, NODE_Y) = lower ? 0.0f : 1.5f;
        if (!lower)
            model.nodes(n, NODE_FY) = -10.0f / 3.0f;
    }
    model.nodes(1, NODE_SUPPORT) = 3.0f;
    model.nodes(bottom, NODE_SUPPORT) = 1.0f;
    for (std::size_t m = 0; m < members.size(); ++m) {
        const int r = static_cast<int>(m) + 1;
        model.members(r, MEMBER_NODE_I) = static_cast<float>(members[m].first);
        model.members(r, MEMBER_NODE_J) = static_cast<float>(members[m].second);
        model.members(r, MEMBER_E) = 205.0f;
        model.members(r, MEMBER_A) = 1234.5f;
    }
    project.loadCases[0].kind = LoadCaseKind::Permanent;
    for (int c = 2; c <= cases; ++c) {
        LoadCase loadCase{"Case " + std::to_string(c), LoadCaseKind::Imposed, {}, {}, {}};
        for (int n = everyJoint ? 1 : bottom + 1; n <= joints; ++n)
            if (everyJoint)
                loadCase.loads.push_back(
                    {n, 1.0 / (n + c), -static_cast<double>(c) / (3.0 * n), {}});
            else
                loadCase.loads.push_back({n, c % 2 ? 1.5 : 0.0, -2.5 * c, {}});
        project.loadCases.push_back(std::move(loadCase));
    }
    Combination uls{"ULS", CombinationKind::Ultimate, {}, {}};
    for (int c = 1; c <= cases; ++c)
        uls.factors.push_back({c, c == 1 ? 1.35 : 1.5, {}});
    project.combinations.push_back(uls);
    return project;
}

}  // namespace

int main(int argc, char **argv)
{
    const int joints = argc > 1 ? std::atoi(argv[1]) : 4999;
    const int cases = argc > 2 ? std::atoi(argv[2]) : 10;
    if (joints < 3 || joints > 16383 || cases < 1) {
        std::fprintf(stderr, "usage: project-bench [JOINTS (3..16383) [CASES (1..)]]\n");
        return 64;
    }
    for (const bool everyJoint : {false, true}) {
        const Project project = girderProject(joints, cases, everyJoint);
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("project-bench-" + std::to_string(::getpid()) + ".kvnp"))
                                     .string();
        constexpr int runs = 5;
        double text = 1e300, save = 1e300, load = 1e300;
        std::string written, error;
        for (int run = 0; run < runs; ++run) {
            text = std::min(text, millis([&] { projectFileText(project, written, error); }));
            save = std::min(save, millis([&] {
                                if (!saveProjectFile(path, project, error))
                                    std::fprintf(stderr, "save: %s\n", error.c_str());
                            }));
            Project read;
            load = std::min(load, millis([&] {
                                if (!loadProjectFile(path, read, error))
                                    std::fprintf(stderr, "read: %s\n", error.c_str());
                            }));
        }
        std::filesystem::remove(path);
        std::printf("%d joints, %d members, %d load cases, %s: %.1f MB\n", joints,
                    project.model.memberCount, cases,
                    everyJoint ? "every joint loaded, full precision" : "top chord loaded",
                    static_cast<double>(written.size()) / 1e6);
        std::printf("  text written   %8.2f ms\n", text);
        std::printf("  file saved     %8.2f ms  (goal <= 50 ms)\n", save);
        std::printf("  file read      %8.2f ms  (goal <= 50 ms)\n", load);
    }
    return 0;
}
