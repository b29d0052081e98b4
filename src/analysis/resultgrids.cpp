// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/resultgrids.h"

#include "analysis/calcs.h"
#include "model/numbertext.h"
#include "model/quantities.h"

namespace kelvane {

struct MemberResult {
    float force = 0.0f;    // kN
    std::string tOrC;      // tension, compression or zero-bar label
    float stress = 0.0f;   // N/mm2
    float stretch = 0.0f;  // mm
};

struct ResultRows {
    int nodeCount = 0;
    std::vector<float> jointDisp;  // mm, by degree of freedom
    std::vector<float> reactions;  // kN, by degree of freedom
    std::vector<MemberResult> members;
};

namespace {

std::string pictureAt(const std::vector<float> &values, int dof, const QuantityColumn &column,
                      const Units &units)
{
    if (dof < 0 || static_cast<std::size_t>(dof) >= values.size())
        return {};
    return formatPicture(column.shown(units, values[static_cast<std::size_t>(dof)]),
                         column.picture);
}

void writeHeadings(Grid &grid, const std::vector<QuantityColumn> &columns, const Units &units)
{
    for (std::size_t c = 0; c < columns.size(); ++c)
        grid.setText(0, static_cast<int>(c), columns[c].headingIn(units));
}

}  // namespace

std::shared_ptr<const ResultRows> takeResultRows(AnalysisContext &context,
                                                 const AnalysisArrays &arrays)
{
    const TrussModel &model = context.model;
    auto rows = std::make_shared<ResultRows>();
    rows->nodeCount = model.nodeCount;
    rows->jointDisp = arrays.jointDisp;
    rows->reactions = arrays.reactions;
    rows->members.reserve(static_cast<std::size_t>(std::max<int>(model.memberCount, 0)));
    for (int m = 1; m <= model.memberCount; ++m)
        rows->members.push_back(MemberResult{getMemberForce(model, m),
                                             tensionOrCompression(model, m), memberStress(model, m),
                                             memberStretch(context, m)});
    return rows;
}

void fillResultGrids(const std::shared_ptr<const ResultRows> &results, const Units &units,
                     Grid &jointResults, Grid &memberResults)
{
    const std::vector<QuantityColumn> &jointColumns = jointResultColumns();
    const std::vector<QuantityColumn> &memberColumns = memberResultColumns();
    writeHeadings(jointResults, jointColumns, units);
    writeHeadings(memberResults, memberColumns, units);

    jointResults.setComputedRows(results->nodeCount + 1, [results, units](int n, int column) {
        if (column < 0 || column > 4)
            return std::string();
        const QuantityColumn &shown = jointResultColumns()[static_cast<std::size_t>(column)];
        switch (column) {
        case 0:
            return intText(n);
        case 1:
            return pictureAt(results->jointDisp, 2 * n - 1, shown, units);
        case 2:
            return pictureAt(results->jointDisp, 2 * n, shown, units);
        case 3:
            return pictureAt(results->reactions, 2 * n - 1, shown, units);
        case 4:
            return pictureAt(results->reactions, 2 * n, shown, units);
        default:
            return std::string();
        }
    });

    const int memberCount = static_cast<int>(results->members.size());
    memberResults.setComputedRows(memberCount + 1, [results, units](int m, int column) {
        if (column < 0 || column > 4)
            return std::string();
        const MemberResult &result = results->members[static_cast<std::size_t>(m - 1)];
        const QuantityColumn &shown = memberResultColumns()[static_cast<std::size_t>(column)];
        switch (column) {
        case 0:
            return intText(m);
        case 1:
            return formatPicture(shown.shown(units, result.force), shown.picture);
        case 2:
            return result.tOrC;
        case 3:
            return formatPicture(shown.shown(units, result.stress), shown.picture);
        case 4:
            return formatPicture(shown.shown(units, result.stretch), shown.picture);
        default:
            return std::string();
        }
    });
}

void resultGrids(AnalysisContext &context, const AnalysisArrays &arrays, Grid &jointResults,
                 Grid &memberResults, const Units &units)
{
    fillResultGrids(takeResultRows(context, arrays), units, jointResults, memberResults);
}

}  // namespace kelvane
