// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numberlist.h"

#include <algorithm>
#include <string>

#include "model/numbertext.h"

namespace kelvane {

namespace {

struct Range {
    int start;
    int end;
};

std::optional<NumberList> expand(std::string_view text)
{
    std::vector<Range> ranges;
    NumberList singles;
    bool rangeOpen = false;
    std::string token;
    std::string source(text);
    source += ',';
    for (const char ch : source) {
        if (ch != '-' && ch != ',') {
            token += ch;
            continue;
        }
        const auto number = toInt16(token);
        if (!number)
            return std::nullopt;
        token.clear();
        if (ch == '-') {
            // A range whose end is never set keeps 0 and so yields nothing.
            ranges.push_back({*number, 0});
            rangeOpen = true;
        } else {
            if (rangeOpen) {
                ranges.back().end = *number;
                rangeOpen = false;
            }
            singles.push_back(*number);
        }
    }

    NumberList list;
    for (const auto &range : ranges) {
        if (range.start > range.end)
            continue;
        if (list.size() + static_cast<std::size_t>(range.end - range.start + 1) >
            maxNumberListLength)
            return std::nullopt;
        for (int n = range.start; n <= range.end; ++n)
            list.push_back(static_cast<std::int16_t>(n));
    }
    if (list.size() + singles.size() > maxNumberListLength)
        return std::nullopt;
    list.insert(list.end(), singles.begin(), singles.end());

    // Numbers below 1 address no node or member; 0 would be the heading row.
    if (std::any_of(list.begin(), list.end(), [](std::int16_t n) { return n < 1; }))
        return std::nullopt;
    return list;
}

}  // namespace

std::optional<NumberList> parseNumberList(std::string_view text, Messenger &messenger)
{
    auto list = expand(text);
    if (!list) {
        messenger.message("Text input error: the format is 1,2,4-7,59", MessageIcon::Information);
        return std::nullopt;
    }
    sortNumberList(*list);
    return list;
}

void sortNumberList(NumberList &list)
{
    std::sort(list.begin(), list.end());
}

std::int16_t listMaximum(const NumberList &list)
{
    if (list.empty())
        return 0;
    return *std::max_element(list.begin(), list.end());
}

}  // namespace kelvane
