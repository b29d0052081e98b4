// SPDX-License-Identifier: GPL-3.0-or-later
// The table reader on any bytes, read as joints and as members: every row
// with content is either read or listed with its line; a model made of them
// holds the grids' limits and its members join existing joints.

#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/csvimport.h"
#include "fuzzsupport.h"
#include "model/modellimits.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    // The first half as joints, the rest as members.
    const CsvTable joints = splitDelimited(text.substr(0, size / 2));
    const CsvTable members = splitDelimited(text.substr(size / 2));
    FUZZ_CHECK(joints.rows.size() == joints.lines.size());
    const CsvMapping jointMapping = guessMapping(joints, false);
    const CsvRows jointRows = readJointRows(joints, jointMapping);
    FUZZ_CHECK(jointRows.values.size() == jointRows.lines.size());
    FUZZ_CHECK(jointRows.values.size() + jointRows.problems.size() <= joints.rows.size());
    for (const CsvProblem &problem : jointRows.problems)
        FUZZ_CHECK(problem.line > jointMapping.headingLine && !problem.message.empty());
    const int jointCount = static_cast<int>(jointRows.values.size());
    const CsvRows memberRows = readMemberRows(members, guessMapping(members, true), jointCount);
    const CsvImportResult result = csvModel(jointRows, memberRows);
    if (!result.ok) {
        FUZZ_CHECK(!result.error.empty());
        return 0;
    }
    const TrussModel &model = result.model;
    FUZZ_CHECK(model.nodeCount == jointCount && model.nodeCount <= largestJointCount);
    FUZZ_CHECK(model.memberCount <= largestMemberCount);
    for (int m = 1; m <= model.memberCount; ++m) {
        const int i = nodeIndex(model.members(m, MEMBER_NODE_I));
        const int j = nodeIndex(model.members(m, MEMBER_NODE_J));
        FUZZ_CHECK(isExistingNode(model, i) && isExistingNode(model, j) && i != j);
    }
    return 0;
}
