#pragma once
// What the detail dialogs need from the rest of the program: the model, the
// main analysis arrays, the joints grid, the messenger and the document's
// operations; being an EquationsHost, the same object can carry equation
// steps in tests. MainHost plugs in the document; tests hand in a fake one.

#include <cstdint>

#include "analysis/arrays.h"
#include "document/equationsteps.h"
#include "model/grid.h"
#include "model/numbertext.h"
#include "model/truss.h"
#include "platform/messenger.h"

namespace kelvane {

class TrussHost : public EquationsHost {
public:
    virtual ~TrussHost() = default;

    TrussModel &model() override = 0;
    Messenger &messenger() override = 0;
    // The main analysis arrays; jointDisp (mm) is read while analysisDone is set.
    virtual const AnalysisArrays &analysisArrays() = 0;
    // GrJoints: row n holds node n, ForceX (kN) in column 3 and ForceY (kN) in column 4.
    virtual Grid &joints() = 0;

    // deleteNode / deleteMember of the model editing, which ask first.
    virtual void deleteNode(int node) = 0;
    virtual void deleteMember(int member) = 0;
    virtual void EndAnalysis(bool redraw) = 0;
    virtual void gridsToModel() = 0;
    virtual void drawAll(bool rescale) = 0;
    void runAnalysis() override = 0;
    // The node details' Apply: node's load (kN) into the joints grid, the
    // model following, one redraw.
    virtual void setNodeLoad(int node, float fx, float fy);
    // Raised by every change of the model; a window showing steps of one
    // model compares it to know that its steps are out of date.
    std::uint64_t modelRevision() override { return 0; }
};

inline void TrussHost::setNodeLoad(int node, float fx, float fy)
{
    Grid &grid = joints();
    grid.setText(node, NODE_FX, floatText(fx));
    grid.setText(node, NODE_FY, floatText(fy));
    EndAnalysis(false);
    gridsToModel();
    drawAll(false);
}

}  // namespace kelvane
