// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Open Example: the models that come with Kelvane, each with a line on
// what it shows, opened like any other model file (with the question to save
// changes first). They are read from the installation's examples folder,
// which the build fills beside its programs too.

#include <functional>
#include <string>
#include <vector>

#include <QString>

class QMenu;

namespace kelvane {

struct BundledExample {
    const char *file;   // in the examples folder
    const char *title;  // the menu item
    const char *line;   // what it shows, after the title
};

const std::vector<BundledExample> &bundledExamples();

// The folder the bundled examples are read from.
QString examplesFolder();

// Adds the Open Example submenu ("mnuOpenExample") to `file`, one item
// ("mnuExample1", ...) per bundled example; an item calls `open` with the
// example's path.
void addExamplesMenu(QMenu *file, const std::function<void(const std::string &path)> &open);

}  // namespace kelvane
