// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a check that stops the run with a message
// whatever the build type, a bitwise comparison of models (a NaN equals
// itself, payload and all) and a messenger that records what it is told.

#include <string>
#include <vector>

#include "messages/headlessmessenger.h"
#include "model/truss.h"

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? void(0) : ::kelvane::fuzz::fail(#condition, __FILE__, __LINE__))

namespace kelvane::fuzz {

[[noreturn]] void fail(const char *condition, const char *file, int line);

bool sameBits(float a, float b);
bool sameTable(const FloatTable &a, const FloatTable &b);
bool sameModel(const TrussModel &a, const TrussModel &b);

// A model that no input produces by chance, to see whether a failed read
// touched it.
TrussModel sentinelModel();

// Records the messages; its clipboard holds what it is given.
class RecordingMessenger : public HeadlessMessenger {
public:
    void message(const std::string &text, MessageIcon icon, const std::string &title) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string &text) override;

    std::vector<std::string> texts;
    std::string clipboard;
};

}  // namespace kelvane::fuzz
