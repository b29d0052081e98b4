// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lists of node or member numbers as the user types them: "1,2,4-7,59".
//
// The text is read token by token: "-" opens a range starting at the token,
// "," ends the open range with the token and also records the token as a
// single number. Ranges expand first (nothing when the start exceeds the end),
// then the single numbers follow; the result is sorted with duplicates kept.
// So "1,2,4-7,59" gives 1,2,4,5,6,7,7,59 and "1-3-5" gives 3,4,5,5.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "messages/messenger.h"

namespace kelvane {

using NumberList = std::vector<std::int16_t>;

inline constexpr std::size_t maxNumberListLength = 32767;

// The sorted list, or nullopt after showing "Text input error: the format is
// 1,2,4-7,59" (information icon). Rejected: an empty or non-numeric token, a
// number outside -32768..32767, any number below 1 (it would address the
// heading row), and an expanded list longer than 32767 numbers.
std::optional<NumberList> parseNumberList(std::string_view text, Messenger &messenger);

// Ascending, duplicates kept.
void sortNumberList(NumberList &list);

// The largest number in the list, 0 for an empty list.
std::int16_t listMaximum(const NumberList &list);

}  // namespace kelvane
