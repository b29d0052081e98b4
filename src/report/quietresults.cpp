// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/quietresults.h"

#include "analysis/context.h"
#include "exchange/modeltables.h"

namespace kelvane {

DataTable quietMemberResultsTable(const TrussModel &model, const Units &units)
{
    TrussModel copy = model;
    AnalysisContext context{copy, {}};
    return memberResultsTable(context, units);
}

}  // namespace kelvane
