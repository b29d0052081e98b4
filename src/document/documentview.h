// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the document tells the windows: the display was redrawn, texts and
// boxes that show its state changed, the caption, and the few things only
// the windows can do (commit an open cell editor, show a grid, add a file to
// the recent-files menu). Every call only shows what the document holds;
// none of them may call back into a command.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

struct DisplayState;
struct Options;
struct ViewSwitches;
class Units;

class DocumentView {
public:
    virtual ~DocumentView() = default;

    // The display surface was drawn again (or cleared): repaint it.
    virtual void displayChanged() {}
    // Status bar panel 1..4 (1 coordinates, 2 mode, 3 analysis state).
    virtual void statusText(int panel, const std::string &text)
    {
        (void)panel;
        (void)text;
    }
    // The two scale labels ("10 kN/m", "100 mm/mm").
    virtual void scaleLabels(const std::string &loads, const std::string &deflection)
    {
        (void)loads;
        (void)deflection;
    }
    // The result boxes and view boxes show the display state; the windows
    // set them with their signals blocked.
    virtual void resultBoxes(const DisplayState &display) { (void)display; }
    virtual void viewBoxes(const ViewSwitches &switches) { (void)switches; }
    // The deflection scale's up-down shows the document's value.
    virtual void deflectionUpDown(int value) { (void)value; }
    // The warnings and notes of the last Run Analysis that did not stop it,
    // in the order raised, for a message bar that blocks nothing; empty
    // clears the bar (a new run, or the results ended).
    virtual void analysisNotes(const std::vector<std::string> &notes) { (void)notes; }
    // The main window's caption.
    virtual void caption(const std::string &text) { (void)text; }
    // The maximum number of nodes or members in force changed (a file was
    // read): the options window, the live store of the options, shows it.
    virtual void capacityShown(std::int16_t maxNodesOrMembers) { (void)maxNodesOrMembers; }

    // An open cell editor's text into its grid before a command reads the
    // grids; discardEdit drops it (the grids are being rebuilt).
    virtual void commitEdit() {}
    virtual void discardEdit() {}
    // Shows grid k (0 joints, 1 members, 2 joint results, 3 member results).
    virtual void showGrid(int k) { (void)k; }
    // The model was replaced: the stiffness equations steps started again
    // from "Show Force" for `nodes` nodes, shown from their start.
    virtual void resetEquations(int nodes) { (void)nodes; }
    // The options and the capacity as the options window holds them (its
    // fields are their live store); start-up and New read them.
    virtual void readOptions(Options &options, std::int16_t &maxNodesOrMembers)
    {
        (void)options;
        (void)maxNodesOrMembers;
    }
    // The control board's Member Data E (kN/mm2) and A (mm2) texts, which a
    // member drawn with the mouse takes when they are valid numbers.
    virtual void memberDataFields(std::string &e, std::string &a)
    {
        (void)e;
        (void)a;
    }
    // The units the user reads and types in changed (Options, or a project
    // with a choice of its own was opened): every view shows them.
    virtual void unitsShown(const Units &units) { (void)units; }
    // The data grids changed (the document's revision went up): the
    // stiffness equations steps may have been taken back.
    virtual void modelEdited() {}

    // The model now has (or no longer has) unsaved changes.
    virtual void modifiedChanged(bool modified) { (void)modified; }
    // The steps Undo and Redo would take ("Delete Node 7"); empty for none.
    virtual void undoStepsChanged(const std::string &undo, const std::string &redo)
    {
        (void)undo;
        (void)redo;
    }
    // Undo or Redo put back an earlier model: windows showing parts of it
    // (the detail dialogs) read it again.
    virtual void modelRestored() {}
    // A command has ended (or the tables have followed edits of the grids):
    // windows that show one node or member and its results read them again.
    virtual void modelShown() {}
    // The load cases, the combinations or the case shown changed (an edit,
    // Undo, Redo, New, Open or the selector): the windows that list them
    // show them again.
    virtual void casesChanged() {}
    // Writes the display's image as a bitmap: empty on success, else the
    // description of the failure.
    virtual std::string savePicture(const std::string &path)
    {
        (void)path;
        return "There is no display to save";
    }
    // The data grids were edited outside a command: the view calls
    // TrussDocument::followGridEdits once the events now pending have run,
    // so that many edits (a paste, a burst of typing) draw once.
    virtual void followGridEditsLater() {}
};

}  // namespace kelvane
