#pragma once
// What the file-type association needs from the desktop: where the program
// and the user's data folder are, and a way to run the update tools.

#include <string>
#include <vector>

#include "files/associate.h"

namespace kelvane {

// Runs program with its arguments, directly (no shell), waiting at most a
// few seconds; its output and failure are ignored.
void runUpdateTool(const std::string &program, const std::vector<std::string> &arguments);

// The running executable, its folder, the user's data folder
// ($XDG_DATA_HOME, by default ~/.local/share) and runUpdateTool.
AssociationPlace desktopAssociationPlace();

}  // namespace kelvane
