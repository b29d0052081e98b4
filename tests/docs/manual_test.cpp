// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the manual compiled into the program from its first page: every link,
// image and style sheet resolves inside the manual, every anchor a link names
// exists, every page has a title and leads back to the contents, and every
// page and figure of the manual is reached from the first page.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

namespace {

const QString root = QStringLiteral(":/manual/");

struct Reference {
    QString from;      // the page holding it
    QString text;      // as written
    QString target;    // resource path
    QString fragment;  // anchor on the target page, or empty
};

QString read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QSet<QString> matches(const QString &html, const QString &pattern)
{
    QSet<QString> found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(html);
    while (it.hasNext())
        found.insert(it.next().captured(2));
    return found;
}

class ManualWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStringList queue{root + "index.html"};
        while (!queue.isEmpty()) {
            const QString page = queue.takeFirst();
            if (m_pages.contains(page))
                continue;
            const QString html = read(page);
            m_pages.insert(page, html);
            const QUrl base = QUrl(QStringLiteral("qrc") + page);
            for (const QString &text : matches(html, R"re((href|src)="([^"]*)")re")) {
                const QUrl url(text);
                const QUrl resolved = base.resolved(url);
                const Reference ref{page, text, QLatin1Char(':') + resolved.path(),
                                    resolved.fragment()};
                m_references.append(ref);
                if (url.isRelative() && ref.target.endsWith(".html") && QFile::exists(ref.target))
                    queue.append(ref.target);
            }
        }
    }

    QMap<QString, QString> m_pages;  // resource path to its HTML
    QList<Reference> m_references;
};

TEST_F(ManualWalk, EveryReferenceResolvesInsideTheManual)
{
    QStringList faults;
    for (const Reference &ref : m_references) {
        const QString where = ref.from + ": " + ref.text;
        if (!QUrl(ref.text).isRelative() || ref.text.startsWith('/')) {
            faults << where + " leaves the manual";
            continue;
        }
        if (!QFile::exists(ref.target)) {
            faults << where + " names no file";
            continue;
        }
        if (ref.target.endsWith(".png") && QImage(ref.target).isNull())
            faults << where + " is no image";
        if (!ref.fragment.isEmpty()) {
            const QSet<QString> anchors = matches(read(ref.target), R"re((name|id)="([^"]*)")re");
            if (!anchors.contains(ref.fragment))
                faults << where + " names no anchor on its page";
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_GE(m_pages.size(), 10);
}

TEST_F(ManualWalk, EveryPageHasATitleAndLeadsBackToTheContents)
{
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        QTextDocument document;
        document.setHtml(it.value());
        EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        EXPECT_TRUE(
            it.value().contains(R"(<link rel="stylesheet" type="text/css" href="manual.css">)"));
        if (!it.key().endsWith("/index.html")) {
            EXPECT_TRUE(it.value().contains(R"(href="index.html")"));
        }
    }
}

TEST_F(ManualWalk, EveryFileOfTheManualIsReached)
{
    QSet<QString> reached(m_pages.keyBegin(), m_pages.keyEnd());
    for (const Reference &ref : m_references)
        reached.insert(ref.target);
    QStringList unreached;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (!reached.contains(file))
            unreached << file;
    }
    EXPECT_TRUE(unreached.isEmpty()) << unreached.join('\n').toStdString();
}

}  // namespace
