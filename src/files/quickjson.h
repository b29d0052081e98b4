// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A quick reader of the JSON text the project file writes: strings of
// UTF-8 without escapes, numbers read by std::from_chars (correctly
// rounded, so a double reads back bit for bit, as the library's reader
// gives it), nesting already limited by the caller. It builds the same
// value the library's parser builds, in a fraction of the time a large
// project takes it. Text it does not take (an escape, a malformed character,
// any error) is left to the library's parser, which then reads it or names
// the fault as before.

#include <string_view>

#include <nlohmann/json.hpp>

namespace kelvane {

// True with root set when the whole text was read; false, root undefined,
// when the text must go to the library's parser.
bool quickJson(std::string_view text, nlohmann::ordered_json &root);

}  // namespace kelvane
