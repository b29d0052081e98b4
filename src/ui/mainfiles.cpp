// The main window's side of the file commands: the hooks that connect the
// commands' logic to the grids, the display and the children.
#include <QCheckBox>
#include <QDir>
#include <QStandardPaths>

#include "model/editing.h"
#include "ui/controlboard.h"
#include "ui/frmequations.h"
#include "ui/frmgraph.h"
#include "ui/frmmain.h"
#include "ui/gridpanel.h"

namespace kelvane {

namespace {

// "KVN" in the desktop folder when it exists; else the dialog's own default.
std::string dialogFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString folder = QDir(desktop).filePath(QStringLiteral("KVN"));
    return QDir(folder).exists() ? folder.toStdString() : std::string();
}

} // namespace

FileContext frmMain::fileContext()
{
    FileHooks hooks;
    hooks.gridsToModel = [this] { gridsToModel(); };
    hooks.addRecentFile = [this](const std::string &path) { rufAddFile(path); };
    hooks.refreshAfterOpen = [this] { refreshAfterOpen(); };
    hooks.startUp = [this] { MDIForm_Load(); };
    hooks.clearDisplay = [this] {
        if (m_state.displaySurface)
            m_state.displaySurface->clear();
        m_graph->update();
    };
    hooks.clearGrids = [this] {
        const std::int16_t rows = m_state.model.maxNodesOrMembers;
        for (Grid *grid : {&m_state.grJoints, &m_state.grMembers, &m_state.jResGr, &m_state.mResGr})
            clearGrid(*grid, rows);
    };
    hooks.savePicture = [this](const std::string &path) { return m_graph->Disp().save(path); };
    return FileContext{m_state.model, m_state.currentFileName, m_state.messenger,
                       m_dataFolder,  dialogFolder(),          std::move(hooks)};
}

void frmMain::newModel()
{
    FileContext context = fileContext();
    kelvane::newModel(context);
    // The caption names the file a following Save writes, as after an Open.
    setWindowTitle(QString::fromStdString(fileNamePart(m_state.currentFileName)));
}

void frmMain::openModel(const std::string &fileName)
{
    FileContext context = fileContext();
    kelvane::openModel(context, fileName);
}

// The menus' Open. From the display the grids are rebuilt for the file's
// capacity as well; that happens once the file has been read, so a cancelled
// or failed Open leaves the grids and the capacity as they were.
void frmMain::openFromMenu()
{
    m_openRebuildsGrids = m_displayActive;
    openModel("");
    m_openRebuildsGrids = false;
}

void frmMain::saveModel(bool saveToCurrent)
{
    FileContext context = fileContext();
    kelvane::saveModel(context, saveToCurrent);
}

void frmMain::saveDisplayPicture()
{
    FileContext context = fileContext();
    kelvane::saveDisplayPicture(context);
}

void frmMain::checkpointModel()
{
    FileContext context = fileContext();
    kelvane::checkpointModel(context);
}

void frmMain::refreshAfterOpen()
{
    if (m_openRebuildsGrids)
        initGrids();
    else
        m_board->grids()->discardEditor();
    modelToGrids(m_state.model, m_state.grJoints, m_state.grMembers);
    m_equations->Reset(m_state.model.nodeCount);
    setWindowTitle(QString::fromStdString(fileNamePart(m_state.currentFileName)));

    m_state.display.showDeflected = false;
    if (m_state.displaySurface)
        m_state.displaySurface->clear();
    m_state.display.loadsScale = 10.0f;
    m_state.display.deflectionScale = 100.0f;
    resetScaleLabels();

    ControlBoard &b = *m_board;
    for (QCheckBox *box : {b.ReactionsChk, b.MbrForcesChk, b.DSDchk, b.gridChk})
        box->setChecked(false);
    for (QCheckBox *box : {b.SupportsChk, b.loadsChk, b.memberChk, b.nodeChk})
        box->setChecked(true);

    m_state.model.analysisDone = false;
    stsBarUpdate();
    drawAll(true);
}

} // namespace kelvane
