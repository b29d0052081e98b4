#pragma once
// What the detail dialogs need from the rest of the program: the model, the
// main analysis arrays, the joints grid, the messenger and the document's
// operations. MainHost plugs in the document; tests hand in a fake one.

#include "analysis/arrays.h"
#include "model/grid.h"
#include "model/truss.h"
#include "platform/messenger.h"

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
};

}  // namespace kelvane
