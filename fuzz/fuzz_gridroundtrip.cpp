// SPDX-License-Identifier: GPL-3.0-or-later
// A model read from bytes, written into the grids and read back: no row is
// dropped or moved, every finite value comes back as its standard text
// reads, every non-finite one is reported once and becomes 0, and the grids
// then show exactly what the model holds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/modelfile.h"
#include "fuzzsupport.h"
#include "model/editing.h"
#include "model/gridops.h"
#include "model/numbertext.h"

using namespace kelvane;

namespace {

constexpr int countCap = 256;

int checkTable(const FloatTable &read, const FloatTable &back, int count)
{
    int nonFinite = 0;
    for (int r = 1; r <= count; ++r) {
        for (int c = 1; c <= 5; ++c) {
            const float value = read(r, c);
            if (!std::isfinite(value)) {
                ++nonFinite;
                FUZZ_CHECK(fuzz::sameBits(back(r, c), 0.0f));
            } else {
                const auto expected = toFloat32(floatText(value));
                FUZZ_CHECK(expected.has_value());
                FUZZ_CHECK(fuzz::sameBits(back(r, c), *expected) ||
                           (back(r, c) == 0.0f && *expected == 0.0f));
            }
        }
        for (int c = 6; c < back.columnCount(); ++c)
            FUZZ_CHECK(fuzz::sameBits(back(r, c), 0.0f));
    }
    return nonFinite;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TrussModel read;
    if (!modelFromBytes(std::vector<unsigned char>(data, data + size), read))
        return 0;
    if (read.nodeCount > countCap || read.memberCount > countCap)
        return 0;

    Grid joints, members, jointResults, memberResults;
    initGrids(joints, members, jointResults, memberResults, 20);
    modelToGrids(read, joints, members);

    fuzz::RecordingMessenger messenger;
    TrussModel back;
    gridsToModel(joints, members, back, messenger);
    FUZZ_CHECK(back.nodeCount == read.nodeCount);
    FUZZ_CHECK(back.memberCount == read.memberCount);
    const int nonFinite = checkTable(read.nodes, back.nodes, read.nodeCount) +
                          checkTable(read.members, back.members, read.memberCount);
    FUZZ_CHECK(static_cast<int>(messenger.texts.size()) == nonFinite);

    // The grids now show the model: writing it again changes no cell.
    const Grid shownJoints = joints;
    const Grid shownMembers = members;
    modelToGrids(back, joints, members);
    for (int r = 0; r < joints.rows(); ++r)
        for (int c = 0; c < joints.cols(); ++c)
            FUZZ_CHECK(joints.text(r, c) == shownJoints.text(r, c));
    for (int r = 0; r < members.rows(); ++r)
        for (int c = 0; c < members.cols(); ++c)
            FUZZ_CHECK(members.text(r, c) == shownMembers.text(r, c));
    return 0;
}
