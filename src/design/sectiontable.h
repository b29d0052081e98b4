// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a section table file. Each file names its source in '@source', the
// unit of its dimensions in '@unit' (mm or in), whether its hollow sections
// are hot-finished or cold-formed in '@forming', the corner radii of its
// hollow sections as multiples of the thickness in '@corners' ("1.5 1.0":
// outside, inside) and, for AISC HSS, the design wall thickness as a share of
// the nominal one in '@design-thickness' (0.93). Rows:
//   shape,name,h,b,t,r1,r2
// with shape CHS (h the diameter), SHS, RHS or L (r1 root, r2 toe radius).

#include <istream>
#include <string>
#include <vector>

#include "design/section.h"

namespace kelvane::design {

struct SectionTable {
    std::vector<Section> sections;
    std::vector<std::string> errors;  // one for every refused row, with its line
};

SectionTable readSections(std::istream &in, const std::string &file);

}  // namespace kelvane::design
