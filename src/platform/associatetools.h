#pragma once
// What the file-type association needs from the desktop: where the program
// and the user's data folder are, and a way to run the update tools.

#include <string>
#include <vector>

#include "files/associate.h"

namespace kelvane {

// Starts program with its arguments, directly (no shell), once the event
// loop runs, and does not wait for it; its output and failure are ignored.
void runUpdateTool(const std::string &program, const std::vector<std::string> &arguments);

// The running executable, its folder, the user's data folder
// ($XDG_DATA_HOME, by default ~/.local/share), runUpdateTool, the mime
// package an installation puts beside the program and the file type's
// icon from the program's resources.
AssociationPlace desktopAssociationPlace();

}  // namespace kelvane
