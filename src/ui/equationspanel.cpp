// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "model/numbertext.h"

namespace kelvane {

namespace {

// The designed layout is in twips, 15 to a pixel.
int px(int twips)
{
    return (twips + 7) / 15;
}

// The headings with their access keys (each label is its grid's buddy).
constexpr const char *forceHeading = "Force &Vector";
constexpr const char *stiffnessHeading = "Global Stiffness &Matrix";
constexpr const char *displacementHeading = "Dis&placement Vector";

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

// The step button's caption with its access key: Alt+A adds the next
// member, Alt+L clears K. The captions themselves stay as the steps name
// them.
QString withAccessKey(const QString &caption)
{
    if (caption.startsWith(QStringLiteral("Add Member")))
        return QLatin1Char('&') + caption;
    if (caption == QStringLiteral("Clear K"))
        return QStringLiteral("C&lear K");
    return caption;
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

// A heading too long for its room is cut short with "..." rather than
// written over its neighbour; the whole of it is in the tool tip.
// A heading shown whole keeps its access key.
void fitHeading(QLabel *label, const QString &heading)
{
    const QString plain = QString(heading).remove(QLatin1Char('&'));
    const QString shown =
        label->fontMetrics().elidedText(plain, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown == plain ? heading : shown);
    label->setToolTip(shown == plain ? QString() : plain);
}

void setCaption(QPushButton *button, const QString &caption)
{
    button->setText(caption);
    fitCaption(button);
}

}  // namespace

EquationsPanel::EquationsPanel(EquationSteps &steps, QWidget *parent)
    : QWidget(parent), m_steps(steps)
{
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    m_btnShowForces = button("btnShowForces", "Show For&ce");
    m_btnAddMember = button("btnAddMember", withAccessKey(addMemberCaption(1)));
    m_btnShowGlobalK = button("btnShowGlobalK", "Show Global &K");
    m_btnRestrict = button("btnRestrict", "&Restrict DOFs");
    m_btnSolve = button("btnSolve", "S&olve");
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
    m_lblForce = label("lblForce", forceHeading);
    m_lblGlobalK = label("lblGlobalK", stiffnessHeading);
    m_lblDisp = label("lblDisp", displacementHeading);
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
    m_kModel = new MatrixGridModel(m_steps.matrix(), this);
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
    // Each heading names its grid and its mnemonic reaches it.
    m_lblForce->setBuddy(m_grForce);
    m_lblGlobalK->setBuddy(m_grK);
    m_lblDisp->setBuddy(m_grDisp);
    m_grForce->setAccessibleName(QStringLiteral("Force Vector grid"));
    m_grK->setAccessibleName(QStringLiteral("Global Stiffness Matrix grid"));
    m_grDisp->setAccessibleName(QStringLiteral("Displacement Vector grid"));

    m_popup = new QMenu(this);
    m_popup->setObjectName("mnuEquationsGrid");
    m_popup->addAction("Copy", this, &EquationsPanel::copyActiveGrid);
    m_popup->addAction("Select All", this, &EquationsPanel::selectAllActiveGrid);

    layOut();
    showSteps();
}

QSize EquationsPanel::sizeHint() const
{
    return {px(9840), px(6600)};
}

void EquationsPanel::Reset(int max)
{
    m_steps.reset(max);
    showSteps(true);
}

namespace {

// A vector grid showing entries 1..dofCount of values, blank while empty.
void showVector(VectorGridModel &grid, const std::vector<float> &values, int dofCount)
{
    const int shownDofs = values.empty() ? dofCount : static_cast<int>(values.size()) - 1;
    if (grid.dofCount() != shownDofs)
        grid.setDofCount(shownDofs);
    if (values.empty()) {
        if (grid.hasValues())
            grid.blank();
    } else {
        grid.setValues(values);
    }
}

}  // namespace

void EquationsPanel::showSteps(bool fromStart)
{
    showVector(*m_forceModel, m_steps.forces(), m_steps.dofCount());
    showVector(*m_dispModel, m_steps.displacements(), m_steps.dofCount());
    if (m_kModel->dofCount() != m_steps.dofCount())
        m_kModel->setDofCount(m_steps.dofCount());
    if (m_steps.matrixShown())
        m_kModel->showMatrix();
    else if (m_kModel->hasValues())
        m_kModel->blank();

    m_btnShowForces->setEnabled(m_steps.enabled(EquationsButton::ShowForce));
    m_btnAddMember->setEnabled(m_steps.enabled(EquationsButton::AddMember));
    m_btnShowGlobalK->setEnabled(m_steps.enabled(EquationsButton::ShowGlobalK));
    m_btnRestrict->setEnabled(m_steps.enabled(EquationsButton::Restrict));
    m_btnSolve->setEnabled(m_steps.enabled(EquationsButton::Solve));
    const QString caption = withAccessKey(QString::fromStdString(m_steps.addMemberCaption()));
    if (m_btnAddMember->text() != caption)
        setCaption(m_btnAddMember, caption);

    // A new model starts at its first degree of freedom, not where the last
    // one was scrolled to.
    if (fromStart) {
        for (HeadedGridView *grid : {m_grForce, m_grK, m_grDisp}) {
            grid->verticalScrollBar()->setValue(0);
            grid->horizontalScrollBar()->setValue(0);
        }
    }
}

void EquationsPanel::showForces()
{
    WaitCursor wait;
    m_steps.showForces();
    showSteps();
}

void EquationsPanel::addMember()
{
    WaitCursor wait;
    m_steps.addMember();
    showSteps();
}

void EquationsPanel::showGlobalK()
{
    WaitCursor wait;
    m_steps.showGlobalK();
    showSteps();
}

void EquationsPanel::restrictDofs()
{
    WaitCursor wait;
    m_steps.restrictDofs();
    showSteps();
}

void EquationsPanel::solve()
{
    WaitCursor wait;
    m_steps.solve();
    showSteps();
}

void EquationsPanel::copyActiveGrid()
{
    if (!m_activeGrid)
        return;
    const long long cells = m_activeGrid->selectedCellCount();
    if (cells > maxCopiedCells) {
        m_steps.messenger().message("The selection holds " + intText(cells) + " cells; at most " +
                                        intText(maxCopiedCells) +
                                        " cells can be copied at once.\n"
                                        "Select a smaller part of the grid and copy again.",
                                    MessageIcon::Information);
        return;
    }
    m_steps.messenger().setClipboardText(m_activeGrid->selectionText());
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
// them with the signs between, the stiffness grid taking the spare width. A
// window narrower than designed puts the buttons in two rows and shares the
// width equally among the grids; each heading keeps to its own grid's room.
void EquationsPanel::layOut()
{
    const int w = width() * 15;
    const int hs = height() * 15;

    // As many buttons in a row as the width holds, 1920 twips apart.
    QPushButton *buttons[] = {m_btnShowForces, m_btnAddMember, m_btnShowGlobalK, m_btnRestrict,
                              m_btnSolve};
    const int perRow = std::clamp((w - 240 - 1455) / 1920 + 1, 1, 5);
    const int rowPitch = 480;
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setGeometry(px(240 + (i % perRow) * 1920), px(240 + (i / perRow) * rowPitch),
                                px(1455), px(375));
        fitCaption(buttons[i]);
    }
    const int below = ((5 + perRow - 1) / perRow - 1) * rowPitch;  // the rows added

    // The vectors keep their 2300 twips while K has at least as much;
    // narrower, the three grids share the width equally.
    const int margin = 240;
    const int signWidth = 540;
    int vectorWidth = 2300;
    int kWidth = w - 6160;
    if (kWidth < vectorWidth)
        vectorWidth = kWidth = std::max(w - 2 * margin - 2 * signWidth, 3 * 900) / 3;
    const int kLeft = margin + vectorWidth + signWidth;
    const int multiplyLeft = kLeft + kWidth;
    const int dispLeft = multiplyLeft + signWidth;

    const int gridTop = 1320 + below;
    const int h = std::max(hs - 1560 - below, 1520);
    const int signTop = gridTop + h / 2;
    const int labelTop = 960 + below;
    const int labelHeight = 300;

    m_grForce->setGeometry(px(margin), px(gridTop), px(vectorWidth), px(h));
    m_lblEquals->setGeometry(px(margin + vectorWidth), px(signTop), px(signWidth), px(380));
    m_grK->setGeometry(px(kLeft), px(gridTop), px(kWidth), px(h));
    m_lblMultiply->setGeometry(px(multiplyLeft), px(signTop), px(signWidth), px(380));
    m_grDisp->setGeometry(px(dispLeft), px(gridTop), px(vectorWidth), px(h));

    // A heading may reach over the sign beside its grid (the last one into
    // the margin), never further.
    const struct {
        QLabel *label;
        const char *text;
        int left;
        int room;
    } headings[] = {{m_lblForce, forceHeading, margin, vectorWidth + signWidth - 60},
                    {m_lblGlobalK, stiffnessHeading, kLeft, kWidth + signWidth - 60},
                    {m_lblDisp, displacementHeading, dispLeft, vectorWidth + margin - 30}};
    for (const auto &heading : headings) {
        heading.label->setGeometry(px(heading.left), px(labelTop), px(heading.room),
                                   px(labelHeight));
        fitHeading(heading.label, QString::fromLatin1(heading.text));
    }
}

}  // namespace kelvane
