// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design library as shipped in the source tree, read once per test run.

#include <cstdlib>
#include <string>

#include "design/library.h"

namespace kelvane::design::test {

inline const DesignLibrary &shippedLibrary()
{
    static const DesignLibrary library = [] {
        const char *top = std::getenv("KELVANE_SOURCE_DIR");
        return DesignLibrary::load(std::string(top ? top : ".") + "/share/kelvane/design");
    }();
    return library;
}

}  // namespace kelvane::design::test
