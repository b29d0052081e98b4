// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/envelopegrids.h"

#include <memory>

#include "model/numbertext.h"
#include "model/quantities.h"

namespace kelvane {

namespace {

// One copy of the envelope with the names its maxBy and minBy index, held together so the grid
// callbacks need nothing from the run later.
struct EnvelopeRows {
    Envelope envelope;
    std::vector<std::string> names;  // of the enveloped results
};

// Null means a blank cell: the index is outside the vector, or neither extreme has a governing
// result. One governing index is enough for the value to count.
const EnvelopeValue *valueAt(const std::vector<EnvelopeValue> &values, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        return nullptr;
    const EnvelopeValue &value = values[static_cast<std::size_t>(index)];
    return value.maxBy < 0 && value.minBy < 0 ? nullptr : &value;
}

std::string nameOf(const EnvelopeRows &rows, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= rows.names.size())
        return {};
    return rows.names[static_cast<std::size_t>(index)];
}

void setHeadings(Grid &grid, std::initializer_list<const char *> headings)
{
    int column = 0;
    for (const char *heading : headings)
        grid.setText(0, column++, heading);
}

}  // namespace

std::string extremesText(const EnvelopeValue &value, const char *picture)
{
    return formatPicture(value.max, picture) + " / " + formatPicture(value.min, picture);
}

void envelopeGrids(const CaseRun &run, int nodeCount, int memberCount, Grid &jointResults,
                   Grid &memberResults)
{
    // Both callbacks capture this pointer by value, so the rows outlive this call and last as long
    // as either callback does.
    auto rows = std::make_shared<EnvelopeRows>();
    rows->envelope = run.envelope;
    // The order must match the numbering behind maxBy and minBy, since nameOf looks names up by
    // position.
    for (const CaseResults &results : run.enveloped())
        rows->names.push_back(results.name);

    setHeadings(jointResults, {"JOINTS", "Def x (mm)", "Def y (mm)", "ForceX (kN)", "ForceY (kN)"});
    // The extra row is row 0, which holds the headings; joints count from 1.
    jointResults.setComputedRows(nodeCount + 1, [rows](int n, int column) {
        if (column == 0)
            return intText(n);
        if (column < 1 || column > 4)
            return std::string();
        const bool reaction = column >= 3;
        // Odd columns are x and even ones y, with two entries per joint counted from 1. Joint 3
        // reads entry 5 for columns 1 and 3, and entry 6 for columns 2 and 4.
        const int dof = 2 * n - (column % 2);
        const EnvelopeValue *value =
            valueAt(reaction ? rows->envelope.reactions : rows->envelope.disp, dof);
        return value ? extremesText(*value, reaction ? "#.#" : "#0.0#") : std::string();
    });

    setHeadings(memberResults,
                {"MEMBERS", "Tension (kN)", "governed by", "Compression (kN)", "governed by"});
    memberResults.setComputedRows(memberCount + 1, [rows](int m, int column) {
        const EnvelopeValue *value = valueAt(rows->envelope.force, m);
        switch (column) {
        case 0:
            return intText(m);
        case 1:
            // Clamping keeps a compression out of the tension column. A member with max -4 and min
            // -9 shows zero tension with no governing name, then -9 and the name for minBy.
            return value ? formatPicture(std::max(value->max, 0.0), "#0.0#") : std::string();
        case 2:
            return value && value->max > 0.0 ? nameOf(*rows, value->maxBy) : std::string();
        case 3:
            return value ? formatPicture(std::min(value->min, 0.0), "#0.0#") : std::string();
        case 4:
            return value && value->min < 0.0 ? nameOf(*rows, value->minBy) : std::string();
        default:
            return std::string();
        }
    });
}

void resultHeadings(Grid &jointResults, Grid &memberResults)
{
    // The pairs hold pointers because the loop works on copies, and the headings must reach the
    // caller's grids.
    for (const auto &[grid, columns] : {std::pair{&jointResults, &jointResultColumns()},
                                        std::pair{&memberResults, &memberResultColumns()}}) {
        int column = 0;
        for (const std::string &heading : headingsIn(*columns, Units()))
            grid->setText(0, column++, heading);
    }
}

}  // namespace kelvane
