// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/manualindex.h"

#include <algorithm>

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace kelvane {

namespace {

// The file behind a manual URL: a resource path for qrc:, a local file for file:.
QString localPath(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.toLocalFile();
}

bool readHtml(const QUrl &url, QTextDocument &document)
{
    QFile file(localPath(url));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return true;
}

// The targets of a block's links, in order, with their texts.
QList<QPair<QString, QUrl>> linksOf(const QTextBlock &block, const QUrl &base)
{
    QList<QPair<QString, QUrl>> links;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isAnchor() && !format.anchorHref().isEmpty())
            links.append(
                {it.fragment().text().simplified(), base.resolved(QUrl(format.anchorHref()))});
    }
    return links;
}

int countOf(const QString &text, const QString &word)
{
    int count = 0;
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + word.size(), Qt::CaseInsensitive))
        ++count;
    return count;
}

}  // namespace

QList<ManualPage> manualPages(const QUrl &home)
{
    QList<ManualPage> pages;
    QList<QUrl> queue{home.adjusted(QUrl::RemoveFragment)};
    QSet<QUrl> seen{queue.first()};
    while (!queue.isEmpty()) {
        const QUrl url = queue.takeFirst();
        QTextDocument document;
        if (!readHtml(url, document))
            continue;
        pages.append(
            {url, document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()});
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (const auto &link : linksOf(block, url)) {
                const QUrl page = link.second.adjusted(QUrl::RemoveFragment);
                if (page.scheme() != home.scheme() ||
                    !page.path().endsWith(QLatin1String(".html")) || seen.contains(page))
                    continue;
                seen.insert(page);
                queue.append(page);
            }
        }
    }
    return pages;
}

QList<SearchHit> searchManual(const QList<ManualPage> &pages, const QString &query)
{
    const QStringList words = query.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<SearchHit> hits;
    if (words.isEmpty())
        return hits;
    for (int p = 0; p < pages.size(); ++p) {
        int matches = 0;
        bool every = true;
        for (const QString &word : words) {
            const int count = countOf(pages[p].text, word);
            every = every && count > 0;
            matches += count;
        }
        if (every)
            hits.append({p, matches});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SearchHit &a, const SearchHit &b) { return a.matches > b.matches; });
    return hits;
}

QList<IndexEntry> readTermIndex(const QUrl &page)
{
    QList<IndexEntry> entries;
    QTextDocument document;
    if (!readHtml(page, document))
        return entries;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const QList<QPair<QString, QUrl>> places = linksOf(block, page);
        if (colon <= 0 || places.isEmpty())
            continue;
        entries.append({text.left(colon).simplified(), places});
    }
    return entries;
}

QUrl manualTermIndex()
{
    return QUrl(QStringLiteral("qrc:/manual/terms.html"));
}

}  // namespace kelvane
