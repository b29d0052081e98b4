// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's load cases: the document as the host of the Load Cases
// and Combinations windows and the selectors, the Tools menu's items, the
// toolbar's and the board's selectors.
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "ui/caseselector.h"
#include "ui/controlboard.h"
#include "ui/frmmain.h"
#include "ui/loadcasewindows.h"

namespace kelvane {

namespace {

class DocumentCaseHost : public CaseHost {
public:
    explicit DocumentCaseHost(TrussDocument &document) : m_document(document) {}

    const ProjectData &project() override { return m_document.cases().project(); }
    Messenger &messenger() override { return m_document.messenger(); }
    CaseSelection selection() override { return m_document.cases().selection(); }
    void select(const CaseSelection &selection) override { m_document.cases().select(selection); }
    int shownCase() override { return m_document.cases().shownCase(); }
    void editCases(const std::string &step, const std::function<void(ProjectData &)> &edit) override
    {
        m_document.cases().edit(step, edit);
    }
    int duplicateLoadCase(int number) override { return m_document.cases().duplicate(number); }
    bool deleteLoadCase(int number) override { return m_document.cases().remove(number); }

private:
    TrussDocument &m_document;
};

}  // namespace

void frmMain::createLoadCaseParts()
{
    m_caseHost = std::make_unique<DocumentCaseHost>(m_document);
    m_caseWindows = new LoadCaseWindows(*m_caseHost, this);
    m_board->addCaseSelector(m_caseWindows->makeBoardSelector(m_board));
}

void frmMain::casesChanged()
{
    if (m_caseWindows)
        m_caseWindows->refresh();
}

}  // namespace kelvane
