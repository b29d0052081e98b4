#pragma once
// The toolbar's pictures and the window icon, drawn in code so the program
// ships no image files and the icons stay sharp at any device pixel ratio.

#include <QIcon>

namespace kelvane {

enum class ToolIcon { New, Open, Save, Gantrix, Analyse, SavePicture, Options, About, Undo, Redo, Program };

QIcon toolIcon(ToolIcon which);

} // namespace kelvane
