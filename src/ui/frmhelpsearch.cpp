// SPDX-License-Identifier: GPL-3.0-or-later
// The help window's Index and Search tabs: the index of terms with a field
// that narrows it, and a search of every page whose results list the pages
// by title. Both open a page on the place the reader asked for.
#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/frmhelp.h"

namespace kelvane {

QWidget *frmHelp::buildIndexPane()
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(2, 4, 2, 2);
    m_indexFilter = new QLineEdit;
    m_indexFilter->setObjectName(QStringLiteral("txtIndexFilter"));
    m_indexFilter->setPlaceholderText(QStringLiteral("Type a term"));
    m_indexFilter->setClearButtonEnabled(true);
    m_termIndex = new QTreeWidget;
    m_termIndex->setObjectName(QStringLiteral("treeIndex"));
    m_termIndex->setHeaderHidden(true);
    m_termIndex->setRootIsDecorated(true);
    layout->addWidget(m_indexFilter);
    layout->addWidget(m_termIndex, 1);

    // A term explained on one page opens it at once; one on several pages
    // lists them under it.
    for (const IndexEntry &entry : readTermIndex(manualTermIndex())) {
        auto *term = new QTreeWidgetItem(m_termIndex, {entry.term});
        if (entry.places.size() == 1) {
            term->setData(0, Qt::UserRole, entry.places.first().second);
            term->setToolTip(0, entry.places.first().first);
            continue;
        }
        for (const auto &place : entry.places) {
            auto *item = new QTreeWidgetItem(term, {place.first});
            item->setData(0, Qt::UserRole, place.second);
        }
    }
    connect(m_indexFilter, &QLineEdit::textChanged, this, &frmHelp::filterIndex);
    connect(m_indexFilter, &QLineEdit::returnPressed, this, [this] {
        for (int row = 0; row < m_termIndex->topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = m_termIndex->topLevelItem(row);
            if (!item->isHidden()) {
                m_termIndex->setCurrentItem(item);
                openIndexItem(item);
                return;
            }
        }
    });
    connect(m_termIndex, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { openIndexItem(item); });
    connect(m_termIndex, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { openIndexItem(item); });
    return pane;
}

QWidget *frmHelp::buildSearchPane()
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(2, 4, 2, 2);
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("txtSearch"));
    m_searchField->setPlaceholderText(QStringLiteral("Words to look for"));
    m_searchField->setClearButtonEnabled(true);
    auto *go = new QPushButton(QStringLiteral("Search"));
    go->setObjectName(QStringLiteral("btnSearch"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_searchField, 1);
    row->addWidget(go);
    m_searchStatus = new QLabel;
    m_searchStatus->setObjectName(QStringLiteral("lblSearchStatus"));
    m_searchStatus->setWordWrap(true);
    m_searchResults = new QListWidget;
    m_searchResults->setObjectName(QStringLiteral("lstSearchResults"));
    layout->addLayout(row);
    layout->addWidget(m_searchStatus);
    layout->addWidget(m_searchResults, 1);

    const auto run = [this] { search(m_searchField->text()); };
    connect(go, &QPushButton::clicked, this, run);
    connect(m_searchField, &QLineEdit::returnPressed, this, run);
    connect(m_searchResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { openSearchResult(m_searchResults->row(item)); });
    connect(m_searchResults, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { openSearchResult(m_searchResults->row(item)); });
    return pane;
}

void frmHelp::startSearch()
{
    m_sidePanes->setCurrentIndex(m_sidePanes->indexOf(m_searchField->parentWidget()));
    m_searchField->setFocus(Qt::ShortcutFocusReason);
    m_searchField->selectAll();
}

void frmHelp::startIndex()
{
    m_sidePanes->setCurrentIndex(m_sidePanes->indexOf(m_indexFilter->parentWidget()));
    m_indexFilter->setFocus(Qt::ShortcutFocusReason);
    m_indexFilter->selectAll();
}

int frmHelp::search(const QString &query)
{
    if (m_pages.isEmpty())
        m_pages = manualPages(m_home);
    m_searched = query.simplified();
    m_hits = searchManual(m_pages, m_searched);
    m_searchResults->clear();
    for (const SearchHit &hit : m_hits) {
        const ManualPage &page = m_pages[hit.page];
        auto *item = new QListWidgetItem(page.title, m_searchResults);
        item->setToolTip(hit.matches == 1 ? QStringLiteral("1 match")
                                          : QStringLiteral("%1 matches").arg(hit.matches));
    }
    if (m_searched.isEmpty())
        m_searchStatus->setText(QString());
    else if (m_hits.isEmpty())
        m_searchStatus->setText(QStringLiteral("No page holds \"%1\"").arg(m_searched));
    else
        m_searchStatus->setText(m_hits.size() == 1 ? QStringLiteral("1 page")
                                                   : QStringLiteral("%1 pages").arg(m_hits.size()));
    if (!m_hits.isEmpty())
        m_searchResults->setCurrentRow(0);
    return static_cast<int>(m_hits.size());
}

void frmHelp::openSearchResult(int row)
{
    if (row < 0 || row >= m_hits.size())
        return;
    showPageAt(m_pages[m_hits[row].page].url, m_searched);
}

void frmHelp::filterIndex(const QString &text)
{
    const QString wanted = text.simplified();
    QTreeWidgetItem *first = nullptr;
    for (int row = 0; row < m_termIndex->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_termIndex->topLevelItem(row);
        const bool shown = item->text(0).contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    if (first)
        m_termIndex->scrollToItem(first, QAbstractItemView::PositionAtTop);
}

void frmHelp::openIndexItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QUrl place = item->data(0, Qt::UserRole).toUrl();
    if (place.isEmpty()) {  // a term on several pages: show them
        item->setExpanded(true);
        return;
    }
    QTreeWidgetItem *term = item->parent() ? item->parent() : item;
    if (place.hasFragment())  // the anchor is the place
        showPage(place);
    else
        showPageAt(place, term->text(0));
}

void frmHelp::showPageAt(const QUrl &url, const QString &text)
{
    showPage(url);
    QString wanted = text;
    QTextCursor match = m_browser->document()->find(wanted, 0);
    if (match.isNull()) {
        wanted = text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        match = m_browser->document()->find(wanted, 0);
    }
    if (wanted.isEmpty() || match.isNull())
        return;
    m_findField->setText(wanted);
    m_findBar->show();
    showFindResult(true);
    // The find bar takes its room from the page now, not later, so the view
    // is scrolled for the page's real height.
    m_findBar->parentWidget()->layout()->activate();
    m_browser->setTextCursor(match);
    scrollToCursor();
    // Once pending resizes have reflowed the page, once more.
    QTimer::singleShot(0, this, &frmHelp::scrollToCursor);
}

// A page just set is laid out bit by bit in the background: it is laid out
// as far as the cursor first. The cursor goes a third of the way down the
// view, with the text before it in sight.
void frmHelp::scrollToCursor()
{
    m_browser->document()->documentLayout()->blockBoundingRect(m_browser->textCursor().block());
    m_browser->ensureCursorVisible();
    QScrollBar *scroll = m_browser->verticalScrollBar();
    scroll->setValue(scroll->value() + m_browser->cursorRect().top() -
                     m_browser->viewport()->height() / 3);
}

}  // namespace kelvane
