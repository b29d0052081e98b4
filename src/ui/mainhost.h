#pragma once
// The TrussHost the detail dialogs use when they are opened from the truss
// display: the main window's model, arrays, joints grid and operations.
// Deletions go through the model editing with the main window's editing
// context; a deletion answered No draws the highlighted node or member in
// black again.

#include "ui/trusshost.h"

namespace kelvane {

class frmMain;

class MainHost : public TrussHost {
public:
    explicit MainHost(frmMain &main) : m_main(main) {}

    TrussModel &model() override;
    Messenger &messenger() override;
    const AnalysisArrays &analysisArrays() override;
    Grid &joints() override;

    void deleteNode(int node) override;
    void deleteMember(int member) override;
    void EndAnalysis(bool redraw) override;
    void gridsToModel() override;
    void drawAll(bool rescale) override;
    void runAnalysis() override;
    void statusChanged() override;

private:
    frmMain &m_main;
};

} // namespace kelvane
