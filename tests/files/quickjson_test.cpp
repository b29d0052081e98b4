// SPDX-License-Identifier: GPL-3.0-or-later
// The quick JSON reader builds exactly the value the library's parser
// builds, number kinds and bits included, and leaves to the library every
// text it does not take.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "files/quickjson.h"

namespace kelvane {
namespace {

using Json = nlohmann::ordered_json;

// The same value, the same kinds of number and the same bits of each double.
void expectSame(const Json &quick, const Json &library, const std::string &text)
{
    ASSERT_EQ(quick.type(), library.type()) << text;
    if (quick.is_number_float()) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick.get<double>()),
                  std::bit_cast<std::uint64_t>(library.get<double>()))
            << text;
    } else if (quick.is_structured()) {
        ASSERT_EQ(quick.size(), library.size()) << text;
        if (quick.is_object()) {
            auto l = library.begin();
            for (auto q = quick.begin(); q != quick.end(); ++q, ++l) {
                EXPECT_EQ(q.key(), l.key()) << text;
                expectSame(*q, *l, text);
            }
        } else {
            for (std::size_t k = 0; k < quick.size(); ++k)
                expectSame(quick[k], library[k], text);
        }
    } else {
        EXPECT_EQ(quick, library) << text;
    }
}

TEST(QuickJson, ReadsAsTheLibraryReads)
{
    for (const char *text : {"0",
                             "-0",
                             "-0.0",
                             "7",
                             "-7",
                             "0.1",
                             "1E5",
                             "2.5e-3",
                             "1e308",
                             "5e-324",
                             "2.2250738585072014e-308",
                             "0.30000000000000004",
                             "18446744073709551615",
                             "18446744073709551616",
                             "-9223372036854775808",
                             "-9223372036854775809",
                             "123456789012345678901234567890",
                             "\"\"",
                             "\"Dead load\"",
                             "\"Br\xc3\xbc"
                             "cke \xe2\x82\xac \xf0\x9f\x8c\x89\"",
                             "true",
                             "false",
                             "null",
                             "{}",
                             "[]",
                             " \t\r\n[ 1 , 2 ]\n",
                             "{\"a\": 1, \"b\": [true, null, {\"c\": -2.5}]}",
                             "{\"a\": 1, \"b\": 2, \"a\": 3}",
                             "[[[[]]], {}, [{}]]"}) {
        Json quick;
        ASSERT_TRUE(quickJson(text, quick)) << text;
        expectSame(quick, Json::parse(text), text);
    }
}

TEST(QuickJson, LeavesToTheLibraryWhatItDoesNotTake)
{
    for (const char *text : {"",
                             " ",
                             "\"a\\nb\"",
                             "\"\\u00e9\"",
                             "\"\xc3\"",
                             "\"\xc0\xaf\"",
                             "\"\xed\xa0\x80\"",
                             "\"\xf4\x90\x80\x80\"",
                             "\"\xe2\x82\"",
                             "\"\xff\"",
                             "\"tab\there\"",
                             "01",
                             "1.",
                             ".5",
                             "-",
                             "1e",
                             "1e999",
                             "-1e999",
                             "+1",
                             "[1,]",
                             "{\"a\" 1}",
                             "{\"a\":}",
                             "[1 2]",
                             "tru",
                             "nul",
                             "[1] x",
                             "{\"a\": 1,}",
                             "\"open",
                             "[",
                             "{",
                             "NaN",
                             "Infinity"}) {
        Json quick;
        EXPECT_FALSE(quickJson(text, quick)) << text;
    }
}

}  // namespace
}  // namespace kelvane
