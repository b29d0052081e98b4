// SPDX-License-Identifier: GPL-3.0-or-later
// The document's memory of changes: undo steps, the modified state, the
// question before unsaved changes are lost, and the recovery copy.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

#include "document/documentcommand.h"
#include "document/trussdocument.h"
#include "model/editing.h"

namespace kelvane {

namespace {

constexpr const char *unnamedStep = "Edit";

}  // namespace

TrussDocument::EditStep::EditStep(TrussDocument &document, const std::string &name)
    : m_document(document)
{
    m_document.beginStep(name, true);
}

TrussDocument::EditStep::~EditStep()
{
    m_document.endStep();
}

void TrussDocument::beginStep(const std::string &name, bool commitEditor)
{
    if (m_stepDepth == 0) {
        // Text typed into an open cell editor is an action of its own.
        if (commitEditor)
            commitOpenEdit();
        refreshBaseline();
        m_stepChanged = false;
        m_stepName.clear();
        m_stepNameDepth = 0;
    }
    ++m_stepDepth;
    if (m_stepName.empty() && !name.empty()) {
        m_stepName = name;
        m_stepNameDepth = m_stepDepth;
    }
}

void TrussDocument::endStep()
{
    if (m_stepDepth <= 0)
        return;
    if (--m_stepDepth > 0)
        return;
    if (m_stepChanged)
        commitStep(m_stepName);
    else
        refreshBaseline();
    m_stepChanged = false;
}

void TrussDocument::renameStep(const std::string &name)
{
    if (m_stepDepth > 0 && m_stepDepth == m_stepNameDepth)
        m_stepName = name;
}

void TrussDocument::commitOpenEdit()
{
    beginStep("", false);
    m_view->commitEdit();
    endStep();
}

void TrussDocument::noteGridChange(const Grid &grid)
{
    if (&grid == &m_state.grJoints)
        m_jointsDirty = true;
    else if (&grid == &m_state.grMembers)
        m_membersDirty = true;
}

// A change of the data grids by the user (quiet rebuilds are not).
void TrussDocument::recordChange()
{
    if (m_stepDepth > 0) {
        m_stepChanged = true;
        return;
    }
    // Outside any action: a step of its own. The tables have not changed with
    // the grid, so the present state takes the tables as they are now.
    ModelSnapshot present = m_history.current();
    present.tables = tablesImage(m_state.model, present.tables);
    m_history.replaceCurrent(std::move(present));
    commitStep(unnamedStep);
}

ModelSnapshot TrussDocument::snapshotNow(const ModelSnapshot *previous)
{
    followRows();
    ModelSnapshot state = takeSnapshot(m_state.grJoints, m_state.grMembers, m_state.model, previous,
                                       previous && !m_jointsDirty, previous && !m_membersDirty);
    state.ids = m_ids;
    const ProjectDetails &details = m_state.project.details;
    state.details = previous && previous->details && *previous->details == details
                        ? previous->details
                        : std::make_shared<const ProjectDetails>(details);
    state.units = m_state.project.units;
    state.cases = m_cases.image(previous ? previous->cases : nullptr);
    SupportsImage supports{m_state.project.supports, m_state.project.caseActions};
    state.supports = previous && previous->supports && *previous->supports == supports
                         ? previous->supports
                         : std::make_shared<const SupportsImage>(std::move(supports));
    return state;
}

void TrussDocument::commitStep(const std::string &name)
{
    ModelSnapshot after = snapshotNow(&m_history.current());
    m_jointsDirty = false;
    m_membersDirty = false;
    if (after.sameContent(m_history.current())) {
        m_history.replaceCurrent(std::move(after));
        return;
    }
    m_history.push(name.empty() ? unnamedStep : name, std::move(after));
    editStateChanged();
}

// The present state as it is now: the cursor where the user left it, the
// tables as the last rebuild made them. No step.
void TrussDocument::refreshBaseline()
{
    m_history.replaceCurrent(snapshotNow(&m_history.current()));
    m_jointsDirty = false;
    m_membersDirty = false;
}

void TrussDocument::resetHistory(bool saved)
{
    m_stepDepth = 0;
    m_stepChanged = false;
    // Another model: nothing shown of the one before is in it.
    renewIdentities();
    m_cases.reset();
    m_history.reset(snapshotNow(nullptr), saved);
    m_jointsDirty = false;
    m_membersDirty = false;
    editStateChanged();
}

void TrussDocument::editStateChanged()
{
    const bool modified = m_history.modified();
    if (modified != m_shownModified) {
        m_shownModified = modified;
        m_view->modifiedChanged(modified);
    }
    m_view->undoStepsChanged(undoName(), redoName());
    m_recovery.modelChanged(modified);
}

void TrussDocument::setProjectDetails(const ProjectDetails &details)
{
    if (details == m_state.project.details)
        return;
    EditStep step(*this, "Project Properties");
    m_state.project.details = details;
    m_stepChanged = true;
}

void TrussDocument::setProjectUnits(const Units &units)
{
    if (m_state.project.units == units)
        return;
    EditStep step(*this, "Units");
    m_state.project.units = units;
    m_stepChanged = true;
}

void TrussDocument::undo()
{
    stepHistory(true);
}

void TrussDocument::redo()
{
    stepHistory(false);
}

void TrussDocument::stepHistory(bool back)
{
    Command command(*this);
    commitOpenEdit();
    if (!(back ? m_history.canUndo() : m_history.canRedo()))
        return;
    refreshBaseline();
    restoreSnapshot(back ? m_history.undo() : m_history.redo());
}

void TrussDocument::restoreSnapshot(const ModelSnapshot &state)
{
    m_view->discardEdit();
    {
        QuietGrids quiet(m_quietGrids);  // the document's own rebuild, no edit
        restoreGrid(state.joints, m_state.grJoints);
        restoreGrid(state.members, m_state.grMembers);
        if (state.tables)
            restoreTables(*state.tables, m_state.model);
        if (state.ids)
            m_ids = state.ids;
        if (state.details)
            m_state.project.details = *state.details;
        m_state.project.units = state.units;
        if (state.cases)
            m_cases.restore(*state.cases);
        if (state.supports) {
            m_state.project.supports = state.supports->supports;
            m_state.project.caseActions = state.supports->caseActions;
        }
    }
    // Tables taken while typed cells were not yet rebuilt into them would
    // show another model than the grids: they follow the grids then, as a
    // Refresh makes them. Tables in step with the grids stay bit for bit.
    if (!tablesFollowGrids())
        kelvane::gridsToModel(m_state.grJoints, m_state.grMembers, m_state.model);
    refreshBaseline();
    ++m_revision;
    // The equations steps were taken on the model before; like after any
    // edit they start again, for the node count now shown.
    m_analysis.hideMechanism();
    m_equationSteps.modelChanged();
    const int nodes = std::max<int>(m_state.model.nodeCount, 0);
    if (m_equationSteps.waitingForShowForce() && m_equationSteps.dofCount() != 2 * nodes)
        resetEquations(nodes);
    m_view->modelEdited();
    // The results no longer describe the model.
    if (m_state.model.analysisDone)
        m_analysis.endAnalysis(false);
    m_options.showUnits();
    drawAll(false);
    m_view->modelRestored();
    editStateChanged();
}

bool TrussDocument::tablesFollowGrids() const
{
    const TrussModel &model = m_state.model;
    const TrussModel shown = modelAsShown();
    if (shown.nodeCount != model.nodeCount || shown.memberCount != model.memberCount)
        return false;
    const auto same = [](const FloatTable &a, const FloatTable &b, int rows) {
        if (a.lastRow() < rows || b.lastRow() < rows)
            return false;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 5; ++c)
                if (std::bit_cast<std::uint32_t>(a(r, c)) != std::bit_cast<std::uint32_t>(b(r, c)))
                    return false;
        return true;
    };
    return same(shown.nodes, model.nodes, model.nodeCount) &&
           same(shown.members, model.members, model.memberCount);
}

TrussModel TrussDocument::modelAsShown() const
{
    TrussModel model = m_state.model;
    kelvane::gridsToModel(m_state.grJoints, m_state.grMembers, model);
    return model;
}

// --- row identities ---------------------------------------------------------

const RowIdentities &TrussDocument::followRows()
{
    const auto rows = [](const Grid &grid) { return static_cast<std::size_t>(grid.rows()); };
    const std::size_t nodeRows = rows(m_state.grJoints);
    const std::size_t memberRows = rows(m_state.grMembers);
    if (m_ids->nodes.size() == nodeRows && m_ids->members.size() == memberRows)
        return *m_ids;
    auto ids = std::make_shared<RowIdentities>(*m_ids);
    for (auto [list, size] : {std::pair{&ids->nodes, nodeRows}, {&ids->members, memberRows}}) {
        const std::size_t had = list->size();
        list->resize(size);
        for (std::size_t r = had; r < size; ++r)
            (*list)[r] = r == 0 ? 0 : m_nextIdentity++;
    }
    m_ids = std::move(ids);
    return *m_ids;
}

void TrussDocument::renewIdentities()
{
    m_ids = std::make_shared<RowIdentities>();
    followRows();
}

void TrussDocument::rowsDeleted(const Grid &grid, const std::vector<int> &rows)
{
    const bool joints = &grid == &m_state.grJoints;
    if (!joints && &grid != &m_state.grMembers)
        return;
    m_cases.rowsDeleted(joints, rows);
    auto ids = std::make_shared<RowIdentities>(*m_ids);
    std::vector<std::uint32_t> &list = joints ? ids->nodes : ids->members;
    std::vector<bool> gone(list.size(), false);
    for (const int r : rows)
        if (r >= 1 && static_cast<std::size_t>(r) < list.size())
            gone[static_cast<std::size_t>(r)] = true;
    std::vector<std::uint32_t> kept;
    kept.reserve(list.size());
    for (std::size_t r = 0; r < list.size(); ++r)
        if (!gone[r])
            kept.push_back(list[r]);
    list = std::move(kept);
    m_ids = std::move(ids);
}

namespace {

std::uint32_t identityOf(const std::vector<std::uint32_t> &list, int number, int count)
{
    if (number < 1 || number > count || static_cast<std::size_t>(number) >= list.size())
        return 0;
    return list[static_cast<std::size_t>(number)];
}

int numberOf(const std::vector<std::uint32_t> &list, std::uint32_t identity, int count)
{
    if (identity == 0)
        return 0;
    const auto found = std::find(list.begin(), list.end(), identity);
    const auto number = static_cast<int>(found - list.begin());
    return found == list.end() || number > count ? 0 : number;
}

}  // namespace

std::uint32_t TrussDocument::nodeIdentity(int node)
{
    return identityOf(followRows().nodes, node, m_state.model.nodeCount);
}

std::uint32_t TrussDocument::memberIdentity(int member)
{
    return identityOf(followRows().members, member, m_state.model.memberCount);
}

int TrussDocument::nodeNumber(std::uint32_t identity)
{
    return numberOf(followRows().nodes, identity, m_state.model.nodeCount);
}

int TrussDocument::memberNumber(std::uint32_t identity)
{
    return numberOf(followRows().members, identity, m_state.model.memberCount);
}

// --- the question before unsaved changes are lost ---------------------------

bool TrussDocument::askToSave()
{
    commitOpenEdit();
    if (!modified())
        return true;
    const std::string name = fileNamePart(m_state.currentFileName);
    const bool isNew = !hasOwnFile();
    const std::string text =
        !m_recovery.restoredWhen().empty()
            ? "The model restored from " + m_recovery.restoredWhen() +
                  " has changes that have not been saved.\nDo you want to save it?"
        : isNew ? "The new model has changes that have not been saved.\n"
                  "Do you want to save it?"
                : "The model " + name +
                      " has changes that have not been saved.\n"
                      "Do you want to save them?";
    switch (m_state.messenger.askSaveChanges(text)) {
    case SaveAnswer::Save:
        // A new model gets a name of the user's choosing.
        return saveModel(true);
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

}  // namespace kelvane
