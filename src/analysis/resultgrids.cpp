// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/resultgrids.h"

#include <memory>

#include "analysis/calcs.h"
#include "model/numbertext.h"

namespace kelvane {

namespace {

std::string pictureAt(const std::vector<float> &values, int dof, const char *picture)
{
    if (dof < 0 || static_cast<std::size_t>(dof) >= values.size())
        return {};
    return formatPicture(values[static_cast<std::size_t>(dof)], picture);
}

// The results as they stood when the analysis ended, which the grids format
// row by row as they are read: later edits of the model never reach a grid
// that still shows these results.
struct JointResults {
    std::vector<float> jointDisp;  // mm, by degree of freedom
    std::vector<float> reactions;  // kN, by degree of freedom
};

struct MemberResult {
    float force = 0.0f;    // kN
    std::string tOrC;      // tension, compression or zero-bar label
    float stress = 0.0f;   // N/mm2
    float stretch = 0.0f;  // mm
};

}  // namespace

void resultGrids(AnalysisContext &context, const AnalysisArrays &arrays, Grid &jointResults,
                 Grid &memberResults)
{
    const TrussModel &model = context.model;

    auto joints =
        std::make_shared<const JointResults>(JointResults{arrays.jointDisp, arrays.reactions});
    jointResults.setComputedRows(model.nodeCount + 1, [joints](int n, int column) {
        switch (column) {
        case 0:
            return intText(n);
        case 1:
            return pictureAt(joints->jointDisp, 2 * n - 1, "#0.0#");  // mm
        case 2:
            return pictureAt(joints->jointDisp, 2 * n, "#0.0#");
        case 3:
            return pictureAt(joints->reactions, 2 * n - 1, "#.#");  // kN
        case 4:
            return pictureAt(joints->reactions, 2 * n, "#.#");
        default:
            return std::string();
        }
    });

    auto members = std::make_shared<std::vector<MemberResult>>();
    members->reserve(static_cast<std::size_t>(std::max<int>(model.memberCount, 0)));
    for (int m = 1; m <= model.memberCount; ++m)
        members->push_back(MemberResult{getMemberForce(model, m), tensionOrCompression(model, m),
                                        memberStress(model, m), memberStretch(context, m)});
    memberResults.setComputedRows(model.memberCount + 1, [members](int m, int column) {
        const MemberResult &result = (*members)[static_cast<std::size_t>(m - 1)];
        switch (column) {
        case 0:
            return intText(m);
        case 1:
            return formatPicture(result.force, "#0.0#");  // kN
        case 2:
            return result.tOrC;
        case 3:
            return formatPicture(result.stress, "#0.0##");  // N/mm2
        case 4:
            return formatPicture(result.stretch, "#0.0##");  // mm
        default:
            return std::string();
        }
    });
}

}  // namespace kelvane
