// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the help window knows of the manual as a whole: every page reached
// from the first one with its title and plain text, so a search can look
// through all of them at once, and the index of terms, read from the
// manual's own index page so that the page in a browser and the list in the
// help window are the same index.

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace kelvane {

struct ManualPage {
    QUrl url;       // without a fragment
    QString title;  // the page's <title>
    QString text;   // its plain text
};

// Every page of the manual, the first page first and the rest in the order
// their links are first met, each once. Only pages under the first page's
// scheme are followed; a page that cannot be read is left out.
QList<ManualPage> manualPages(const QUrl &home);

struct SearchHit {
    int page = 0;     // index into the pages searched
    int matches = 0;  // occurrences of the query's words on that page
};

// The pages holding every word of the query (case does not matter), the
// most matches first, pages with as many in manual order. Words are
// separated by blanks; an empty query finds nothing.
QList<SearchHit> searchManual(const QList<ManualPage> &pages, const QString &query);

struct IndexEntry {
    QString term;
    QList<QPair<QString, QUrl>> places;  // the link's text and its target
};

// The index page's terms: each paragraph of the page whose text starts with
// a term followed by a colon and holds links names the places of that term.
QList<IndexEntry> readTermIndex(const QUrl &page);

// The manual's index of terms.
QUrl manualTermIndex();

}  // namespace kelvane
