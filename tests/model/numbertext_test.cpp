// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as text: what counts as numeric, the range limits of the float and
// 16-bit conversions, format pictures and the standard text of a float.

#include "model/numbertext.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

struct ParseCase {
    const char *text;
    std::optional<double> value;
};

TEST(NumberTextTest, ParseNumberAcceptsOnlyTheOneGrammar)
{
    const ParseCase cases[] = {
        {"2.5", 2.5},
        {"  12  ", 12.0},
        {"\t-7\t", -7.0},
        {"1.", 1.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+3", 3.0},
        {"1e5", 1e5},
        {"2.5E-3", 2.5e-3},
        {"-1.5e+2", -150.0},
        {"007", 7.0},
        {"0", 0.0},
        {"1e-400", 0.0},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-inf", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"1e+", std::nullopt},
        {"1e5.0", std::nullopt},
        {"1,000", std::nullopt},
        {"12a", std::nullopt},
        {"1e400", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(c.text), c.value);
        EXPECT_EQ(isNumeric(c.text), c.value.has_value());
    }
}

TEST(NumberTextTest, ParsingIgnoresTheUsersLocale)
{
    // A locale with a decimal comma must not change what "2.5" means.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(parseNumber("2.5"), 2.5);
    EXPECT_EQ(parseNumber("2,5"), std::nullopt);
    EXPECT_EQ(floatText(2.5f), "2.5");
    EXPECT_EQ(formatPicture(2.5, "#0.0#"), "2.5");
    std::setlocale(LC_ALL, "C");
}

struct FloatCase {
    const char *text;
    std::optional<float> value;
};

TEST(NumberTextTest, ToFloat32RejectsValuesBeyondTheFloatRange)
{
    const FloatCase cases[] = {
        {"0.1", 0.1f},
        {"-3.5", -3.5f},
        {"3.4028235e38", FLT_MAX},  // rounds to the largest float
        {"-3.4028235e38", -FLT_MAX},
        {"3.40282357e38", std::nullopt},  // just past the rounding boundary
        {"1e39", std::nullopt},
        {"-3.5e38", std::nullopt},
        {"1e-50", 0.0f},  // too small: zero
        {"abc", std::nullopt},
    };
    for (const FloatCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toFloat32(c.text), c.value);
    }
    // Read straight into a float: the nearest float, not a double rounded again.
    EXPECT_EQ(toFloat32("1.00000005960464477539062500001"), 1.00000012f);
}

struct IntCase {
    const char *text;
    std::optional<std::int16_t> value;
};

TEST(NumberTextTest, ToInt16RoundsHalvesToEvenThenChecksTheRange)
{
    const IntCase cases[] = {
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"0.5", 0},
        {"2.4999", 2},
        {"2.5001", 3},
        {" 20 ", 20},
        {"1e3", 1000},
        {"32767", 32767},
        {"32767.4", 32767},
        {"32767.6", std::nullopt},
        {"32767.5", std::nullopt},
        {"-32768", -32768},
        {"-32768.5", -32768},
        {"-32768.6", std::nullopt},
        {"1e10", std::nullopt},
        {"4999", 4999},
        {"x", std::nullopt},
        {"", std::nullopt},
    };
    for (const IntCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toInt16(c.text), c.value);
    }
}

TEST(NumberTextTest, RoundHalfEven)
{
    const double cases[][2] = {{2.5, 2},
                               {3.5, 4},
                               {-2.5, -2},
                               {-3.5, -4},
                               {0.49999999999999994, 0},
                               {1.2, 1},
                               {-1.7, -2},
                               {4503599627370497.0, 4503599627370497.0}};
    for (const auto &c : cases)
        EXPECT_EQ(roundHalfEven(c[0]), c[1]) << c[0];
}

struct PictureCase {
    double value;
    const char *picture;
    const char *text;
};

TEST(NumberTextTest, FormatPicture)
{
    const PictureCase cases[] = {
        {3.456, "#0.0#", "3.46"},
        {2.0, "#0.0#", "2.0"},
        {-12.5, "#0.0#", "-12.5"},
        {0.0, "#.#", "."},
        {5.0, "#.#", "5."},
        {0.5, "#.#", ".5"},
        {0.04, "#.#", "."},  // rounds to zero: no digits at all
        {7.0, "#0.##", "7."},
        {3.14159, "#0.##", "3.14"},
        {0.0, "#0", "0"},
        {2.5, "#0", "3"},  // halves away from zero
        {-2.5, "#0", "-3"},
        {12345.6, "#0", "12346"},  // the integer part is never cut
        {0.05, "#0.0", "0.1"},
        {9.96, "#0.0", "10.0"},  // carry into a new integer digit
        {99.9996, "#0.0##", "100.0"},
        {1.23456, "#0.0##", "1.235"},
        {0.5, "0.00", "0.50"},
        {3.0, "0.00", "3.00"},
        {-0.004, "#0.0#", "0.0"},  // shows as zero: no minus
        {-0.0, "#0.0", "0.0"},
        {-0.04, "#.#", "."},
        {-0.005, "#0.0#", "-0.01"},
        {2.675, "#0.0#", "2.68"},  // the decimal value typed, not 2.67499999...
        {1.005, "#0.0#", "1.01"},
        {0.125, "0.00", "0.13"},
        {static_cast<double>(2.675f), "#0.0#", "2.68"},  // a stored float, as the grids show it
        {1e-20, "#0.0#", "0.0"},
        {1.5e20, "#0", "150000000000000000000"},
        {0.000123, "#0.0###", "0.0001"},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.value));
        EXPECT_EQ(formatPicture(c.value, c.picture), c.text);
    }
    EXPECT_EQ(formatPicture(std::nan(""), "#0.0#"), "nan");
    EXPECT_EQ(formatPicture(-HUGE_VAL, "#0.0#"), "-inf");
}

struct FloatTextCase {
    float value;
    const char *text;
};

TEST(NumberTextTest, FloatTextIsTheShortestTextOfAtMostSevenDigits)
{
    const FloatTextCase cases[] = {
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {7.071068f, "7.071068"},
        {-4.371139e-07f, "-4.371139e-07"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {1e10f, "1e+10"},
        {123456.7f, "123456.7"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568e+07"},  // from 1e7 on: exponent form
        {1e7f, "1e+07"},
        {0.0001f, "0.0001"},  // down to 1e-4 in plain form
        {0.00001f, "1e-05"},
        {0.00012345f, "0.00012345"},
        {1.0f / 3.0f, "0.3333333"},  // needs 9 digits to read back: 7 will do
        {16777216.0f, "1.677722e+07"},
        {-200000.0f, "-200000"},
        {FLT_MAX, "3.402823e+38"},
        {1e-45f, "1e-45"},  // the smallest subnormal
        {1.5e-40f, "1.5e-40"},
        {205000.0f, "205000"},
    };
    for (const FloatTextCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(floatText(c.value), c.text);
    }
    EXPECT_EQ(floatText(std::nanf("")), "nan");
    EXPECT_EQ(floatText(-HUGE_VALF), "-inf");
}

TEST(NumberTextTest, FloatTextReadsBackWhereSevenDigitsAllow)
{
    for (const float value : {0.1f, 7.071068f, -4.371139e-07f, 1e-3f, 655.36f, 2e9f}) {
        EXPECT_EQ(toFloat32(floatText(value)), value) << floatText(value);
    }
}

TEST(NumberTextTest, IntText)
{
    EXPECT_EQ(intText(0), "0");
    EXPECT_EQ(intText(-32768), "-32768");
    EXPECT_EQ(intText(59), "59");
}

}  // namespace
}  // namespace kelvane
