// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results as one JSON document: the model's tables, the joint results,
// the reactions, the member results and the equilibrium sums, each with its
// names and units. kelvane-solve writes it to standard output and the
// desktop's Export Results as JSON saves it, so a program reading either gets
// the same document.

#include <ostream>
#include <vector>

#include "analysis/arrays.h"
#include "exchange/datatable.h"
#include "exchange/tableformats.h"
#include "model/truss.h"

namespace kelvane {

// memberResults is the member results table as the caller makes it
// (memberResultsTable with the caller's messenger, or a quiet one); further
// tables (the studies on the results) follow the equilibrium sums.
void writeResultsJson(std::ostream &out, const JsonHeader &header, const TrussModel &model,
                      const AnalysisArrays &arrays, const DataTable &memberResults,
                      const std::vector<DataTable> &further = {});

}  // namespace kelvane
