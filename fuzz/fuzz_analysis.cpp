// The analysis of a model read from bytes (at most 64 nodes and members, so
// a run stays quick): whatever the file holds, the analysis ends, with or
// without results, and leaves the model's input as it was.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/calcs.h"
#include "files/modelfile.h"
#include "fuzzsupport.h"

using namespace kelvane;

namespace {

constexpr int countCap = 64;

bool sameInput(const TrussModel &a, const TrussModel &b)
{
    if (a.nodeCount != b.nodeCount || a.memberCount != b.memberCount ||
        !fuzz::sameTable(a.nodes, b.nodes) || a.members.lastRow() != b.members.lastRow())
        return false;
    for (int r = 0; r <= a.members.lastRow(); ++r)
        for (int c = 0; c <= MEMBER_PS; ++c)
            if (!fuzz::sameBits(a.members(r, c), b.members(r, c)))
                return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TrussModel model;
    if (!modelFromBytes(std::vector<unsigned char>(data, data + size), model))
        return 0;
    if (model.nodeCount > countCap || model.memberCount > countCap)
        return 0;
    const TrussModel before = model;

    fuzz::RecordingMessenger messenger;
    AnalysisContext context{model, messenger, {}};
    AnalysisArrays arrays;
    model.analysisDone = true;
    analyseTruss(context, arrays);
    FUZZ_CHECK(sameInput(model, before));
    return 0;
}
