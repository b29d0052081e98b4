// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/resultsjson.h"

#include "exchange/equilibrium.h"
#include "exchange/modeltables.h"

namespace kelvane {

void writeResultsJson(std::ostream &out, const JsonHeader &header, const TrussModel &model,
                      const AnalysisArrays &arrays, const DataTable &memberResults,
                      const Units &units)
{
    writeJsonDocument(out, header,
                      {jointsTable(model, units), membersTable(model, units),
                       jointResultsTable(model, arrays, units),
                       reactionsTable(model, arrays, units), memberResults,
                       equilibriumTable(equilibriumSums(model, arrays), units)});
}

}  // namespace kelvane
