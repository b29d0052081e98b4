// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A field of the project file this program does not know, kept as the JSON
// text it was read as beside the object it was found in, and written back
// unchanged, so opening and saving a newer file loses nothing.

#include <string>
#include <vector>

namespace kelvane {

// Its name and its value as compact JSON text.
struct UnknownField {
    std::string name;
    std::string json;
    bool operator==(const UnknownField &other) const = default;
};
using UnknownFields = std::vector<UnknownField>;

}  // namespace kelvane
