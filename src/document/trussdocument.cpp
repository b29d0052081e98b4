// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/trussdocument.h"
#include "document/documentcommand.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "analysis/calcs.h"
#include "analysis/resultgrids.h"
#include "display/drawhelpers.h"
#include "display/drawing.h"
#include "display/mechanism.h"
#include "display/mousemodes.h"
#include "display/resultscales.h"
#include "display/view.h"
#include "document/analysisnotes.h"
#include "model/editing.h"
#include "model/gridops.h"
#include "model/numbertext.h"

namespace kelvane {

TrussDocument::TrussDocument(Messenger &messenger, DocumentView *view)
    : m_view(view ? view : &m_noView), m_state(messenger), m_equationsLink(equationsLink(*this)),
      m_equationSteps(*m_equationsLink)
{
    m_state.grJoints.addObserver(this);
    m_state.grMembers.addObserver(this);
}

TrussDocument::~TrussDocument()
{
    m_state.grJoints.removeObserver(this);
    m_state.grMembers.removeObserver(this);
    endProgram();
}

void TrussDocument::setDataFolder(const std::string &folder)
{
    m_dataFolder = folder;
    m_recovery.setFolder(folder);
}

void TrussDocument::endProgram()
{
    m_animation.halt();
    m_recovery.end();
}

// --- grids -------------------------------------------------------------

void TrussDocument::gridReshaped(const Grid &grid)
{
    noteGridChange(grid);
    dataGridChanged();
}

void TrussDocument::cellsChanged(const Grid &grid, int, int, int, int)
{
    noteGridChange(grid);
    dataGridChanged();
}

void TrussDocument::dataGridChanged()
{
    if (m_quietGrids > 0)
        return;
    ++m_revision;
    // A mechanism found for the model before this edit no longer describes it.
    m_analysis.hideMechanism();
    m_equationSteps.modelChanged();
    m_view->modelEdited();
    // Inside a command the command draws; an edit of its own (typing, paste)
    // is followed once the events pending have run, so that a paste of many
    // cells draws once.
    const bool followLater = m_commandDepth == 0;
    // The results no longer describe the model in the grids.
    if (m_state.model.analysisDone)
        m_analysis.endAnalysis(!followLater);
    if (followLater && !m_followPending) {
        m_followPending = true;
        m_view->followGridEditsLater();
    }
    recordChange();
}

void TrussDocument::followGridEdits()
{
    if (!m_followPending)
        return;
    m_followPending = false;
    Command command(*this);
    // An open cell editor stays open: what it holds is followed once it is
    // committed.
    if (!m_state.model.analysisDone)
        kelvane::gridsToModel(m_state.grJoints, m_state.grMembers, m_state.model);
    // Steps taken back by the edit wait for "Show Force" on the grown or
    // shrunk model: its degrees of freedom are shown.
    const int nodes = std::max<int>(m_state.model.nodeCount, 0);
    if (m_equationSteps.waitingForShowForce() && m_equationSteps.dofCount() != 2 * nodes)
        resetEquations(nodes);
    drawAll(false);
}

void TrussDocument::initGrids()
{
    QuietGrids quiet(m_quietGrids);
    // The grids are rebuilt wholesale: an open editor has nothing to go into.
    m_view->discardEdit();
    kelvane::initGrids(m_state.grJoints, m_state.grMembers, m_state.jResGr, m_state.mResGr,
                       m_state.model.maxNodesOrMembers);
    m_gridsCapacity = m_state.model.maxNodesOrMembers;
    m_view->showGrid(0);
}

void TrussDocument::gridsToModel()
{
    m_view->commitEdit();
    kelvane::gridsToModel(m_state.grJoints, m_state.grMembers, m_state.model, m_state.messenger);
    // The tables hold every edit now; the command reading them draws.
    m_followPending = false;
}

void TrussDocument::rebuildGrids()
{
    Command command(*this);
    // Whatever was typed goes into the tables first; a shown analysis keeps
    // its tables (the grids match them) and its results grids.
    if (!m_state.model.analysisDone)
        gridsToModel();
    else
        m_view->commitEdit();
    initGrids();
    {
        QuietGrids quiet(m_quietGrids);
        modelToGrids(m_state.model, m_state.grJoints, m_state.grMembers);
        // The rows of the new capacity stay there to type into.
        const int rows = std::max<int>(m_state.model.maxNodesOrMembers, 1) + 1;
        for (Grid *grid : {&m_state.grJoints, &m_state.grMembers}) {
            grid->beginBatch();
            for (int r = grid->rows(); r < rows; ++r)
                appendGridRow(*grid);
            grid->endBatch();
        }
    }
    if (m_state.model.analysisDone)
        m_analysis.resultGrids();
    // A new capacity is no change of the model.
    refreshBaseline();
    drawAll(false);
}

void TrussDocument::startUp()
{
    Command command(*this);
    TrussModel &model = m_state.model;
    resetShownResults();
    m_state.display.keepView = false;
    model.nodeCount = 0;
    model.memberCount = 0;
    model.resetTables();
    m_view->readOptions(m_state.options, model.maxNodesOrMembers);
    initGrids();
    resetEquations(model.maxNodesOrMembers);
    m_options.showUnits();
    showState();
    resetHistory(true);
}

// No results shown: no analysis and no mechanism, the result layers off, the
// scales and their labels as at start-up.
void TrussDocument::resetShownResults()
{
    m_state.model.analysisDone = false;
    m_analysis.hideMechanism();
    m_state.display.showDeflected = false;
    m_state.display.showForces = false;
    m_state.display.showReactions = false;
    m_state.display.deflectionScale = defaultDeflectionScale;
    m_state.display.loadsScale = defaultLoadsScale;
    m_animation.resetLabels();
}

void TrussDocument::statusUpdate()
{
    m_view->statusText(analysisPanel, analysisStateText(m_state.model.analysisDone));
}

void TrussDocument::showState()
{
    statusUpdate();
    m_view->resultBoxes(m_state.display);
    m_view->viewBoxes(m_state.switches);
    m_animation.showScaleLabels();
}

// --- display -----------------------------------------------------------

void TrussDocument::drawAll(bool rescale)
{
    m_redrawPending = true;
    m_rescalePending = m_rescalePending || rescale;
    if (m_commandDepth == 0)
        flushRedraw();
}

void TrussDocument::flushRedraw()
{
    // A redraw whose deflected shape fails ends the analysis, which asks for
    // one more redraw without the layers; that one runs after this one.
    if (m_drawing)
        return;
    for (int pass = 0; pass < 2 && m_redrawPending; ++pass) {
        const bool rescale = m_rescalePending;
        m_redrawPending = false;
        m_rescalePending = false;
        redrawNow(rescale);
    }
    m_redrawPending = false;
    m_rescalePending = false;
}

void TrussDocument::redrawNow(bool rescale)
{
    if (!m_state.displaySurface)
        return;
    m_drawing = true;
    DisplayContext context = m_state.displayContext();
    context.endAnalysis = [this] { m_analysis.endAnalysis(true); };
    kelvane::drawAll(context, m_state.displaySurface, rescale);
    if (m_analysis.mechanismShown()) {
        try {
            drawMechanism(context, *m_state.displaySurface);
        } catch (const std::exception &failure) {
            m_analysis.hideMechanism();
            detail::reportDrawingError(context, failure);
        }
    }
    m_drawing = false;
    ++m_redraws;
    m_view->displayChanged();
}

void TrussDocument::zoomOut()
{
    Command command(*this);
    if (m_state.displaySurface)
        zoomOutView(*m_state.displaySurface);
    drawAll(false);
}

void TrussDocument::refresh()
{
    Command command(*this);
    m_analysis.endAnalysis(false);
    gridsToModel();
    drawAll(false);
}

void TrussDocument::setViewSwitches(const ViewSwitches &switches)
{
    Command command(*this);
    m_state.switches = switches;
    drawAll(false);
}

bool TrussDocument::openRecentFile(const std::string &path)
{
    // Unsaved changes are asked about before anything changes.
    if (!askToSave())
        return false;
    Command command(*this);
    m_state.currentFileName = path;
    m_options.rufAddFile(path);
    return openAsked(path, false);
}

// --- editing -----------------------------------------------------------

EditContext TrussDocument::editContext()
{
    EditHooks hooks;
    hooks.endAnalysis = [this](bool redraw) {
        if (m_state.model.analysisDone)
            m_analysis.endAnalysis(redraw);
    };
    hooks.redraw = [this] { drawAll(false); };
    // Compressing the joints grid shows the node it keeps at the origin.
    hooks.highlightNode = [this](int node) {
        if (!m_state.displaySurface)
            return;
        drawSelectedNode(m_state.model, *m_state.displaySurface, node, m_state.options);
        m_view->displayChanged();
    };
    hooks.drawNodeNormal = [this](int node) {
        if (!m_state.displaySurface)
            return;
        drawNode(m_state.model, *m_state.displaySurface, node, colours::black);
        m_view->displayChanged();
    };
    hooks.drawMemberNormal = [this](int member) {
        if (!m_state.displaySurface)
            return;
        drawMember(m_state.model, *m_state.displaySurface, member, colours::black);
        m_view->displayChanged();
    };
    hooks.rowsDeleted = [this](const Grid &grid, const std::vector<int> &rows) {
        rowsDeleted(grid, rows);
    };
    return m_state.editContext(std::move(hooks));
}

bool TrussDocument::setMemberValues(const std::string &list, const std::string &e,
                                    const std::string &a)
{
    Command command(*this);
    EditStep step(*this, "Set E and A");
    m_view->commitEdit();
    EditContext context = editContext();
    return applyToList(context, list, m_state.grMembers, e, a, 3, 4);
}

bool TrussDocument::setNodeLoads(const std::string &list, const std::string &x,
                                 const std::string &y)
{
    Command command(*this);
    EditStep step(*this, "Node Loads");
    m_view->commitEdit();
    EditContext context = editContext();
    return applyToList(context, list, m_state.grJoints, x, y, 3, 4);
}

int TrussDocument::generateNodeLine(const NodeLineInput &input)
{
    Command command(*this);
    EditStep step(*this, "Node Line");
    m_view->commitEdit();
    EditContext context = editContext();
    return kelvane::generateNodeLine(context, input);
}

void TrussDocument::compressGrid(Grid &grid)
{
    Command command(*this);
    EditStep step(*this, "Compress");
    m_view->commitEdit();
    EditContext context = editContext();
    compressGridCommand(context, grid);
}

// Rows typed since the last rebuild count too: the tables catch up with the
// grids first, so the new node or member never lands on a row the user filled.
// The mouse redraws after each of its edits, so a shown analysis ends here
// without a redraw of its own.
int TrussDocument::addNode(float x, float y)
{
    Command command(*this);
    EditStep step(*this, "Add Node");
    if (m_state.model.analysisDone)
        m_analysis.endAnalysis(false);
    gridsToModel();
    EditContext context = editContext();
    const int node = kelvane::addNode(context, x, y);
    if (node > 0)
        renameStep("Add Node " + std::to_string(node));
    return node;
}

int TrussDocument::addMember(std::int16_t iNode, std::int16_t jNode)
{
    Command command(*this);
    EditStep step(*this, "Add Member");
    if (m_state.model.analysisDone)
        m_analysis.endAnalysis(false);
    gridsToModel();
    EditContext context = editContext();
    MemberProperties properties;
    m_view->memberDataFields(properties.e, properties.a);
    const int member = kelvane::AddMember(context, iNode, jNode, properties);
    if (member > 0)
        renameStep("Add Member " + std::to_string(member));
    return member;
}

void TrussDocument::deleteNode(int node)
{
    Command command(*this);
    EditStep step(*this, "Delete Node " + std::to_string(node));
    m_view->commitEdit();
    EditContext context = editContext();
    kelvane::deleteNode(context, node);
}

void TrussDocument::deleteMember(int member)
{
    Command command(*this);
    EditStep step(*this, "Delete Member " + std::to_string(member));
    m_view->commitEdit();
    EditContext context = editContext();
    kelvane::deleteMember(context, member);
}

void TrussDocument::setNodeLoad(int node, float fx, float fy)
{
    Grid &joints = m_state.grJoints;
    if (node < 1 || node >= joints.rows())
        return;
    Command command(*this);
    EditStep step(*this, "Load on Node " + std::to_string(node));
    m_view->commitEdit();
    const int row = joints.row();
    const int column = joints.col();
    const int rowSel = joints.rowSel();
    const int colSel = joints.colSel();
    joints.beginBatch();
    joints.setText(node, NODE_FX, floatText(fx));
    joints.setText(node, NODE_FY, floatText(fy));
    joints.setCurrentCell(row, column);
    joints.setSelectionCorner(rowSel, colSel);
    joints.endBatch();
    gridsToModel();
    drawAll(false);
}

// --- files -------------------------------------------------------------

bool TrussDocument::hasOwnFile() const
{
    return !m_untitled && !m_state.currentFileName.empty();
}

namespace {

std::string folderPart(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

// The dialogs start in the folder of the model shown, else in the folder last
// used, else where the window says (never the folder the program was started
// from).
FileContext TrussDocument::fileContext()
{
    if (hasOwnFile())
        m_dialogFolder = folderPart(m_state.currentFileName);
    else if (!m_lastFolder.empty())
        m_dialogFolder = m_lastFolder;
    else if (m_dialogFolderSource)
        m_dialogFolder = m_dialogFolderSource();
    FileHooks hooks;
    hooks.gridsToModel = [this] { gridsToModel(); };
    hooks.addRecentFile = [this](const std::string &path) { m_options.rufAddFile(path); };
    hooks.refreshAfterOpen = [this] { refreshAfterOpen(); };
    hooks.startUp = [this] { startUp(); };
    hooks.clearDisplay = [this] {
        if (m_state.displaySurface)
            m_state.displaySurface->clear();
        m_view->displayChanged();
    };
    hooks.clearGrids = [this] {
        QuietGrids quiet(m_quietGrids);
        const std::int16_t rows = m_state.model.maxNodesOrMembers;
        for (Grid *grid : {&m_state.grJoints, &m_state.grMembers, &m_state.jResGr, &m_state.mResGr})
            clearGrid(*grid, rows);
    };
    FileContext context{m_state.model, m_state.currentFileName, m_state.messenger,
                        m_dataFolder,  m_dialogFolder,          std::move(hooks)};
    context.checkpointName = m_recovery.checkpointName();
    context.project = &m_state.project;
    return context;
}

void TrussDocument::newModel()
{
    if (!askToSave())
        return;
    Command command(*this);
    m_animation.halt();
    FileContext context = fileContext();
    kelvane::newModel(context);
    m_untitled = true;
    m_recovery.forgetRestored();
    resetHistory(true);
    ++m_revision;
    // The caption names the file a following Save writes, as after an Open.
    m_view->caption(fileNamePart(m_state.currentFileName));
}

bool TrussDocument::openModel(const std::string &fileName, bool rebuildGrids)
{
    if (!askToSave())
        return false;
    return openAsked(fileName, rebuildGrids);
}

bool TrussDocument::openAsked(const std::string &fileName, bool rebuildGrids)
{
    Command command(*this);
    m_openRebuildsGrids = rebuildGrids;
    FileContext context = fileContext();
    const bool opened = kelvane::openModel(context, fileName);
    m_openRebuildsGrids = false;
    // A failed Open leaves the model as it was but no file name: the caption
    // says so, and Save asks for a name.
    if (!opened && m_state.currentFileName.empty())
        m_view->caption("Kelvane");
    if (opened) {
        m_untitled = false;
        m_recovery.forgetRestored();
        m_lastFolder = folderPart(m_state.currentFileName);
        resetHistory(true);
    }
    return opened;
}

void TrussDocument::refreshAfterOpen()
{
    {
        QuietGrids quiet(m_quietGrids);
        if (m_openRebuildsGrids)
            initGrids();
        else
            m_view->discardEdit();
        modelToGrids(m_state.model, m_state.grJoints, m_state.grMembers);
    }
    ++m_revision;
    resetEquations(m_state.model.nodeCount);
    m_view->caption(fileNamePart(m_state.currentFileName));
    // The file's maximum is in force now, and the options window shows it,
    // so the next New makes as many rows.
    m_view->capacityShown(m_state.model.maxNodesOrMembers);

    m_animation.halt();
    resetShownResults();
    m_options.showUnits();
    if (m_state.displaySurface)
        m_state.displaySurface->clear();

    ViewSwitches &s = m_state.switches;
    s.grid = false;
    s.supports = true;
    s.loads = true;
    s.memberNumbers = true;
    s.nodeNumbers = true;

    m_analysis.clearResultGrids();
    showState();
    drawAll(true);
}

bool TrussDocument::saveModel(bool saveToCurrent)
{
    Command command(*this);
    commitOpenEdit();
    FileContext context = fileContext();
    // A model without a file of its own is never written under a name the
    // user did not choose: Save asks, starting at the data folder's
    // newTruss.kvn, and the dialog asks before it replaces a file.
    const bool asks = !saveToCurrent || !hasOwnFile();
    if (saveToCurrent && !hasOwnFile()) {
        context.dialogFolder = m_dataFolder;
        context.offeredName = newModelFileName;
    } else if (asks) {
        context.offeredName =
            hasOwnFile() ? fileNamePart(m_state.currentFileName) : newModelFileName;
    }
    const std::string before = m_state.currentFileName;
    bool saved = false;
    // Results shown stay with their model: the file is written from a copy
    // of the tables, so the member forces, lengths and cosines stay intact.
    // So is a file saved while another load case than case 1 is shown:
    // case 1 goes back into the copy's tables.
    if (!m_state.model.analysisDone && m_cases.shownCase() == 1)
        saved = kelvane::saveModel(context, !asks);
    else
        saved = saveShownModel(context, !asks);
    // A name chosen in the dialog is the model's from now on, even when the
    // write failed (Save then writes there): the title says so, and a file
    // written enters the recent files.
    if (asks && (saved || m_state.currentFileName != before)) {
        m_untitled = false;
        m_recovery.forgetRestored();
        m_view->caption(fileNamePart(m_state.currentFileName));
        if (saved) {
            m_lastFolder = folderPart(m_state.currentFileName);
            m_options.rufAddFile(m_state.currentFileName);
        }
    }
    if (saved) {
        refreshBaseline();
        m_history.markSaved();
        editStateChanged();
    }
    return saved;
}

bool TrussDocument::saveShownModel(FileContext &context, bool saveToCurrent)
{
    TrussModel written = m_state.model;
    kelvane::gridsToModel(m_state.grJoints, m_state.grMembers, written);
    Project whole = m_cases.wholeProject(written);
    ProjectData data = static_cast<const ProjectData &>(whole);  // beside the model
    FileContext copy{whole.model,  m_state.currentFileName, m_state.messenger,
                     m_dataFolder, context.dialogFolder,    FileHooks{}};
    copy.checkpointName = context.checkpointName;
    copy.offeredName = context.offeredName;
    copy.project = &data;
    return kelvane::saveModel(copy, saveToCurrent);
}

void TrussDocument::saveDisplayPicture()
{
    FileContext context = fileContext();
    context.hooks.savePicture = [this](const std::string &path) {
        return m_view->savePicture(path);
    };
    kelvane::saveDisplayPicture(context);
}

bool TrussDocument::checkpointModel()
{
    QuietGrids quiet(m_quietGrids);
    FileContext context = fileContext();
    if (m_cases.shownCase() == 1)
        return kelvane::checkpointModel(context);
    // Another case is shown: the checkpoint gets the project with case 1 in
    // its tables, and the tables shown stay as they are.
    Project whole = m_cases.wholeProject(m_state.model);
    ProjectData data = static_cast<const ProjectData &>(whole);  // beside the model
    FileContext copy{whole.model,  m_state.currentFileName, m_state.messenger,
                     m_dataFolder, context.dialogFolder,    FileHooks{}};
    copy.checkpointName = context.checkpointName;
    copy.project = &data;
    return kelvane::checkpointModel(copy);
}

}  // namespace kelvane
