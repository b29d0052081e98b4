// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzsupport.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kelvane::fuzz {

void fail(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameTable(const FloatTable &a, const FloatTable &b)
{
    if (a.lastRow() != b.lastRow() || a.columnCount() != b.columnCount())
        return false;
    for (int r = 0; r <= a.lastRow(); ++r)
        for (int c = 0; c < a.columnCount(); ++c)
            if (!sameBits(a(r, c), b(r, c)))
                return false;
    return true;
}

bool sameModel(const TrussModel &a, const TrussModel &b)
{
    return a.nodeCount == b.nodeCount && a.memberCount == b.memberCount &&
           a.maxNodesOrMembers == b.maxNodesOrMembers && a.analysisDone == b.analysisDone &&
           sameTable(a.nodes, b.nodes) && sameTable(a.members, b.members);
}

TrussModel sentinelModel()
{
    TrussModel model;
    model.maxNodesOrMembers = 77;
    model.nodeCount = 2;
    model.memberCount = 1;
    model.analysisDone = true;
    model.resetTables();
    model.nodes(1, NODE_X) = 1.25f;
    model.nodes(2, NODE_Y) = -3.5f;
    model.members(1, MEMBER_NODE_I) = 1.0f;
    model.members(1, MEMBER_NODE_J) = 2.0f;
    model.members(1, MEMBER_E) = 200.0f;
    return model;
}

void RecordingMessenger::message(const std::string &text, MessageIcon, const std::string &)
{
    texts.push_back(text);
}

std::string RecordingMessenger::clipboardText()
{
    return clipboard;
}

void RecordingMessenger::setClipboardText(const std::string &text)
{
    clipboard = text;
}

}  // namespace kelvane::fuzz
