// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The member results table for the report and the CSV export. A member
// without valid E or A shows the stretch 0 the results grid shows; its
// message came with the grid, so here it is dropped.

#include "exchange/datatable.h"
#include "model/truss.h"
#include "model/units.h"

namespace kelvane {

// memberResultsTable of a copy of model, with no messages.
DataTable quietMemberResultsTable(const TrussModel &model, const Units &units = {});

}  // namespace kelvane
