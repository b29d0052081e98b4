// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/headedgrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include <algorithm>
#include <climits>

#include "ui/gridmodel.h"

namespace kelvane {

int HeadedTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(gridRows() - 1, 0);
}

int HeadedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(gridCols() - 1, 0);
}

void HeadedTableModel::appendRowText(int row, int left, int right, std::string &text) const
{
    for (int c = left; c <= right; ++c) {
        if (c > left)
            text += '\t';
        text += cellText(row, c).toStdString();
    }
}

QVariant HeadedTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row() + 1, index.column() + 1);
    if (role == Qt::AccessibleTextRole)
        return spokenCellText(cellText(index.row() + 1, index.column() + 1));
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant HeadedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? cellText(0, section + 1) : cellText(section + 1, 0);
}

void HeadedTableModel::refreshAll()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

TextGridModel::TextGridModel(int rows, int columns, QObject *parent)
    : HeadedTableModel(parent), m_rows(std::max(rows, 1)), m_cols(std::max(columns, 1))
{
    for (int i = 0; i < m_rows * m_cols; ++i)
        m_texts.append(QString());
}

QString TextGridModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_cols)
        return {};
    return m_texts.at(row * m_cols + column);
}

void TextGridModel::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_cols)
        return;
    m_texts[row * m_cols + column] = text;
    if (row == 0 && column > 0)
        emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    else if (column == 0 && row > 0)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else if (row > 0 && column > 0)
        emit dataChanged(index(row - 1, column - 1), index(row - 1, column - 1), {Qt::DisplayRole});
}

HeadedGridView::HeadedGridView(QWidget *parent) : QTableView(parent)
{
    // Fixed sections: the view never asks the model how wide or tall a cell is.
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab leaves the grid for the window's next control; the arrow keys move
    // between the cells.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(true);
    // The corner button draws an empty header section; it shows the corner text here.
    m_corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner)
        m_corner->installEventFilter(this);
}

void HeadedGridView::setHeadedModel(HeadedTableModel *model)
{
    m_model = model;
    setModel(model);
    fitCorner();
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, &HeadedGridView::fitCorner);
}

// The heading column is at least as wide as the corner text.
void HeadedGridView::fitCorner()
{
    const QString corner = m_model ? m_model->cellText(0, 0) : QString();
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(corner) + 12);
    if (m_corner)
        m_corner->update();
}

bool HeadedGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_corner && event->type() == QEvent::Paint && m_model) {
        QStylePainter painter(m_corner);
        QStyleOptionHeader option;
        option.initFrom(m_corner);
        option.rect = m_corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.textAlignment = Qt::AlignCenter;
        option.text = m_model->cellText(0, 0);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void HeadedGridView::fitToContents(int columnWidth)
{
    horizontalHeader()->setDefaultSectionSize(columnWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rows = m_model ? m_model->rowCount() : 0;
    const int columns = m_model ? m_model->columnCount() : 0;
    const int frame = 2 * frameWidth();
    const int width = verticalHeader()->sizeHint().width() + columns * columnWidth + frame;
    const int height = horizontalHeader()->sizeHint().height() +
                       rows * verticalHeader()->defaultSectionSize() + frame;
    setFixedSize(width, height);
}

void HeadedGridView::selectAllCells()
{
    if (!m_model || m_model->rowCount() < 1 || m_model->columnCount() < 1)
        return;
    const QModelIndex first = m_model->index(0, 0);
    const QModelIndex last = m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

bool HeadedGridView::selectedRectangle(int &top, int &left, int &bottom, int &right) const
{
    if (!m_model || m_model->rowCount() < 1 || m_model->columnCount() < 1)
        return false;
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        QModelIndex current = currentIndex();
        if (!current.isValid())
            current = m_model->index(0, 0);
        top = bottom = current.row() + 1;
        left = right = current.column() + 1;
        return true;
    }
    top = left = INT_MAX;
    bottom = right = 0;
    for (const QItemSelectionRange &range : selection) {
        top = std::min(top, range.top() + 1);
        left = std::min(left, range.left() + 1);
        bottom = std::max(bottom, range.bottom() + 1);
        right = std::max(right, range.right() + 1);
    }
    return true;
}

long long HeadedGridView::selectedCellCount() const
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!selectedRectangle(top, left, bottom, right))
        return 0;
    return static_cast<long long>(bottom - top + 1) * static_cast<long long>(right - left + 1);
}

std::string HeadedGridView::selectionText() const
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!selectedRectangle(top, left, bottom, right))
        return {};
    std::string text;
    // Most cells of a large grid are "0." and a tab.
    text.reserve(static_cast<std::size_t>(selectedCellCount()) * 3);
    for (int r = top; r <= bottom; ++r) {
        m_model->appendRowText(r, left, right, text);
        text += '\n';
    }
    return text;
}

}  // namespace kelvane
