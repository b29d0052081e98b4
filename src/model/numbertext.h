// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as text, for everything Kelvane reads or shows as a number.
//
// One routine decides what "numeric" means: blanks at both ends are ignored;
// then an optional sign, digits with at most one decimal point (at least one
// digit), and an optional exponent. Nothing else: no thousands separators, no
// hex, no "inf" or "nan". The decimal point is "." whatever the locale.
// A value outside the range of the type it is converted to is not numeric, so
// no conversion overflows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The value of a numeric text in double precision, or nullopt.
std::optional<double> parseNumber(std::string_view text);
bool isNumeric(std::string_view text);

// Conversion to a 32-bit float: nullopt when not numeric or beyond the float
// range (values too small for a float become 0 or a subnormal, as usual).
std::optional<float> toFloat32(std::string_view text);

// Conversion to a 16-bit integer, rounded to nearest with halves to even:
// nullopt when not numeric or when the rounded value is outside -32768..32767.
std::optional<std::int16_t> toInt16(std::string_view text);

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// Format with a picture: "#" an optional digit, "0" a required digit, one "."
// ("#0.0#", "#0.0##", "#.#", "#0", "#0.0", "#0.##", "0.00"). Rounds halves away
// from zero; never shows a minus sign on a value that shows as zero.
// Examples: 3.456 "#0.0#" -> "3.46"; 2 "#0.0#" -> "2.0"; 0 "#.#" -> ".";
// 5 "#.#" -> "5."; 7 "#0.##" -> "7.".
std::string formatPicture(double value, std::string_view picture);

// The standard text of a 32-bit float: the shortest decimal text of at most 7
// significant digits that reads back to the same float where 7 digits allow
// (2.5, 0.1, 7.071068, -4.371139e-07, 0, 1e+10).
std::string floatText(float value);

// A plain integer as decimal text.
std::string intText(long long value);

}  // namespace kelvane
