// SPDX-License-Identifier: GPL-3.0-or-later
// The stiffness equations steps as the document's: they read its model and
// revision, update its status bar and start its analysis after a Solve.
#include "document/trussdocument.h"

namespace kelvane {

namespace {

class DocumentEquationsLink : public EquationsHost {
public:
    explicit DocumentEquationsLink(TrussDocument &document) : m_document(document) {}

    TrussModel &model() override { return m_document.model(); }
    Messenger &messenger() override { return m_document.messenger(); }
    std::uint64_t modelRevision() override { return m_document.modelRevision(); }
    void statusChanged() override { m_document.showState(); }
    void runAnalysis() override { m_document.analysis().runAnalysis(); }

private:
    TrussDocument &m_document;
};

}  // namespace

std::unique_ptr<EquationsHost> TrussDocument::equationsLink(TrussDocument &document)
{
    return std::make_unique<DocumentEquationsLink>(document);
}

void TrussDocument::resetEquations(int nodes)
{
    m_equationSteps.reset(nodes);
    m_view->resetEquations(nodes);
}

}  // namespace kelvane
