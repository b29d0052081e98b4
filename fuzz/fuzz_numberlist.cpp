// SPDX-License-Identifier: GPL-3.0-or-later
// Number lists ("1,2,4-7,59"): a list comes out sorted, every number at
// least 1 and no longer than the limit, with no message; a refused text gives
// exactly one message.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzzsupport.h"
#include "model/numberlist.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    fuzz::RecordingMessenger messenger;
    const auto list = parseNumberList(text, messenger);
    if (list) {
        FUZZ_CHECK(messenger.texts.empty());
        FUZZ_CHECK(std::is_sorted(list->begin(), list->end()));
        FUZZ_CHECK(list->size() <= maxNumberListLength);
        FUZZ_CHECK(list->empty() || list->front() >= 1);
        FUZZ_CHECK(listMaximum(*list) == (list->empty() ? 0 : list->back()));
    } else {
        FUZZ_CHECK(messenger.texts.size() == 1);
    }
    return 0;
}
