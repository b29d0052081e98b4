#include "analysis/resultgrids.h"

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

}  // namespace

void resultGrids(AnalysisContext &context, const AnalysisArrays &arrays, Grid &jointResults,
                 Grid &memberResults)
{
    const TrussModel &model = context.model;

    jointResults.beginBatch();
    jointResults.setRows(model.nodeCount + 1);
    for (int n = 1; n <= model.nodeCount; ++n) {
        jointResults.setText(n, 0, intText(n));
        jointResults.setText(n, 1, pictureAt(arrays.jointDisp, 2 * n - 1, "#0.0#"));  // mm
        jointResults.setText(n, 2, pictureAt(arrays.jointDisp, 2 * n, "#0.0#"));
        jointResults.setText(n, 3, pictureAt(arrays.reactions, 2 * n - 1, "#.#"));  // kN
        jointResults.setText(n, 4, pictureAt(arrays.reactions, 2 * n, "#.#"));
    }
    jointResults.endBatch();

    memberResults.beginBatch();
    memberResults.setRows(model.memberCount + 1);
    for (int m = 1; m <= model.memberCount; ++m) {
        memberResults.setText(m, 0, intText(m));
        memberResults.setText(m, 1, formatPicture(getMemberForce(model, m), "#0.0#"));  // kN
        memberResults.setText(m, 2, tensionOrCompression(model, m));
        memberResults.setText(m, 3, formatPicture(memberStress(model, m), "#0.0##"));     // N/mm2
        memberResults.setText(m, 4, formatPicture(memberStretch(context, m), "#0.0##"));  // mm
    }
    memberResults.endBatch();
}

}  // namespace kelvane
