// SPDX-License-Identifier: GPL-3.0-or-later
// The stability message, and the solution of the stiffness equations window's
// own matrix by the same solver as the main analysis.

#include <string>

#include "analysis/calcs.h"

namespace kelvane {

void reportUnstable(AnalysisContext &context, int check, int movingDof)
{
    std::string text =
        "Structure is unstable - Aborting analysis\nFailed Check " + std::to_string(check);
    if (movingDof >= 1)
        text += "\nJoint " + std::to_string((movingDof + 1) / 2) + " can move in " +
                (movingDof % 2 == 1 ? "x" : "y");
    context.messages.push_back({text, MessageIcon::Critical});
    context.model.analysisDone = false;
    if (context.statusChanged)
        context.statusChanged();
}

bool solveEquations(AnalysisContext &context, const EquationsMatrix &globalK,
                    std::vector<float> &jointDisp, const std::vector<float> &loadVector)
{
    const int n = globalK.dofCount();
    const auto size = static_cast<std::size_t>(n) + 1;
    if (jointDisp.size() < size || loadVector.size() < size)
        return false;
    const RestrainedSystem system = globalK.system();
    std::vector<double> load(size, 0.0), disp(size, 0.0);
    for (std::size_t d = 1; d < size; ++d)
        load[d] = loadVector[d];
    const SolveResult result = solveRestrained(system, load, disp);
    switch (result.outcome) {
    case SolveOutcome::solved:
        break;
    case SolveOutcome::diagonalTooSmall:
        reportUnstable(context, 1, result.movingDof);
        return false;
    case SolveOutcome::pivotTooSmall:
        reportUnstable(context, 2, result.movingDof);
        return false;
    case SolveOutcome::notFinite:
        reportUnstable(context, 1);
        return false;
    }
    for (std::size_t d = 1; d < size; ++d) {
        jointDisp[d] =
            globalK.isRestrained(static_cast<int>(d)) ? 0.0f : static_cast<float>(disp[d]);
    }
    return true;
}

}  // namespace kelvane
