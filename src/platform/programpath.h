// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The path of another of the project's programs, installed beside the
// running one (kelvane starts gantrix, gantrix starts kelvane), and the data
// folder that an installation puts beside the bin folder.

#include <QString>

namespace kelvane {

// `name` without extension; ".exe" is added on Windows.
QString programBeside(const QString &name);

// `<prefix>/share/<sub>` for a program in `<prefix>/bin`, found from the
// running executable, so an installation under any prefix finds its own
// files. A program run from the build folder gets `build/share/<sub>`, which
// the build does not fill.
QString programDataFolder(const QString &sub);

}  // namespace kelvane
