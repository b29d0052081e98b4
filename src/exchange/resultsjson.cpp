// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/resultsjson.h"

#include "exchange/equilibrium.h"
#include "exchange/modeltables.h"

namespace kelvane {

void writeResultsJson(std::ostream &out, const JsonHeader &header, const TrussModel &model,
                      const AnalysisArrays &arrays, const DataTable &memberResults,
                      const std::vector<DataTable> &further)
{
    std::vector<DataTable> tables{jointsTable(model),
                                  membersTable(model),
                                  jointResultsTable(model, arrays),
                                  reactionsTable(model, arrays),
                                  memberResults,
                                  equilibriumTable(equilibriumSums(model, arrays))};
    tables.insert(tables.end(), further.begin(), further.end());
    writeJsonDocument(out, header, tables);
}

}  // namespace kelvane
