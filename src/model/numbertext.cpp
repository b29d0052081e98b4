// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numbertext.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kelvane {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A text that passed the grammar: the part from_chars reads (no leading "+")
// and the decimal exponent of its first significant digit, used to tell an
// overflow from an underflow when from_chars reports the value out of range.
struct NumericText {
    std::string_view digits;
    long leadExponent = 0;
    bool negative = false;
};

// The one grammar of a number: [+-] digits [. digits] [(e|E) [+-] digits],
// at least one mantissa digit, blanks at both ends ignored.
std::optional<NumericText> scanNumber(std::string_view text)
{
    text = trimBlanks(text);
    NumericText result;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    const std::size_t body = i;
    int mantissaDigits = 0;
    long integerDigits = 0;      // digits before the point, leading zeros included
    long firstSignificant = -1;  // position of the first non-zero mantissa digit
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
        } else if (isDigit(c)) {
            if (c != '0' && firstSignificant < 0)
                firstSignificant = mantissaDigits;
            ++mantissaDigits;
            if (!seenPoint)
                ++integerDigits;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;

    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        const std::size_t exponentStart = i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            if (exponent < 1000000)  // far beyond any double; saturates harmlessly
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == exponentStart)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;

    // from_chars takes a minus sign but no plus sign.
    result.digits = text.substr(result.negative ? 0 : body);
    if (firstSignificant >= 0)
        result.leadExponent = integerDigits - 1 - firstSignificant + exponent;
    return result;
}

template <typename T> std::optional<T> convert(std::string_view text)
{
    const std::optional<NumericText> scanned = scanNumber(text);
    if (!scanned)
        return std::nullopt;
    T value{};
    const char *first = scanned->digits.data();
    const char *last = first + scanned->digits.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small for the type: zero, as usual. Too large: not a number of this type.
        if (scanned->leadExponent < 0)
            return scanned->negative ? -T(0) : T(0);
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The shortest decimal digits that read back to the same value, as a digit
// string d1 d2 ... dn meaning 0.d1d2...dn x 10^pointPosition.
struct DecimalDigits {
    std::string digits;
    int pointPosition = 0;
};

template <typename T> DecimalDigits shortestDigits(T value, int precision = -1)
{
    char buffer[64];
    const auto result = precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value,
                                                      std::chars_format::scientific)
                                      : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                      std::chars_format::scientific, precision);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    DecimalDigits decimal;
    std::size_t i = 0;
    if (text[i] == '-')
        ++i;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (isDigit(text[i]))
            decimal.digits += text[i];
    }
    int exponent = 0;
    std::from_chars(text.data() + i + (text[i + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    decimal.pointPosition = exponent + 1;
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    if (decimal.digits == "0")
        decimal.pointPosition = 1;
    return decimal;
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::optional<double> parseNumber(std::string_view text)
{
    return convert<double>(text);
}

bool isNumeric(std::string_view text)
{
    return parseNumber(text).has_value();
}

std::optional<float> toFloat32(std::string_view text)
{
    // Read straight into a float: going through a double first could round twice.
    return convert<float>(text);
}

std::optional<std::int16_t> toInt16(std::string_view text)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = roundHalfEven(*value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double below = std::floor(value);
    const double fraction = value - below;  // exact for every double
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::string formatPicture(double value, std::string_view picture)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);

    int requiredIntegers = 0;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
    bool hasPoint = false;
    for (const char c : picture) {
        if (c == '.') {
            hasPoint = true;
        } else if (c == '0') {
            (hasPoint ? requiredDecimals : requiredIntegers) += 1;
        } else if (c == '#' && hasPoint) {
            ++optionalDecimals;
        }
    }
    const int maxDecimals = requiredDecimals + optionalDecimals;

    // Round the shortest decimal text of the value, not its binary expansion,
    // so that 2.675 shows as 2.68 like the engineer typed it. A value that is
    // exactly a 32-bit float (every stored quantity) is taken by its float
    // text, the text the grids show.
    const float asFloat = static_cast<float>(value);
    const bool isFloat = std::isfinite(asFloat) && static_cast<double>(asFloat) == value;
    DecimalDigits decimal = isFloat ? shortestDigits(asFloat) : shortestDigits(value);

    // Keep the digits down to 10^-maxDecimals, rounding halves away from zero.
    std::string &d = decimal.digits;
    const int keep = decimal.pointPosition + maxDecimals;
    if (keep < 0) {
        d = "0";
        decimal.pointPosition = 1;
    } else if (keep < static_cast<int>(d.size())) {
        const bool roundUp = d[static_cast<std::size_t>(keep)] >= '5';
        d.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') {
                d[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                d[static_cast<std::size_t>(i)] += 1;
            } else {
                d.insert(d.begin(), '1');
                ++decimal.pointPosition;
            }
        }
    }

    // Digit k of d stands for 10^(pointPosition - 1 - k); digits outside d are 0.
    const auto digitAt = [&d](int k) {
        return k >= 0 && k < static_cast<int>(d.size()) ? d[static_cast<std::size_t>(k)] : '0';
    };
    std::string integerPart;
    for (int k = 0; k < decimal.pointPosition; ++k)
        integerPart += digitAt(k);
    std::string decimalPart;
    for (int j = 0; j < maxDecimals; ++j)
        decimalPart += digitAt(decimal.pointPosition + j);

    const std::size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart =
        firstNonZero == std::string::npos ? std::string() : integerPart.substr(firstNonZero);
    if (static_cast<int>(integerPart.size()) < requiredIntegers)
        integerPart.insert(0, static_cast<std::size_t>(requiredIntegers) - integerPart.size(), '0');
    while (static_cast<int>(decimalPart.size()) > requiredDecimals && !decimalPart.empty() &&
           decimalPart.back() == '0')
        decimalPart.pop_back();

    const bool showsNonZero =
        (integerPart + decimalPart).find_first_not_of('0') != std::string::npos;
    std::string text = value < 0 && showsNonZero ? "-" : "";
    text += integerPart;
    if (hasPoint)
        text += '.' + decimalPart;
    return text;
}

std::string floatText(float value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0.0f)
        return "0";

    // Shortest digits that read back; more than 7 means 7 digits will do.
    DecimalDigits decimal = shortestDigits(value);
    if (decimal.digits.size() > 7)
        decimal = shortestDigits(value, 6);
    const std::string &d = decimal.digits;
    const int exponent = decimal.pointPosition - 1;

    std::string text = value < 0 ? "-" : "";
    // Like printf's %.7g: exponent form below 1e-4 and from 1e7 on.
    if (exponent < -4 || exponent >= 7) {
        text += d[0];
        if (d.size() > 1)
            text += '.' + d.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        text += exponent < 0 ? "e-" : "e+";
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += d;
    } else {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (d.size() <= integerDigits) {
            text += d;
            text.append(integerDigits - d.size(), '0');
        } else {
            text += d.substr(0, integerDigits) + '.' + d.substr(integerDigits);
        }
    }
    return text;
}

std::string intText(long long value)
{
    return std::to_string(value);
}

}  // namespace kelvane
