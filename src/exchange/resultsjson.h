// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results as one JSON document: the model's tables, the joint results,
// the reactions, the member results and the equilibrium sums, each with its
// names and units. kelvane-solve writes it to standard output and the
// desktop's Export Results as JSON saves it, so a program reading either gets
// the same document.

#include <ostream>

#include "analysis/arrays.h"
#include "analysis/supports.h"
#include "exchange/datatable.h"
#include "exchange/tableformats.h"
#include "model/truss.h"
#include "model/units.h"

namespace kelvane {

// memberResults is the member results table as the caller makes it
// (memberResultsTable with the caller's messenger, or a quiet one), in the
// same units as the others. With the results of an analysis with support
// details (extra not null), their tables (supporttables.h) follow the member
// results and the equilibrium sums are theirs.
void writeResultsJson(std::ostream &out, const JsonHeader &header, const TrussModel &model,
                      const AnalysisArrays &arrays, const DataTable &memberResults,
                      const ExtraResults *extra = nullptr,
                      const std::vector<DataTable> &extraTables = {}, const Units &units = {});

}  // namespace kelvane
