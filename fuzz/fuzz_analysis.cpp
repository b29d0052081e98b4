// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of a model read from bytes (at most 64 nodes and members, so
// a run stays quick), both as the bytes stand and with the file's numbers
// taken as every reader takes them. Whatever the file holds, the analysis
// ends and leaves the model's input as it was; when it reports success,
// every result shown or written is a finite number and the reactions balance
// the joint loads within the tolerance, or a warning said they miss.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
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

bool warned(const fuzz::RecordingMessenger &messenger)
{
    for (const std::string &text : messenger.texts)
        if (text.rfind("Warning: the results miss equilibrium by ", 0) == 0)
            return true;
    return false;
}

// The program's own rules for a solved analysis, checked on what it stores.
void checkSolved(AnalysisContext &context, const AnalysisArrays &arrays,
                 const fuzz::RecordingMessenger &messenger)
{
    const TrussModel &model = context.model;
    for (int d = 1; d <= arrays.dofCount; ++d) {
        FUZZ_CHECK(std::isfinite(arrays.jointDisp[d]));
        FUZZ_CHECK(std::isfinite(arrays.reactions[d]));
    }
    for (int m = 1; m <= model.memberCount; ++m) {
        for (const int column : {MEMBER_LENGTH, MEMBER_COS, MEMBER_SIN, MEMBER_FORCE})
            FUZZ_CHECK(std::isfinite(model.members(m, column)));
        FUZZ_CHECK(std::isfinite(memberStress(model, m)));
        FUZZ_CHECK(std::isfinite(memberStretch(context, m)));
    }

    // The sums from the 32-bit reactions, which carry a rounding of their
    // own of at most half a unit in the last place each.
    double x = 0.0, y = 0.0, loads = 0.0, rounding = 0.0;  // kN
    for (int n = 1; n <= model.nodeCount; ++n) {
        const double fx = model.nodes(n, NODE_FX), fy = model.nodes(n, NODE_FY);
        x += fx;
        y += fy;
        loads += std::fabs(fx) + std::fabs(fy);
        for (const int d : {2 * n - 1, 2 * n}) {
            if (arrays.restrained[static_cast<std::size_t>(d)] != 1)
                continue;
            const double reaction = arrays.reactions[static_cast<std::size_t>(d)];
            (d % 2 == 1 ? x : y) += reaction;
            rounding += std::fabs(reaction) * FLT_EPSILON;
        }
    }
    const double miss = std::hypot(x, y);
    FUZZ_CHECK(miss <= equilibriumRefusal(loads) + rounding);
    FUZZ_CHECK(miss <= equilibriumTolerance(loads) + rounding || warned(messenger));
}

void analyse(TrussModel &model)
{
    const TrussModel before = model;
    fuzz::RecordingMessenger messenger;
    AnalysisContext context{model, {}};
    AnalysisArrays arrays;
    model.analysisDone = true;
    const bool solved = analyseTruss(context, arrays);
    showMessages(messenger, context);
    FUZZ_CHECK(sameInput(model, before));
    FUZZ_CHECK(solved == model.analysisDone);
    if (solved)
        checkSolved(context, arrays, messenger);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TrussModel model;
    if (!modelFromBytes(std::vector<unsigned char>(data, data + size), model))
        return 0;
    if (model.nodeCount > countCap || model.memberCount > countCap)
        return 0;
    TrussModel taken = model;
    analyse(model);
    takeModelNumbers(taken);
    analyse(taken);
    return 0;
}
