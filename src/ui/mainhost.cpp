#include "ui/mainhost.h"

#include "display/drawing.h"
#include "model/editing.h"
#include "ui/frmgraph.h"
#include "ui/frmmain.h"

namespace kelvane {

TrussModel &MainHost::model()
{
    return m_main.state().model;
}

Messenger &MainHost::messenger()
{
    return m_main.state().messenger;
}

const AnalysisArrays &MainHost::analysisArrays()
{
    return m_main.state().arrays;
}

Grid &MainHost::joints()
{
    return m_main.state().grJoints;
}

namespace {

// The main window's editing context, with the search highlight taken back
// when a deletion is refused.
EditContext deletionContext(frmMain &main)
{
    EditContext context = main.editContext();
    ProgramState &state = main.state();
    auto repaint = [&main] {
        if (main.graph())
            main.graph()->update();
    };
    context.hooks.drawNodeNormal = [&state, repaint](int n) {
        if (state.displaySurface)
            drawNode(state.model, *state.displaySurface, n, colours::black);
        repaint();
    };
    context.hooks.drawMemberNormal = [&state, repaint](int m) {
        if (state.displaySurface)
            drawMember(state.model, *state.displaySurface, m, colours::black);
        repaint();
    };
    return context;
}

} // namespace

void MainHost::deleteNode(int node)
{
    EditContext context = deletionContext(m_main);
    kelvane::deleteNode(context, node);
}

void MainHost::deleteMember(int member)
{
    EditContext context = deletionContext(m_main);
    kelvane::deleteMember(context, member);
}

void MainHost::EndAnalysis(bool redraw)
{
    m_main.EndAnalysis(redraw);
}

void MainHost::gridsToModel()
{
    m_main.gridsToModel();
}

void MainHost::drawAll(bool rescale)
{
    m_main.drawAll(rescale);
}

void MainHost::runAnalysis()
{
    m_main.runAnalysis();
}

void MainHost::statusChanged()
{
    m_main.stsBarUpdate();
}

} // namespace kelvane
