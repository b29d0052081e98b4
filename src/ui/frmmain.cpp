#include "ui/frmmain.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/calcs.h"
#include "analysis/resultgrids.h"
#include "display/drawing.h"
#include "display/mousemodes.h"
#include "display/view.h"
#include "files/memorysettingsstore.h"
#include "files/ruf.h"
#include "model/boardops.h"
#include "model/gridops.h"
#include "ui/boardwidgets.h"
#include "ui/controlboard.h"
#include "ui/displaymouse.h"
#include "ui/fixedsubwindow.h"
#include "ui/frmequations.h"
#include "ui/frmgraph.h"
#include "ui/frmoptions.h"
#include "ui/gridpanel.h"
#include "ui/icons.h"
#include "ui/mainhost.h"
#include "ui/recentmenu.h"

namespace kelvane {

frmMain::frmMain(Messenger &messenger, QWidget *parent, DesktopServices services)
    : QMainWindow(parent), m_state(messenger)
{
    setWindowTitle(QStringLiteral("Kelvane"));
    setWindowIcon(toolIcon(ToolIcon::Program));
    m_dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mdi = new QMdiArea(central);
    layout->addWidget(m_mdi, 1);
    // The restore bar BtnPic, 375 twips (25 pixels) high, shown while the
    // board is minimised.
    m_btnPic = new QWidget(central);
    m_btnPic->setObjectName(QStringLiteral("BtnPic"));
    auto *barLayout = new QHBoxLayout(m_btnPic);
    barLayout->setContentsMargins(4, 1, 4, 1);
    m_maxCBbtn = new QPushButton(QStringLiteral("^^ Control Board ^^"), m_btnPic);
    m_maxCBbtn->setObjectName(QStringLiteral("maxCBbtn"));
    barLayout->addWidget(m_maxCBbtn);
    barLayout->addStretch();
    m_btnPic->setFixedHeight(25);
    m_btnPic->hide();
    layout->addWidget(m_btnPic);
    m_board = new ControlBoard(m_state, *this, central);
    layout->addWidget(m_board);
    setCentralWidget(central);

    m_board->grids()->setCompress([this](Grid &grid) {
        EditContext context = editContext();
        compressGridCommand(context, grid);
    });
    connect(m_board, &ControlBoard::minimiseRequested, this, &frmMain::minimiseBoard);
    connect(m_maxCBbtn, &QPushButton::clicked, this, &frmMain::restoreBoard);

    m_host = std::make_unique<MainHost>(*this);
    createOptionsWindow();
    createChildren();
    createToolBar();
    createMenus();
    createStatusBar();

    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &frmMain::timerTick);
    m_timer->start();

    MDIForm_Load();
    // The display window's load builds the recent-files menu, or on a first
    // run registers the file type and welcomes the user.
    createRecentFiles(services);
    // The display window's mouse modes, popup menu and detail dialogs.
    m_mouse = attachDisplayMouse(*this);
}

frmMain::~frmMain()
{
    // The controls and child windows inside read this window's state (the
    // grids they show, the model, the host) while they are taken down, so
    // they go now, before the members they read.
    m_timer->stop();
    m_state.displaySurface = nullptr;  // later redraw requests do nothing
    QList<QPointer<QWidget>> children;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        children.append(child);
    for (const QPointer<QWidget> &child : children)
        delete child.data();
}

void frmMain::createOptionsWindow()
{
    OptionsHost host;
    host.options = [this]() -> Options & { return m_state.options; };
    host.maxNodesOrMembers = [this]() -> std::int16_t & { return m_state.model.maxNodesOrMembers; };
    host.gridChecked = [this] { return m_board->gridChk->isChecked(); };
    host.drawGrid = [this] {
        if (!m_state.displaySurface)
            return;
        DisplayContext context = m_state.displayContext();
        drawGridReported(context, *m_state.displaySurface);
        m_graph->update();
    };
    host.initGrids = [this] { initGrids(); };
    host.drawAll = [this](bool rescale) { drawAll(rescale); };
    host.rufTrim = [this] {
        if (m_ruf)
            rufTrim(*m_ruf);
    };
    m_options = new frmOptions(std::move(host), this);
    m_options->hide();
}

void frmMain::createRecentFiles(DesktopServices &services)
{
    SettingsStore *store = services.settings;
    if (!store) {
        m_ownSettings = std::make_unique<MemorySettingsStore>();
        store = m_ownSettings.get();
    }
    m_recentMenu = std::make_unique<QtRecentFilesMenu>(
        m_fileMenu, m_mnuBar3, m_mnuBar4,
        [this](int, const std::string &path) { openRecentFile(path); });
    m_ruf = std::make_unique<RecentFiles>(
        RecentFiles{*store, *m_recentMenu, *m_options, m_state.messenger,
                    std::move(services.registerFileType), std::move(services.showWelcome)});
    rufLoad(*m_ruf);
}

// A recent-file item: it becomes the newest entry, then opens. A file that
// has gone since is reported by the Open and leaves the model as it was.
void frmMain::openRecentFile(const std::string &path)
{
    m_state.currentFileName = path;
    rufAddFile(path);
    openModel(m_state.currentFileName);
}

void frmMain::createChildren()
{
    m_graph = new frmGraph(m_state);
    m_graph->setRedraw([this](bool rescale) { drawAll(rescale); });
    m_graphWindow = new FixedSubWindow(m_state.messenger);
    m_graphWindow->setWidget(m_graph);
    m_graphWindow->setWindowTitle(QStringLiteral("Truss Display"));
    m_graphWindow->setWindowIcon(toolIcon(ToolIcon::Program));
    m_graphWindow->setObjectName(QStringLiteral("frmGraph"));

    m_equations = new frmEquations(*m_host);
    m_equationsWindow = new FixedSubWindow(m_state.messenger);
    m_equationsWindow->setWidget(m_equations);
    m_equationsWindow->setWindowTitle(QStringLiteral("Stiffness Equations"));
    m_equationsWindow->setWindowIcon(toolIcon(ToolIcon::Program));
    m_equationsWindow->setObjectName(QStringLiteral("frmEquations"));

    m_mdi->addSubWindow(m_equationsWindow);
    m_mdi->addSubWindow(m_graphWindow);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmMain::childActivated);
}

QMdiSubWindow *frmMain::graphWindow() const
{
    return m_graphWindow;
}

QMdiSubWindow *frmMain::equationsWindow() const
{
    return m_equationsWindow;
}

void frmMain::arrangeChildren()
{
    const QRect area = m_mdi->viewport()->rect();
    if (area.width() < 40 || area.height() < 40)
        return;
    // Side by side, the display larger; the equations window keeps the width
    // its five buttons and three grids were designed for (about 640 pixels)
    // while that leaves the display at least half the frame.
    const int equationsWidth = std::min(std::max(640, area.width() * 2 / 5), area.width() / 2);
    const int displayWidth = area.width() - equationsWidth;
    m_graphWindow->showNormal();
    m_equationsWindow->showNormal();
    m_graphWindow->setGeometry(0, 0, displayWidth, area.height());
    m_equationsWindow->setGeometry(displayWidth, 0, equationsWidth, area.height());
}

// The options window's fields are the live store of the options: start-up
// and New take whatever they hold.
void frmMain::readOptionsWindow()
{
    m_options->readFields(m_state.options, m_state.model.maxNodesOrMembers);
}

void frmMain::MDIForm_Load()
{
    TrussModel &model = m_state.model;
    model.analysisDone = false;
    m_state.display.keepView = false;
    m_state.display.showDeflected = false;
    m_state.display.showForces = false;
    m_state.display.showReactions = false;
    model.nodeCount = 0;
    model.memberCount = 0;
    model.resetTables();
    // A repeated start-up leaves no result box ticked over a model without
    // results; quietly, since there is nothing to tell the user.
    for (QCheckBox *box : {m_board->ReactionsChk, m_board->MbrForcesChk, m_board->DSDchk}) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }

    readOptionsWindow();
    initGrids();

    m_equationsWindow->show();
    m_equations->Reset(model.maxNodesOrMembers);
    m_graphWindow->show();
    m_graph->Form_Load();
    resetScaleLabels();
    if (!m_childrenShown) {
        m_childrenShown = true;
        arrangeChildren();
    }
    m_state.displaySurface = &m_graph->Disp();
    try {
        setStartUpView(m_graph->Disp());
    } catch (const DrawingFailure &) {
        // A surface without size yet; the first resize fits it.
    }
    stsBarUpdate();
}

void frmMain::initGrids()
{
    GridPanel *panel = m_board->grids();
    // The grids are rebuilt wholesale: an open editor has nothing to go into.
    panel->discardEditor();
    kelvane::initGrids(m_state.grJoints, m_state.grMembers, m_state.jResGr, m_state.mResGr,
                       m_state.model.maxNodesOrMembers);
    panel->selectView(0);
}

void frmMain::gridsToModel()
{
    m_board->grids()->commitGridEditor();
    kelvane::gridsToModel(m_state.grJoints, m_state.grMembers, m_state.model);
}

void frmMain::runAnalysis()
{
    gridsToModel();
    m_state.model.analysisDone = true;
    stsBarUpdate();
    checkpointModel();
    AnalysisContext context{m_state.model, m_state.messenger, [this] { stsBarUpdate(); }};
    if (!analyseTruss(context, m_state.arrays)) {
        EndAnalysis(true);
        return;
    }
    m_state.model.analysisDone = true;
    resultGrids();
    bool changed = false;
    for (QCheckBox *box : {m_board->DSDchk, m_board->MbrForcesChk, m_board->ReactionsChk}) {
        // A box's redraw that failed has ended the analysis; the boxes left
        // would only say there are no results.
        if (!m_state.model.analysisDone)
            return;
        changed = changed || !box->isChecked();
        box->setChecked(true);
    }
    // Boxes already ticked run nothing; the new results must still be drawn.
    if (!changed && m_state.model.analysisDone)
        drawAll(false);
}

void frmMain::EndAnalysis(bool Redraw)
{
    // The layers go off before the boxes: a refused analysis may leave arrays
    // shorter than the model, and the boxes' redraws must not draw from them.
    // The boxes are unticked while the results still count as shown, so their
    // handlers only redraw (the solver may already have cleared the flag).
    m_state.display.showReactions = false;
    m_state.display.showForces = false;
    m_state.display.showDeflected = false;
    m_state.model.analysisDone = true;
    m_board->ReactionsChk->setChecked(false);
    m_board->MbrForcesChk->setChecked(false);
    m_board->DSDchk->setChecked(false);
    m_state.model.analysisDone = false;
    stsBarUpdate();
    if (Redraw)
        drawAll(false);
}

void frmMain::AnimateDSD()
{
    if (!m_state.model.analysisDone)
        return;
    m_state.display.deflectionScale = 10.0f;
    m_board->udDeflectionScale->setValue(500);
    m_animating = true;
}

void frmMain::timerTick()
{
    if (!m_animating)
        return;
    ScaleUpDown *upDown = m_board->udDeflectionScale;
    int v = upDown->value();
    bool ending = false;
    if (v == 501 && m_animationStep == -1) {
        m_state.display.deflectionScale = 100.0f;
        upDown->setValue(500);
        m_animating = false;
        ending = true;
        v = upDown->value();
    }
    if (v < 501)
        m_animationStep = 1;
    if (v > 550)
        m_animationStep = -1;
    upDown->setValue(v + m_animationStep);
    // Results ended during the animation leave the steps unlabelled; the
    // deflection label must still show the scale the animation ends on.
    if (ending)
        m_board->lblDeflectionScale->setText(
            QString::fromStdString(deflectionScaleLabel(m_state.display.deflectionScale)));
}

void frmMain::EndProgram()
{
    if (m_ending)
        return;
    m_ending = true;
    m_timer->stop();
    m_graphWindow->allowClose();
    m_equationsWindow->allowClose();
    close();
    QCoreApplication::quit();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!m_ending)
        EndProgram();
    event->accept();
}

// The display has its real size only once the window is on the screen: the
// children are arranged then, and an empty model gets the start-up view for
// that size (a model opened meanwhile is fitted instead).
void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstShowDone)
        return;
    m_firstShowDone = true;
    QTimer::singleShot(0, this, [this] {
        arrangeChildren();
        if (!m_state.displaySurface)
            return;
        if (m_state.model.nodeCount > 0) {
            drawAll(true);
            return;
        }
        try {
            setStartUpView(m_graph->Disp());
        } catch (const DrawingFailure &) {
            return;
        }
        drawAll(false);
    });
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Fitted once the children have their new sizes too.
    if (m_state.displaySurface)
        QTimer::singleShot(0, this, [this] { drawAll(true); });
}

// Rows typed since the last rebuild count too: the tables catch up with the
// grids first, so the new node or member never lands on a row the user filled.
int frmMain::addNode(float x, float y)
{
    gridsToModel();
    EditContext context = editContext();
    return kelvane::addNode(context, x, y);
}

int frmMain::AddMember(std::int16_t iNode, std::int16_t jNode)
{
    gridsToModel();
    EditContext context = editContext();
    // A drawn member takes the board's Member Data E and A when they are valid.
    const MemberProperties properties{m_board->eTxt->text().toStdString(),
                                      m_board->aTxt->text().toStdString()};
    return kelvane::AddMember(context, iNode, jNode, properties);
}

void frmMain::resultGrids()
{
    AnalysisContext context = m_state.analysisContext();
    kelvane::resultGrids(context, m_state.arrays, m_state.jResGr, m_state.mResGr);
}

void frmMain::ZoomOut()
{
    DisplayContext context = m_state.displayContext();
    context.endAnalysis = [this] { EndAnalysis(true); };
    kelvane::ZoomOut(context, m_state.displaySurface);
    m_graph->update();
}

void frmMain::drawAll(bool rescale)
{
    if (!m_state.displaySurface)
        return;
    DisplayContext context = m_state.displayContext();
    context.endAnalysis = [this] { EndAnalysis(true); };
    kelvane::drawAll(context, m_state.displaySurface, rescale);
    m_graph->update();
}

EditContext frmMain::editContext()
{
    EditHooks hooks;
    hooks.endAnalysis = [this](bool redraw) { EndAnalysis(redraw); };
    hooks.redraw = [this] { drawAll(false); };
    // Compressing the joints grid shows the node it keeps at the origin.
    hooks.highlightNode = [this](int node) {
        if (!m_state.displaySurface)
            return;
        drawNode(m_state.model, *m_state.displaySurface, node, colours::yellow);
        m_graph->update();
    };
    return m_state.editContext(std::move(hooks));
}

void frmMain::stsBarUpdate()
{
    setStatusPanel(analysisPanel, analysisStateText(m_state.model.analysisDone));
}

void frmMain::setStatusPanel(int index, const std::string &text)
{
    if (index >= 1 && index <= 4)
        m_panels[index - 1]->setText(QString::fromStdString(text));
}

void frmMain::resetScaleLabels()
{
    m_board->lblLoadsScale->setText(QStringLiteral("10 kN/m"));
    m_board->lblDeflectionScale->setText(QStringLiteral("100 mm/mm"));
}

void frmMain::minimiseBoard()
{
    m_board->hide();
    m_btnPic->show();
    drawAll(false);
    fillFreedSpace();
}

void frmMain::restoreBoard()
{
    m_board->show();
    m_btnPic->hide();
    drawAll(true);
    fillFreedSpace();
}

// Once the layout has given the board's space to the child windows' area (or
// taken it back), the children are laid out in it anew and the drawing is
// fitted to the display's new shape.
void frmMain::fillFreedSpace()
{
    QTimer::singleShot(0, this, [this] {
        arrangeChildren();
        drawAll(true);
    });
}

}  // namespace kelvane
