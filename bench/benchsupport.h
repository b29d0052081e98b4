// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces the benchmarks share: a messenger that only counts, a timer for one
// call, and the member list of the Pratt-like girder the display and the
// document are timed on.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "messages/headlessmessenger.h"

namespace kelvane::bench {

// Shows nothing; counts the messages and keeps the first, so that a bench can
// tell when its model went wrong.
class SilentMessenger : public HeadlessMessenger {
public:
    int messages = 0;
    std::string first;
    void message(const std::string &text, MessageIcon, const std::string &) override
    {
        if (messages++ == 0)
            first = text;
    }
};

// The time one call of f takes, in milliseconds.
template <typename F> double millis(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The members of a girder whose bottom chord is nodes 1..bottom and whose top
// chord is nodes bottom + 1..bottom + top: both chords, then the two diagonals
// from each top joint to the bottom joints on either side (one, for a top
// joint beyond the last bottom joint).
inline std::vector<std::pair<int, int>> girderMembers(int bottom, int top)
{
    std::vector<std::pair<int, int>> members;
    for (int k = 1; k < bottom; ++k)
        members.emplace_back(k, k + 1);
    for (int k = 1; k < top; ++k)
        members.emplace_back(bottom + k, bottom + k + 1);
    for (int k = 1; k <= top; ++k) {
        members.emplace_back(k, bottom + k);
        if (k < bottom)
            members.emplace_back(bottom + k, k + 1);
    }
    return members;
}

}  // namespace kelvane::bench
