#include "ui/mainhost.h"

#include "document/trussdocument.h"

namespace kelvane {

TrussModel &MainHost::model()
{
    return m_document.model();
}

Messenger &MainHost::messenger()
{
    return m_document.messenger();
}

const AnalysisArrays &MainHost::analysisArrays()
{
    return m_document.state().arrays;
}

Grid &MainHost::joints()
{
    return m_document.state().grJoints;
}

void MainHost::deleteNode(int node)
{
    m_document.deleteNode(node);
}

void MainHost::deleteMember(int member)
{
    m_document.deleteMember(member);
}

void MainHost::EndAnalysis(bool redraw)
{
    m_document.endAnalysis(redraw);
}

void MainHost::gridsToModel()
{
    m_document.gridsToModel();
}

void MainHost::drawAll(bool rescale)
{
    m_document.drawAll(rescale);
}

void MainHost::runAnalysis()
{
    m_document.runAnalysis();
}

void MainHost::statusChanged()
{
    m_document.showState();
}

void MainHost::setNodeLoad(int node, float fx, float fy)
{
    m_document.setNodeLoad(node, fx, fy);
}

std::uint64_t MainHost::modelRevision()
{
    return m_document.modelRevision();
}

}  // namespace kelvane
