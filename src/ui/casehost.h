// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Load Cases and Combinations windows and the load-case selector
// need from the document: the project's cases and combinations, the one
// shown, and the edits, each one step to undo. The main window plugs in the
// document; tests hand in a fake one.

#include <functional>
#include <string>

#include "messages/messenger.h"
#include "model/loadcases.h"
#include "model/project.h"

namespace kelvane {

class CaseHost {
public:
    virtual ~CaseHost() = default;

    virtual const ProjectData &project() = 0;
    virtual Messenger &messenger() = 0;
    // The case, combination or envelope the grids, drawing and dialogs show.
    virtual CaseSelection selection() = 0;
    virtual void select(const CaseSelection &selection) = 0;
    // The load case in the grids and the drawing (the one last chosen).
    virtual int shownCase() = 0;
    // One step to undo named `step`: `edit` changes the names, kinds and
    // factors of the cases and combinations. No step when nothing changed.
    virtual void editCases(const std::string &step,
                           const std::function<void(ProjectData &)> &edit) = 0;
    // A copy of case `number`, its loads included; the copy's number.
    virtual int duplicateLoadCase(int number) = 0;
    // Case 1 stays; a shown case gives way to case 1 first.
    virtual bool deleteLoadCase(int number) = 0;
};

// "Permanent", ... as the windows show a kind.
std::string loadCaseKindTitle(LoadCaseKind kind);
std::string combinationKindTitle(CombinationKind kind);

}  // namespace kelvane
