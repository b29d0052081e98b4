// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/report.h"

#include <string>

#include "analysis/calcs.h"
#include "model/numbertext.h"
#include "model/quantities.h"

namespace kelvane {

namespace {

// A value in its column's unit, by the column's picture or, precise, as the
// text that reads back to the stored value.
std::string number(float value, const QuantityColumn &column, const Units &units, bool precise)
{
    if (precise)
        return column.quantity ? shownText(units, *column.quantity, value) : floatText(value);
    return formatPicture(column.shown(units, value), column.picture);
}

float entry(const std::vector<float> &values, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[index] : 0.0f;
}

void writeHeadings(std::ostream &out, const std::vector<QuantityColumn> &columns,
                   const Units &units)
{
    for (std::size_t c = 0; c < columns.size(); ++c)
        out << (c ? "\t" : "") << columns[c].headingIn(units);
    out << '\n';
}

}  // namespace

void writeJointResults(std::ostream &out, const TrussModel &model, const AnalysisArrays &arrays,
                       bool precise, const Units &units)
{
    const std::vector<QuantityColumn> &columns = jointResultColumns();
    writeHeadings(out, columns, units);
    for (int n = 1; n <= model.nodeCount; ++n) {
        out << intText(n) << '\t'
            << number(entry(arrays.jointDisp, 2 * n - 1), columns[1], units, precise) << '\t'
            << number(entry(arrays.jointDisp, 2 * n), columns[2], units, precise) << '\t'
            << number(entry(arrays.reactions, 2 * n - 1), columns[3], units, precise) << '\t'
            << number(entry(arrays.reactions, 2 * n), columns[4], units, precise) << '\n';
    }
}

void writeMemberResults(std::ostream &out, AnalysisContext &context, bool precise,
                        const Units &units)
{
    const TrussModel &model = context.model;
    const std::vector<QuantityColumn> &columns = memberResultColumns();
    writeHeadings(out, columns, units);
    for (int m = 1; m <= model.memberCount; ++m) {
        // The stretch may show a message: ask for it before the row is written.
        const float stretch = memberStretch(context, m);
        out << intText(m) << '\t' << number(getMemberForce(model, m), columns[1], units, precise)
            << '\t' << tensionOrCompression(model, m) << '\t'
            << number(memberStress(model, m), columns[3], units, precise) << '\t'
            << number(stretch, columns[4], units, precise) << '\n';
    }
}

void writeResults(std::ostream &out, AnalysisContext &context, const AnalysisArrays &arrays,
                  bool precise, const Units &units)
{
    writeJointResults(out, context.model, arrays, precise, units);
    out << '\n';
    writeMemberResults(out, context, precise, units);
}

}  // namespace kelvane
