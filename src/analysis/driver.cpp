// The analysis driver: one complete stiffness analysis of the model.

#include <new>
#include <string>

#include "analysis/calcs.h"
#include "analysis/gauss.h"

namespace kelvane {

namespace {

// Two degrees of freedom per node must fit the 16-bit dofCount.
constexpr int largestAnalysedNodeCount = 16383;

void reportTooLarge(AnalysisContext &context)
{
    context.messenger.message("Not enough memory to analyse " +
                                  std::to_string(context.model.nodeCount) + " joints",
                              MessageIcon::Critical);
    context.model.analysisDone = false;
    if (context.statusChanged)
        context.statusChanged();
}

} // namespace

void allocateAnalysisArrays(AnalysisArrays &arrays, std::int16_t dofCount)
{
    const int n = dofCount > 0 ? dofCount : 0;
    const auto size = static_cast<std::size_t>(n) + 1;
    arrays.dofCount = static_cast<std::int16_t>(n);
    arrays.globalK.recreate(n, n + 1);
    arrays.loadVector.assign(size, 0.0f);
    arrays.restrained.assign(size, 0);
    arrays.jointDisp.assign(size, 0.0f);
    arrays.reactions.assign(size, 0.0f);
}

bool analyseTruss(AnalysisContext &context, AnalysisArrays &arrays)
{
    TrussModel &model = context.model;
    const int dofCount = model.nodeCount > 0 ? 2 * model.nodeCount : 0;
    if (dofCount < 1) {
        reportUnstable(context, 0);
        return false;
    }
    if (model.nodeCount > largestAnalysedNodeCount) {
        reportTooLarge(context);
        return false;
    }
    try {
        allocateAnalysisArrays(arrays, static_cast<std::int16_t>(dofCount));
        arrays.dofCount = assembleGlobalK(context, arrays.globalK);
    } catch (const std::bad_alloc &) {
        arrays = AnalysisArrays{};
        reportTooLarge(context);
        return false;
    }
    buildLoadVector(context, arrays.loadVector);
    applyRestraints(model, arrays.globalK, arrays.loadVector, arrays.reactions, arrays.restrained);
    if (!solveEquations(context, arrays.globalK, arrays.jointDisp, arrays.loadVector,
                        arrays.dofCount))
        return false;
    for (int m = 1; m <= model.memberCount; ++m)
        memberForce(model, arrays.jointDisp, m);
    computeReactions(model, arrays.reactions);
    return true;
}

} // namespace kelvane
