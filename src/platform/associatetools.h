// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the file-type association needs from the desktop: where the program
// and the user's data folder are, and a way to run the update tools.

#include <string>
#include <vector>

#include "files/associate.h"

namespace kelvane {

// Starts program with its arguments, directly (no shell), once the event
// loop runs, and does not wait for it; its output and failure are ignored.
// A bare program name is found by toolPath in $PATH; a tool not found there
// is not run, like one that fails.
void runUpdateTool(const std::string &program, const std::vector<std::string> &arguments);

// The executable `name` in the folders of searchPath (":"-separated, as
// $PATH), first found first. Only absolute folders are searched: an empty
// entry or "." would mean the current folder, where anybody may have left a
// program of that name. Empty when there is none.
std::string toolPath(const std::string &name, const std::string &searchPath);

// The running executable, its folder, the user's data folder
// ($XDG_DATA_HOME, by default ~/.local/share), runUpdateTool, the mime
// package an installation puts beside the program and the file type's
// icon from the program's resources.
AssociationPlace desktopAssociationPlace();

}  // namespace kelvane
