// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The File menu's drawing and table exchange: Import DXF, Import Tables and
// Export DXF. The imports show their dialog and hand the model it gives to
// the document as one edit; the export writes the model, and the results
// when they are shown, as a DXF drawing.

#include <QAction>
#include <QMenu>
#include <functional>
#include <string>

#include "analysis/arrays.h"
#include "model/truss.h"

namespace kelvane {

class Messenger;

struct ExchangeSources {
    Messenger &messenger;
    QWidget *parent = nullptr;
    // The model as the grids hold it (the imports add to it, the export
    // writes it).
    std::function<TrussModel()> openModel;
    // The results shown, for the export: nullptr when there are none.
    std::function<const AnalysisArrays *()> results;
    std::function<double()> deflectionScale;  // mm drawn per mm
    std::function<std::string()> folder;      // where the dialogs open; empty: their own
    // True when the project holds what names joints and members by number
    // besides the grids (other load cases, combinations, inclined supports,
    // springs, settlements, member loads): an import is then only added,
    // never replaces the model.
    std::function<bool()> otherCases;
    // Takes an imported model as one edit, named for the undo list.
    std::function<void(const TrussModel &, const std::string &)> takeModel;
};

// The imports go before importBefore, the export before exportBefore.
void installExchangeActions(QMenu *fileMenu, QAction *importBefore, QAction *exportBefore,
                            ExchangeSources sources);

// The commands, for the menu and for tests.
void importDxfCommand(ExchangeSources &sources);
void importTablesCommand(ExchangeSources &sources);
void exportDxfCommand(ExchangeSources &sources);

}  // namespace kelvane
