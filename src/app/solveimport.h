// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// kelvane-solve --import-csv: a model from a joints table and a members
// table (CSV or tab-separated, headings mapped as the import dialog maps
// them), written as a model or project file.

#include <ostream>
#include <string>

namespace kelvane {

// Reads the two tables and writes out; what could not be read goes to
// errors, one line each. Returns the exit status: 0 written, 2 a table
// cannot be read or the model is refused, 4 out cannot be written.
int importCsvTables(const std::string &joints, const std::string &members, const std::string &out,
                    std::ostream &errors);

}  // namespace kelvane
