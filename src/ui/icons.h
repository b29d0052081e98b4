// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar's pictures, drawn in code so the icons stay sharp at any device
// pixel ratio, and the window icon: the program's SVG icon.

#include <QIcon>

namespace kelvane {

enum class ToolIcon {
    New,
    Open,
    Save,
    Gantrix,
    Analyse,
    SavePicture,
    Options,
    About,
    Undo,
    Redo,
    Program
};

QIcon toolIcon(ToolIcon which);

}  // namespace kelvane
