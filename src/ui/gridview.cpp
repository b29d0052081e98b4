// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gridview.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace kelvane {

GridView::GridView(Grid &grid, QWidget *parent)
    : QTableView(parent), m_model(new GridTableModel(grid, this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Columns share the width, but never narrower than their headings: a
    // narrow board scrolls sideways rather than cutting a heading short.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(
        fontMetrics().horizontalAdvance(QStringLiteral("ForceX (kN)")) + 10);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MEMBERS")) +
                                      10);
    verticalHeader()->setHighlightSections(false);
    if (auto *corner = findChild<QAbstractButton *>())
        corner->installEventFilter(this);

    showSelectionFocused(false);
    connect(m_model, &GridTableModel::gridCurrentChanged, this, &GridView::showGridCurrent);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { takeViewCurrent(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { takeViewCurrent(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridView::showGridCurrent);
    showGridCurrent();
}

QRect GridView::cellRect(int row, int column) const
{
    return visualRect(m_model->index(row - 1, column - 1));
}

// The grid's current cell is the anchor of its selection; the view's current
// index is put on the selection corner, so a drag or a shift move extends
// from the anchor as in the grid.
void GridView::showGridCurrent()
{
    if (m_syncing)
        return;
    m_syncing = true;
    Grid &g = grid();
    const QModelIndex corner = m_model->index(g.rowSel() - 1, g.colSel() - 1);
    const QModelIndex anchor = m_model->index(g.row() - 1, g.col() - 1);
    if (corner.isValid() && anchor.isValid()) {
        selectionModel()->setCurrentIndex(corner, QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(anchor, corner),
                                 QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clear();
    }
    m_syncing = false;
}

void GridView::takeViewCurrent()
{
    if (m_syncing)
        return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    m_syncing = true;
    Grid &g = grid();
    const int row = current.row() + 1;
    const int col = current.column() + 1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    int top = row, bottom = row, left = col, right = col;
    for (const QModelIndex &index : selected) {
        top = qMin(top, index.row() + 1);
        bottom = qMax(bottom, index.row() + 1);
        left = qMin(left, index.column() + 1);
        right = qMax(right, index.column() + 1);
    }
    if (selected.size() <= 1) {
        g.setCurrentCell(row, col);
    } else {
        g.setCurrentCell(row == top ? bottom : top, col == left ? right : left);
        g.setSelectionCorner(row, col);
    }
    m_syncing = false;
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
        case Qt::Key_F2:
            emit editRequested(32);
            return;
        default:
            break;
        }
        if (!text.isEmpty() && text.at(0).isPrint()) {
            emit editRequested(static_cast<char32_t>(text.toUcs4().value(0)));
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit editRequested(32);
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    emit pressed();
    if (event->button() == Qt::RightButton)
        return;  // the right button only opens the popup menu, on release
    QTableView::mousePressEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit popupRequested(event->globalPosition().toPoint());
}

void GridView::focusInEvent(QFocusEvent *event)
{
    showSelectionFocused(true);
    QTableView::focusInEvent(event);
    emit focusEntered();
}

void GridView::focusOutEvent(QFocusEvent *event)
{
    // The grid's own popup menu leaves it the place the keys go.
    if (event->reason() != Qt::PopupFocusReason)
        showSelectionFocused(false);
    QTableView::focusOutEvent(event);
}

// The selected cells of a grid without the focus are shaded grey instead of
// the highlight, so they never look like the place the keys go.
void GridView::showSelectionFocused(bool focused)
{
    if (focused) {
        setPalette(QPalette());
        return;
    }
    QPalette quiet = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        quiet.setColor(group, QPalette::Highlight, quiet.color(group, QPalette::Mid));
        quiet.setColor(group, QPalette::HighlightedText, quiet.color(group, QPalette::Text));
    }
    setPalette(quiet);
}

// The corner button shows the heading of column 0 ("JOINTS", "MEMBERS").
bool GridView::eventFilter(QObject *watched, QEvent *event)
{
    auto *corner = qobject_cast<QAbstractButton *>(watched);
    if (corner && event->type() == QEvent::Paint) {
        QPainter painter(corner);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.text = QString::fromStdString(grid().text(0, 0));
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace kelvane
