// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The member design as a table: one row per member with its section and
// material, the governing design force and combination, the resistance, the
// utilisation, the rule that gives the resistance and the slenderness; a
// member not checked says why in its note. kelvane-solve prints it, the
// report shows it and the design grid shows the same rows.

#include <ostream>
#include <string>
#include <vector>

#include "design/memberdesign.h"
#include "exchange/datatable.h"
#include "model/units.h"

namespace kelvane {

// `combinations` names the forces the outcome was made from, by index; the
// forces are in the force unit given.
DataTable designTable(const design::DesignOutcome &outcome,
                      const std::vector<design::CombinationForces> &combinations,
                      const Units &units = {});

// The table as kelvane-solve's tab-separated output: a heading row that
// starts with DESIGN, then the rows as the report shows them.
void writeDesignTsv(std::ostream &out, const DataTable &table);

// The note of a member: why it was not checked, its warnings, or "not
// checked" without a section; empty for a checked member without warnings.
std::string designNote(const design::MemberDesign &member);

}  // namespace kelvane
