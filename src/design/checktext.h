// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A member's check written out formula by formula with its numbers, so that
// a checker can follow it by hand: the member details dialog and the report
// show these lines.

#include <string>
#include <vector>

#include "design/memberdesign.h"

namespace kelvane::design {

// The lines of the governing check of a member (its refusal when it was not
// checked; nothing for a member without a section). `combination` names
// the governing combination.
std::vector<std::string> checkWorkings(const MemberDesign &member, const DesignRules &rules,
                                       const std::string &combination);

// A number as the workings write it: four significant figures, or fixed
// decimals for the larger values.
std::string workingNumber(double value);

}  // namespace kelvane::design
