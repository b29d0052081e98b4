// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the detail dialogs need from the rest of the program: the model, the
// main analysis arrays, the joints grid, the messenger and the document's
// operations. MainHost plugs in the document; tests hand in a fake one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/arrays.h"
#include "messages/messenger.h"
#include "model/grid.h"
#include "model/truss.h"
#include "model/units.h"

namespace kelvane {

class TrussHost {
public:
    virtual ~TrussHost() = default;

    virtual TrussModel &model() = 0;
    virtual Messenger &messenger() = 0;
    // The main analysis arrays; jointDisp (mm) is read while analysisDone is set.
    virtual const AnalysisArrays &analysisArrays() = 0;
    // GrJoints: row n holds node n, ForceX (kN) in column 3 and ForceY (kN) in column 4.
    virtual Grid &joints() = 0;

    // deleteNode / deleteMember of the model editing, which ask first.
    virtual void deleteNode(int node) = 0;
    virtual void deleteMember(int member) = 0;
    // The node details' Apply: node's load (kN) into the joints grid, the
    // model following, one redraw.
    virtual void setNodeLoad(int node, float fx, float fy) = 0;
    // stsBarUpdate, after an analysis run from a dialog changed the state.
    virtual void statusChanged() = 0;

    // Whose results are shown, for member n's details, when the model has
    // several load cases ("Results of Wind"; for the envelope the governing
    // combinations); empty for a model of one case.
    virtual std::string resultsOf(int member)
    {
        (void)member;
        return {};
    }

    // Who node (member) n is, and the number that identity has now (0 once
    // it is gone), so that a dialog follows its node or member while others
    // are deleted and renumbered. A host without deletions that renumber may
    // take the number itself.
    virtual std::uint32_t nodeIdentity(int node) { return static_cast<std::uint32_t>(node); }
    virtual std::uint32_t memberIdentity(int member) { return static_cast<std::uint32_t>(member); }
    virtual int nodeNumber(std::uint32_t identity) { return static_cast<int>(identity); }
    virtual int memberNumber(std::uint32_t identity) { return static_cast<int>(identity); }

    // What the support details and the load case's actions give joint (joint
    // true) or member n, one line each (model/actioncommands.h).
    virtual std::vector<std::string> detailLines(bool joint, int n)
    {
        (void)joint;
        (void)n;
        return {};
    }
    // One of the board's list commands for those joints or members, as an
    // edit of its own: empty when taken, else the message (not yet shown).
    virtual std::string applyActionCommand(bool joints, const std::vector<int> &numbers,
                                           const std::string &command)
    {
        (void)joints;
        (void)numbers;
        (void)command;
        return "Supports and actions cannot be changed here";
    }
    // The rolling direction (degrees from x) of joint n's inclined roller;
    // none for a joint without one.
    virtual std::optional<double> rollerAngle(int n)
    {
        (void)n;
        return {};
    }
    // The units the user reads and types in; the model's own by default.
    virtual Units units() { return {}; }
};

}  // namespace kelvane
