// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as text: one idea of "numeric" everywhere, conversions that never
// give a non-finite value or overflow, and the standard text of every finite
// float reading back as a number (the grids rely on it: a cell written from
// the model must read back into the model).

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzzsupport.h"
#include "model/numbertext.h"

using namespace kelvane;

namespace {

void checkFloatText(float value)
{
    if (!std::isfinite(value))
        return;
    const std::string text = floatText(value);
    const auto back = toFloat32(text);
    FUZZ_CHECK(back.has_value());
    // Seven significant digits: within a few parts in ten million.
    const double difference = std::fabs(static_cast<double>(*back) - value);
    FUZZ_CHECK(difference <= 1e-6 * std::fabs(static_cast<double>(value)) ||
               std::fpclassify(value) == FP_SUBNORMAL);
    FUZZ_CHECK(floatText(*back) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    const auto number = parseNumber(text);
    FUZZ_CHECK(isNumeric(text) == number.has_value());
    if (number)
        FUZZ_CHECK(std::isfinite(*number));

    const auto single = toFloat32(text);
    if (single) {
        FUZZ_CHECK(number.has_value());
        FUZZ_CHECK(std::isfinite(*single));
        checkFloatText(*single);
    }
    if (const auto integer = toInt16(text)) {
        FUZZ_CHECK(number.has_value());
        FUZZ_CHECK(static_cast<double>(*integer) == roundHalfEven(*number));
    }
    if (number) {
        for (const char *picture : {"#0.0#", "#0.0##", "#.#", "#0", "#0.0", "#0.##", "0.00"}) {
            const std::string shown = formatPicture(*number, picture);
            FUZZ_CHECK(!shown.empty());
        }
    }

    // The bytes as a float bit pattern, so every float is reached, those near
    // the ends of the range included.
    if (size >= 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data, 4);
        checkFloatText(std::bit_cast<float>(bits));
    }
    return 0;
}
