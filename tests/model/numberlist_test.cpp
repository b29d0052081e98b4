// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numberlist.h"

#include <gtest/gtest.h>

#include "scriptedmessenger.h"

namespace kelvane {
namespace {

const char *const listMessage = "Text input error: the format is 1,2,4-7,59";

struct Accepted {
    const char *name;
    const char *text;
    NumberList expected;
};

class NumberListAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(NumberListAccepted, ExpandsAndSorts)
{
    testing::ScriptedMessenger messenger;
    const auto list = parseNumberList(GetParam().text, messenger);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, GetParam().expected);
    EXPECT_TRUE(messenger.recorded.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, NumberListAccepted,
    ::testing::Values(
        Accepted{"Example", "1,2,4-7,59", {1, 2, 4, 5, 6, 7, 7, 59}}, Accepted{"Single", "5", {5}},
        Accepted{"RangeOfOne", "5-5", {5, 5}}, Accepted{"Backwards", "7-4", {4}},
        Accepted{"TwoDashes", "1-3-5", {3, 4, 5, 5}}, Accepted{"Unsorted", "9,3,3", {3, 3, 9}},
        Accepted{"Blanks", " 3 , 1 - 2 ", {1, 2, 2, 3}}, Accepted{"HalfToEven", "2.5,3.5", {2, 4}},
        Accepted{"Largest", "32767", {32767}}),
    [](const auto &row) { return std::string(row.param.name); });

struct Rejected {
    const char *name;
    const char *text;
};

class NumberListRejected : public ::testing::TestWithParam<Rejected> {};

TEST_P(NumberListRejected, ShowsTheFormat)
{
    testing::ScriptedMessenger messenger;
    EXPECT_FALSE(parseNumberList(GetParam().text, messenger).has_value());
    ASSERT_EQ(messenger.recorded.size(), 1u);
    EXPECT_EQ(messenger.recorded[0].text, listMessage);
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Information);
    EXPECT_EQ(messenger.recorded[0].title, "Kelvane");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, NumberListRejected,
    ::testing::Values(Rejected{"Empty", ""}, Rejected{"LeadingDash", "-3"},
                      Rejected{"TrailingDash", "3-"}, Rejected{"TwoCommas", "1,,2"},
                      Rejected{"TrailingComma", "1,2,"}, Rejected{"Letters", "1,a"},
                      Rejected{"Blank", " "}, Rejected{"TooLarge", "32768"}, Rejected{"Zero", "0"},
                      Rejected{"RangeFromZero", "0-3"}, Rejected{"ZeroAfterRange", "5-0"},
                      // 32767 from the range plus its end again
                      Rejected{"LongerThan32767", "1-32767"},
                      Rejected{"ManyRanges", "1-20000,1-20000"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(NumberList, LongestListIsAccepted)
{
    testing::ScriptedMessenger messenger;
    const auto list = parseNumberList("1-32766", messenger);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->size(), 32767u);
    EXPECT_EQ(listMaximum(*list), 32766);
}

TEST(NumberList, SortAndMaximum)
{
    NumberList list{7, 1, 7, 3};
    sortNumberList(list);
    EXPECT_EQ(list, (NumberList{1, 3, 7, 7}));
    EXPECT_EQ(listMaximum(list), 7);
    EXPECT_EQ(listMaximum({}), 0);
}

}  // namespace
}  // namespace kelvane
