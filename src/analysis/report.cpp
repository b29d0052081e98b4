// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/report.h"

#include <string>

#include "analysis/calcs.h"
#include "model/numbertext.h"

namespace kelvane {

namespace {

std::string number(float value, const char *picture, bool precise)
{
    return precise ? floatText(value) : formatPicture(value, picture);
}

float entry(const std::vector<float> &values, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[index] : 0.0f;
}

}  // namespace

void writeJointResults(std::ostream &out, const TrussModel &model, const AnalysisArrays &arrays,
                       bool precise)
{
    out << "JOINTS\tDef x (mm)\tDef y (mm)\tForceX (kN)\tForceY (kN)\n";
    for (int n = 1; n <= model.nodeCount; ++n) {
        out << intText(n) << '\t' << number(entry(arrays.jointDisp, 2 * n - 1), "#0.0#", precise)
            << '\t' << number(entry(arrays.jointDisp, 2 * n), "#0.0#", precise) << '\t'
            << number(entry(arrays.reactions, 2 * n - 1), "#.#", precise) << '\t'
            << number(entry(arrays.reactions, 2 * n), "#.#", precise) << '\n';
    }
}

void writeMemberResults(std::ostream &out, AnalysisContext &context, bool precise)
{
    const TrussModel &model = context.model;
    out << "MEMBERS\tForce (kN)\tT or C\ts (N/mm2)\tdL (mm)\n";
    for (int m = 1; m <= model.memberCount; ++m) {
        // The stretch may show a message: ask for it before the row is written.
        const float stretch = memberStretch(context, m);
        out << intText(m) << '\t' << number(getMemberForce(model, m), "#0.0#", precise) << '\t'
            << tensionOrCompression(model, m) << '\t'
            << number(memberStress(model, m), "#0.0##", precise) << '\t'
            << number(stretch, "#0.0##", precise) << '\n';
    }
}

void writeResults(std::ostream &out, AnalysisContext &context, const AnalysisArrays &arrays,
                  bool precise)
{
    writeJointResults(out, context.model, arrays, precise);
    out << '\n';
    writeMemberResults(out, context, precise);
}

}  // namespace kelvane
