#include "ui/equationspanel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <new>

#include "analysis/calcs.h"
#include "analysis/context.h"
#include "model/numbertext.h"

namespace kelvane {

namespace {

// Two degrees of freedom per node must fit a 16-bit count, as in the analysis.
constexpr int largestShownNodeCount = 16383;

// The designed layout is in twips, 15 to a pixel.
int px(int twips)
{
    return (twips + 7) / 15;
}

// The hourglass while a button works.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

QString addMemberCaption(int member)
{
    return QStringLiteral("Add Member ") + QString::number(member);
}

// The buttons keep their designed width; a caption that would not fit it
// ("Add Member 1234" on a large model) is written in a smaller font instead
// of being cut off at both ends.
void fitCaption(QPushButton *button)
{
    constexpr double smallestPointSize = 6.0;
    QFont font = button->parentWidget() ? button->parentWidget()->font() : button->font();
    const int room = button->width() - 8;  // pixels inside the frame
    while (font.pointSizeF() - 0.5 >= smallestPointSize &&
           QFontMetrics(font).horizontalAdvance(button->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button->setFont(font);
}

void setCaption(QPushButton *button, const QString &caption)
{
    button->setText(caption);
    fitCaption(button);
}

}  // namespace

EquationsPanel::EquationsPanel(TrussHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    m_btnShowForces = button("btnShowForces", "Show Force");
    m_btnAddMember = button("btnAddMember", addMemberCaption(1));
    m_btnShowGlobalK = button("btnShowGlobalK", "Show Global K");
    m_btnRestrict = button("btnRestrict", "Restrict DOFs");
    m_btnSolve = button("btnSolve", "Solve");
    connect(m_btnShowForces, &QPushButton::clicked, this, &EquationsPanel::showForces);
    connect(m_btnAddMember, &QPushButton::clicked, this, &EquationsPanel::addMember);
    connect(m_btnShowGlobalK, &QPushButton::clicked, this, &EquationsPanel::showGlobalK);
    connect(m_btnRestrict, &QPushButton::clicked, this, &EquationsPanel::restrictDofs);
    connect(m_btnSolve, &QPushButton::clicked, this, &EquationsPanel::solve);

    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    m_lblForce = label("lblForce", "Force Vector");
    m_lblGlobalK = label("lblGlobalK", "Global Stiffness Matrix");
    m_lblDisp = label("lblDisp", "Displacement Vector");
    m_lblEquals = label("lblEquals", "=");
    m_lblMultiply = label("lblMultiply", QStringLiteral("\u00d7"));
    for (QLabel *sign : {m_lblEquals, m_lblMultiply}) {
        QFont font = sign->font();
        font.setPointSizeF(font.pointSizeF() * 1.6);
        font.setBold(true);
        sign->setFont(font);
        sign->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    m_forceModel = new VectorGridModel("Force (kN)", this);
    m_kModel = new MatrixGridModel(m_matrix, this);
    m_dispModel = new VectorGridModel("Disp (mm)", this);
    const auto grid = [this](const char *name, HeadedTableModel *model) {
        auto *g = new HeadedGridView(this);
        g->setObjectName(name);
        g->setHeadedModel(model);
        watchGrid(g);
        return g;
    };
    m_grForce = grid("grForce", m_forceModel);
    m_grK = grid("grK", m_kModel);
    m_grDisp = grid("grDisp", m_dispModel);
    m_grK->horizontalHeader()->setDefaultSectionSize(72);
    m_grForce->horizontalHeader()->setStretchLastSection(true);
    m_grDisp->horizontalHeader()->setStretchLastSection(true);
    m_activeGrid = m_grK;

    m_popup = new QMenu(this);
    m_popup->setObjectName("mnuEquationsGrid");
    m_popup->addAction("Copy", this, &EquationsPanel::copyActiveGrid);
    m_popup->addAction("Select All", this, &EquationsPanel::selectAllActiveGrid);

    layOut();
}

QSize EquationsPanel::sizeHint() const
{
    return {px(9840), px(6600)};
}

AnalysisContext EquationsPanel::context()
{
    return AnalysisContext{m_host.model(), m_host.messenger(), [this] { m_host.statusChanged(); }};
}

void EquationsPanel::setUpGrids(int dofCount)
{
    m_forceModel->setDofCount(dofCount);
    m_kModel->setDofCount(dofCount);
    m_dispModel->setDofCount(dofCount);
}

void EquationsPanel::Reset(int max)
{
    m_matrix = EquationsMatrix{};
    m_dofCount = 2 * std::max(max, 0);
    setUpGrids(m_dofCount);
    m_btnShowForces->setEnabled(true);
    m_btnAddMember->setEnabled(false);
    m_btnShowGlobalK->setEnabled(false);
    m_btnRestrict->setEnabled(false);
    m_btnSolve->setEnabled(false);
    m_memberCounter = 0;
    setCaption(m_btnAddMember, addMemberCaption(1));
    // A new model starts at its first degree of freedom, not where the last
    // one was scrolled to.
    for (HeadedGridView *grid : {m_grForce, m_grK, m_grDisp}) {
        grid->verticalScrollBar()->setValue(0);
        grid->horizontalScrollBar()->setValue(0);
    }
}

void EquationsPanel::reportTooLarge(int nodeCount)
{
    m_host.messenger().message("Not enough memory to show the stiffness equations of " +
                                   intText(nodeCount) + " joints",
                               MessageIcon::Critical);
    m_matrix = EquationsMatrix{};
    m_kModel->blank();
    m_btnAddMember->setEnabled(false);
    m_btnShowGlobalK->setEnabled(false);
    m_btnRestrict->setEnabled(false);
    m_btnSolve->setEnabled(false);
}

bool EquationsPanel::recreateMatrix()
{
    try {
        m_matrix.recreate(m_dofCount);
        return true;
    } catch (const std::bad_alloc &) {
        reportTooLarge(m_dofCount / 2);
        return false;
    }
}

std::vector<float> EquationsPanel::temporaryLoads()
{
    std::vector<float> loads(static_cast<std::size_t>(m_dofCount) + 1, 0.0f);
    AnalysisContext analysis = context();
    buildLoadVector(analysis, loads);
    return loads;
}

void EquationsPanel::showForces()
{
    WaitCursor wait;
    const int nodeCount = std::max<int>(m_host.model().nodeCount, 0);
    if (nodeCount > largestShownNodeCount) {
        reportTooLarge(nodeCount);
        return;
    }
    m_dofCount = 2 * nodeCount;
    if (!recreateMatrix())
        return;
    const std::vector<float> loads = temporaryLoads();
    setUpGrids(m_dofCount);
    m_forceModel->setValues(loads);
    // The matrix starts again from zeros, so adding starts again from member 1
    // and there is nothing to restrict or solve yet.
    m_memberCounter = 0;
    setCaption(m_btnAddMember, addMemberCaption(1));
    m_btnRestrict->setEnabled(false);
    m_btnSolve->setEnabled(false);
    m_btnShowGlobalK->setEnabled(true);
    m_btnAddMember->setEnabled(true);
    m_revision = m_host.modelRevision();
}

void EquationsPanel::modelChanged()
{
    const bool stepsEnabled = m_btnAddMember->isEnabled() || m_btnShowGlobalK->isEnabled() ||
                              m_btnRestrict->isEnabled() || m_btnSolve->isEnabled();
    if (stepsEnabled && m_host.modelRevision() != m_revision)
        Reset(std::max<int>(m_host.model().nodeCount, 0));
}

// The steps after "Show Force" work on the model it was pressed for; once the
// model has changed they would add members beyond the matrix or solve the
// wrong equations, so the window starts again from "Show Force".
bool EquationsPanel::modelChangedSinceShowForce()
{
    if (m_host.modelRevision() == m_revision)
        return false;
    Reset(std::max<int>(m_host.model().nodeCount, 0));
    m_host.messenger().message(
        "The model has changed since \"Show Force\".\nPress \"Show Force\" to start again.",
        MessageIcon::Information);
    return true;
}

void EquationsPanel::addMember()
{
    if (modelChangedSinceShowForce())
        return;
    WaitCursor wait;
    m_btnRestrict->setEnabled(false);
    m_btnSolve->setEnabled(false);
    const int memberCount = m_host.model().memberCount;
    ++m_memberCounter;
    const bool clearing = m_memberCounter > memberCount;
    if ((m_memberCounter == 1 || clearing) && !recreateMatrix()) {
        m_memberCounter = 0;
        setCaption(m_btnAddMember, addMemberCaption(1));
        return;
    }
    if (clearing) {
        m_memberCounter = 0;
        setCaption(m_btnAddMember, addMemberCaption(1));
    } else {
        AnalysisContext analysis = context();
        ExactMemberMatrix k{};
        memberStiffness(analysis, k, m_memberCounter);
        addMemberStiffness(analysis, m_memberCounter, k, m_matrix);
        if (m_memberCounter < memberCount) {
            setCaption(m_btnAddMember, addMemberCaption(m_memberCounter + 1));
        } else {
            setCaption(m_btnAddMember, "Clear K");
            m_btnRestrict->setEnabled(true);
        }
    }
    m_kModel->showMatrix();
}

void EquationsPanel::showGlobalK()
{
    if (modelChangedSinceShowForce())
        return;
    WaitCursor wait;
    m_memberCounter = 0;
    setCaption(m_btnAddMember, addMemberCaption(1));
    const int nodeCount = std::max<int>(m_host.model().nodeCount, 0);
    if (nodeCount > largestShownNodeCount) {
        reportTooLarge(nodeCount);
        return;
    }
    AnalysisContext analysis = context();
    try {
        assembleGlobalK(analysis, m_matrix);
    } catch (const std::bad_alloc &) {
        reportTooLarge(nodeCount);
        return;
    }
    // The matrix follows the model; a model changed since "Show Force" brings
    // the grids to its size.
    const int assembled = m_matrix.dofCount();
    if (assembled != m_dofCount) {
        m_dofCount = assembled;
        m_kModel->setDofCount(m_dofCount);
        m_dispModel->setDofCount(m_dofCount);
    }
    m_kModel->showMatrix();
    m_btnRestrict->setEnabled(true);
    m_btnSolve->setEnabled(false);
}

void EquationsPanel::restrictDofs()
{
    if (modelChangedSinceShowForce())
        return;
    WaitCursor wait;
    std::vector<float> loads = temporaryLoads();
    const auto size = static_cast<std::size_t>(m_dofCount) + 1;
    std::vector<float> reactions(size, 0.0f);
    std::vector<std::int16_t> restrained(size, 0);
    applyRestraints(m_host.model(), m_matrix, loads, reactions, restrained);
    m_kModel->showMatrix();
    m_btnSolve->setEnabled(true);
}

void EquationsPanel::solve()
{
    if (modelChangedSinceShowForce())
        return;
    WaitCursor wait;
    const TrussModel &model = m_host.model();
    std::vector<float> loads = temporaryLoads();
    // The loads at supported degrees of freedom go to the supports, as in applyRestraints.
    const auto clear = [&loads](int dof) {
        if (dof >= 1 && static_cast<std::size_t>(dof) < loads.size())
            loads[static_cast<std::size_t>(dof)] = 0.0f;
    };
    for (int n = 1; n <= model.nodeCount && n <= model.nodes.lastRow(); ++n) {
        const float code = model.nodes(n, NODE_SUPPORT);
        if (code != 0.0f && code != 2.0f)
            clear(2 * n);
        if (code != 0.0f && code != 1.0f)
            clear(2 * n - 1);
    }
    std::vector<float> disp(static_cast<std::size_t>(m_dofCount) + 1, 0.0f);

    // The solver leaves the matrix as it is, so the grid keeps showing the
    // restricted equations beside their solution.
    AnalysisContext analysis = context();
    const bool solved = solveEquations(analysis, m_matrix, disp, loads);
    if (solved) {
        m_dispModel->setValues(disp);
        m_host.runAnalysis();
    }
    m_btnRestrict->setEnabled(false);
    m_btnSolve->setEnabled(false);
}

void EquationsPanel::copyActiveGrid()
{
    if (!m_activeGrid)
        return;
    const long long cells = m_activeGrid->selectedCellCount();
    if (cells > maxCopiedCells) {
        m_host.messenger().message("The selection holds " + intText(cells) + " cells; at most " +
                                       intText(maxCopiedCells) +
                                       " cells can be copied at once.\n"
                                       "Select a smaller part of the grid and copy again.",
                                   MessageIcon::Information);
        return;
    }
    m_host.messenger().setClipboardText(m_activeGrid->selectionText());
}

void EquationsPanel::selectAllActiveGrid()
{
    if (m_activeGrid)
        m_activeGrid->selectAllCells();
}

void EquationsPanel::watchGrid(HeadedGridView *grid)
{
    for (QWidget *area : {grid->viewport(), grid->horizontalHeader()->viewport(),
                          grid->verticalHeader()->viewport()}) {
        area->setContextMenuPolicy(Qt::PreventContextMenu);
        area->installEventFilter(this);
        area->setProperty("kelvaneGrid", QVariant::fromValue(static_cast<QObject *>(grid)));
    }
}

bool EquationsPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *grid =
            qobject_cast<HeadedGridView *>(watched->property("kelvaneGrid").value<QObject *>());
        if (grid && mouse->button() == Qt::RightButton) {
            // The right button leaves the selection alone; its release opens the menu.
            if (type == QEvent::MouseButtonRelease) {
                m_activeGrid = grid;
                m_popup->exec(mouse->globalPosition().toPoint());
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EquationsPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// The designed layout, in twips: buttons along the top, the three grids below
// them with the signs between, the stiffness grid taking the spare width.
void EquationsPanel::layOut()
{
    const int w = width() * 15;
    const int hs = height() * 15;

    const int buttonLefts[] = {240, 2160, 4080, 6000, 7920};
    QPushButton *buttons[] = {m_btnShowForces, m_btnAddMember, m_btnShowGlobalK, m_btnRestrict,
                              m_btnSolve};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setGeometry(px(buttonLefts[i]), px(240), px(1455), px(375));
        fitCaption(buttons[i]);
    }

    const int gridTop = 1320;
    const int h = std::max(hs - 1560, 1520);
    const int kWidth = std::max(w - 6160, 200);
    const int kLeft = 3080;
    const int dispLeft = std::max(3620 + kWidth, w - 2540);
    const int signTop = gridTop + h / 2;
    const int labelTop = 960;
    const int labelHeight = 300;

    m_grForce->setGeometry(px(240), px(gridTop), px(2300), px(h));
    m_lblEquals->setGeometry(px(2540), px(signTop), px(540), px(380));
    m_grK->setGeometry(px(kLeft), px(gridTop), px(kWidth), px(h));
    m_lblMultiply->setGeometry(px(std::max(w - 3080, 3280)), px(signTop), px(540), px(380));
    m_grDisp->setGeometry(px(dispLeft), px(gridTop), px(2300), px(h));

    m_lblForce->setGeometry(px(240), px(labelTop), px(2300), px(labelHeight));
    m_lblGlobalK->setGeometry(px(kLeft), px(labelTop), px(std::max(kWidth, 2300)), px(labelHeight));
    m_lblDisp->setGeometry(px(dispLeft), px(labelTop), px(2300), px(labelHeight));
}

}  // namespace kelvane
