// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader that cuts an oversized settings file back to the
// entries Kelvane keeps, on any text and a filter chosen by the input. It
// ends; it keeps nothing when the filter keeps nothing; it asks the filter
// only about entries it met; every line it writes ends with a line break;
// and it never writes more than it read and two line breaks, since each line
// it keeps is a line of the input (a section line once, before the first
// entry kept under it).

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/settingsfile.h"
#include "fuzzsupport.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks which keys the filter keeps, by the key's length.
    const unsigned pick = data[0];
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);

    int asked = 0;
    const std::string none = keptSettingsText(text, [&](const std::string &, const std::string &) {
        ++asked;
        return false;
    });
    FUZZ_CHECK(none.empty());

    int kept = 0;
    const std::string some =
        keptSettingsText(text, [&](const std::string &section, const std::string &key) {
            const bool keep = ((pick >> ((key.size() + section.size()) % 8)) & 1u) != 0;
            kept += keep ? 1 : 0;
            return keep;
        });
    FUZZ_CHECK(some.empty() || some.back() == '\n');
    // Each kept line is a line of the input plus its line break; a last line
    // without one that ends in an unpaired backslash gets a blank line after
    // it as well, so that it does not swallow a line written after it.
    FUZZ_CHECK(some.size() <= text.size() + 2);
    FUZZ_CHECK(kept <= asked);
    FUZZ_CHECK((kept == 0) == some.empty());
    return 0;
}
