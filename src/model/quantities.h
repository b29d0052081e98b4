// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every quantity Kelvane shows in a column, defined once: its field name in
// exchange files, its heading with the place of its unit, the kind of
// quantity that unit belongs to, and its number picture. The data grids and
// results grids, kelvane-solve's tables, the report, CSV and JSON, and the
// details dialogs all read these, so a heading or unit is never written
// twice and every column follows the units the user chose.

#include <optional>
#include <string>
#include <vector>

#include "model/units.h"

namespace kelvane {

struct QuantityColumn {
    const char *name;                  // field name in exchange files: "dx"
    const char *heading;               // "{}" stands for the unit: "Def x ({})"
    std::optional<Quantity> quantity;  // none for numbers, marks and text
    const char *picture;               // of a shown value; "" for the standard float text

    // The heading with its unit: "Def x (mm)", "Def x (in)".
    std::string headingIn(const Units &units) const;
    // The unit's symbol, or "" for a column without a unit.
    std::string unitIn(const Units &units) const;
    // A stored value converted to the shown unit.
    double shown(const Units &units, double stored) const;
};

// The columns of the joints and members data grids, column 0 included.
const std::vector<QuantityColumn> &jointGridColumns();
const std::vector<QuantityColumn> &memberGridColumns();
// The results grids' columns ("JOINTS", "Def x (mm)", ...), which
// kelvane-solve's tables, the report and the exchange files repeat.
const std::vector<QuantityColumn> &jointResultColumns();
const std::vector<QuantityColumn> &memberResultColumns();

// The quantity of a data grid's column (the joints grid's when `members` is
// false), or none for the number columns and the support code.
std::optional<Quantity> dataGridQuantity(bool members, int column);

// The headings of a column list in the given units.
std::vector<std::string> headingsIn(const std::vector<QuantityColumn> &columns, const Units &units);

}  // namespace kelvane
