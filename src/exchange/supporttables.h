// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The support details and extra actions of a model, and what its supports
// receive, as tables for the report, the CSV and JSON output and the
// command line: inclined rollers and springs, expansion coefficients,
// settlements, temperature changes, member loads, and the reactions split
// into the bearing's and the springs' parts, normal to an inclined roller.

#include <string>
#include <vector>

#include "analysis/supports.h"
#include "exchange/datatable.h"
#include "model/actions.h"
#include "model/units.h"

namespace kelvane {

// Every table's headings and values are in the units given (a spring's
// stiffness in the force unit per displacement unit, alpha per temperature
// unit); the angles stay in degrees.
// "Supports": joint, rolling angle (degrees), kx and ky (kN/mm).
DataTable supportDetailsTable(const SupportDetails &supports, const Units &units = {});
// "Expansion coefficients": member, alpha (per K).
DataTable expansionTable(const SupportDetails &supports, const Units &units = {});
// "Settlements", "Temperature changes", "Member loads" of one load case.
DataTable settlementsTable(const ExtraActions &actions, const std::string &caseName,
                           const Units &units = {});
DataTable temperaturesTable(const ExtraActions &actions, const std::string &caseName,
                            const Units &units = {});
DataTable memberLoadsTable(const ExtraActions &actions, const std::string &caseName,
                           const Units &units = {});
// "Reactions of the supports": the bearing's Rx, Ry, the springs' parts, the
// reaction normal to an inclined roller's rolling direction, and the total
// in x and y, for every supported joint.
DataTable supportReactionsTable(const ExtraResults &results, const Units &units = {});

// The tables above that hold a row, in that order; the reactions only when
// results are given and the model has support details or actions.
std::vector<DataTable> supportTables(const SupportDetails &supports, const ExtraActions &actions,
                                     const std::string &caseName,
                                     const ExtraResults *results = nullptr,
                                     const Units &units = {});

}  // namespace kelvane
