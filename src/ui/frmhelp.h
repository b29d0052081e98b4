// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's manual in a window of its own: the HTML pages compiled into
// the program, a contents list made from the links of the first page, the
// index of terms, a search through every page, back and forward through the
// pages visited, and a find bar for the page on show. One window per owner;
// closing it only hides it, so its history survives.

#include <QList>
#include <QMainWindow>
#include <QUrl>

#include "ui/manualindex.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kelvane {

class frmHelp : public QMainWindow {
    Q_OBJECT

public:
    // The manual's first page, the contents.
    static QUrl manualHome();

    explicit frmHelp(QWidget *parent = nullptr, const QUrl &home = manualHome());

    // Shows the help window of `owner`, creating it at the first page on
    // first use, and brings it to the front.
    static frmHelp *showManual(QWidget *owner);

    void showPage(const QUrl &url);
    void goHome();
    // Opens the find bar with the field selected; closeFind hides it.
    void startFind();
    void closeFind();
    // Looks for the find field's text after (or before) the current
    // selection, wrapping round the page; false when the page lacks it.
    bool findNext(bool backwards = false);

    // The Search tab with its field selected; search() fills its results
    // list with the titles of the pages holding every word, the page with
    // the most matches first, and returns how many pages it found.
    void startSearch();
    int search(const QString &query);
    // Opens the result in the given row on the first match, with the find
    // bar holding the query so Find Next goes on through the page.
    void openSearchResult(int row);
    // The Index tab with its filter field selected; filterIndex() shows the
    // terms holding the text.
    void startIndex();
    void filterIndex(const QString &text);

    QTextBrowser *browser() const { return m_browser; }
    QListWidget *contents() const { return m_contents; }
    QTabWidget *sidePanes() const { return m_sidePanes; }
    QLineEdit *searchField() const { return m_searchField; }
    QListWidget *searchResults() const { return m_searchResults; }
    QLineEdit *indexFilter() const { return m_indexFilter; }
    QTreeWidget *termIndex() const { return m_termIndex; }
    QLineEdit *findField() const { return m_findField; }
    QWidget *findBar() const { return m_findBar; }
    QAction *action(const char *name) const;

protected:
    // Escape closes the find bar; Shift+Enter in the find field looks back.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFindBar();
    void buildActions();
    void buildContents();
    QWidget *buildIndexPane();
    QWidget *buildSearchPane();
    void openIndexItem(QTreeWidgetItem *item);
    // Shows url and selects the first place on it that holds text (the
    // whole text, else its first word), leaving the find field holding it.
    void showPageAt(const QUrl &url, const QString &text);
    void scrollToCursor();
    void pageChanged(const QUrl &url);
    void findChanged();
    void showFindResult(bool found);
    void zoom(int steps);

    QUrl m_home;
    QTextBrowser *m_browser = nullptr;
    QListWidget *m_contents = nullptr;
    QTabWidget *m_sidePanes = nullptr;
    QLineEdit *m_searchField = nullptr;
    QListWidget *m_searchResults = nullptr;
    QLabel *m_searchStatus = nullptr;
    QLineEdit *m_indexFilter = nullptr;
    QTreeWidget *m_termIndex = nullptr;
    QList<ManualPage> m_pages;  // read at the first search
    QList<SearchHit> m_hits;
    QString m_searched;  // the query behind m_hits
    QWidget *m_findBar = nullptr;
    QLineEdit *m_findField = nullptr;
    QLabel *m_findStatus = nullptr;
    int m_zoom = 0;  // font steps away from the pages' own size
};

}  // namespace kelvane
