// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmhelp.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr const char *helpTitle = "Kelvane Help";

// The file behind a manual URL: a resource path for qrc:, a local file for file:.
QString localPath(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.toLocalFile();
}

QUrl pageOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

struct ContentsEntry {
    QString title;
    QUrl page;
};

// The pages the first page links to, in the order of the links, each once.
QList<ContentsEntry> contentsOf(const QUrl &home)
{
    QFile file(localPath(home));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    QList<ContentsEntry> entries{{QStringLiteral("Contents"), home}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            const QUrl page = pageOf(home.resolved(QUrl(format.anchorHref())));
            const bool listed = std::any_of(entries.begin(), entries.end(),
                                            [&](const ContentsEntry &e) { return e.page == page; });
            if (!listed && page.scheme() == home.scheme())
                entries.append({it.fragment().text().simplified(), page});
        }
    }
    return entries;
}

}  // namespace

QUrl frmHelp::manualHome()
{
    return QUrl(QStringLiteral("qrc:/manual/index.html"));
}

frmHelp::frmHelp(QWidget *parent, const QUrl &home) : QMainWindow(parent, Qt::Window), m_home(home)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QLatin1String(helpTitle));

    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("txtManual"));
    m_browser->setOpenExternalLinks(false);
    m_contents = new QListWidget;
    m_contents->setObjectName(QStringLiteral("lstContents"));

    buildFindBar();

    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_browser, 1);
    pageLayout->addWidget(m_findBar);

    m_sidePanes = new QTabWidget;
    m_sidePanes->setObjectName(QStringLiteral("tabsHelp"));
    m_sidePanes->addTab(m_contents, QStringLiteral("Contents"));
    m_sidePanes->addTab(buildIndexPane(), QStringLiteral("Index"));
    m_sidePanes->addTab(buildSearchPane(), QStringLiteral("Search"));
    // All three tabs in sight, however narrow the window.
    m_sidePanes->setMinimumWidth(m_sidePanes->tabBar()->sizeHint().width() + 4);

    auto *splitter = new QSplitter;
    splitter->addWidget(m_sidePanes);
    splitter->addWidget(page);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 950});
    setCentralWidget(splitter);

    buildActions();
    connect(m_browser, &QTextBrowser::sourceChanged, this, &frmHelp::pageChanged);
    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { showPage(item->data(Qt::UserRole).toUrl()); });
    connect(m_contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showPage(item->data(Qt::UserRole).toUrl()); });
    connect(m_findField, &QLineEdit::textEdited, this, &frmHelp::findChanged);
    connect(m_findField, &QLineEdit::returnPressed, this, [this] { findNext(false); });

    m_findBar->hide();
    buildContents();
    m_browser->setSource(m_home);
    // Roomy, but within the screen: a small one at a large scale has little room.
    QSize size(1180, 800);
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        size = size.boundedTo(QSize(room.width() - 40, room.height() - 40));
    }
    resize(size);
}

void frmHelp::buildFindBar()
{
    m_findField = new QLineEdit;
    m_findField->setObjectName(QStringLiteral("txtFind"));
    m_findField->setPlaceholderText(QStringLiteral("Find in page"));
    m_findField->setClearButtonEnabled(true);
    m_findField->installEventFilter(this);
    m_findStatus = new QLabel(QStringLiteral("Not found"));
    m_findStatus->setObjectName(QStringLiteral("lblFindStatus"));
    m_findStatus->hide();

    m_findBar = new QWidget;
    m_findBar->setObjectName(QStringLiteral("findBar"));
    auto *findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(4, 2, 4, 2);
    findLayout->addWidget(new QLabel(QStringLiteral("Find:")));
    findLayout->addWidget(m_findField, 1);
    auto findButton = [this, findLayout](const QString &text, QStyle::StandardPixmap icon,
                                         auto slot) {
        auto *button = new QToolButton;
        button->setText(text);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, slot);
        findLayout->addWidget(button);
    };
    findButton(QStringLiteral("Previous"), QStyle::SP_ArrowUp, [this] { findNext(true); });
    findButton(QStringLiteral("Next"), QStyle::SP_ArrowDown, [this] { findNext(false); });
    findLayout->addWidget(m_findStatus);
    findButton(QStringLiteral("Close"), QStyle::SP_DialogCloseButton, [this] { closeFind(); });
}

// The window's commands with their keys; the navigation ones also on the toolbar.
void frmHelp::buildActions()
{
    auto add = [this](const char *name, const QString &text, QList<QKeySequence> keys, auto slot) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(keys);
        if (!keys.isEmpty())
            a->setToolTip(QStringLiteral("%1 (%2)").arg(
                QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("...")),
                keys.first().toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    QStyle *style = this->style();
    QAction *back =
        add("actBack", QStringLiteral("&Back"), QKeySequence::keyBindings(QKeySequence::Back),
            [this] { m_browser->backward(); });
    back->setIcon(style->standardIcon(QStyle::SP_ArrowBack));
    QAction *forward =
        add("actForward", QStringLiteral("&Forward"),
            QKeySequence::keyBindings(QKeySequence::Forward), [this] { m_browser->forward(); });
    forward->setIcon(style->standardIcon(QStyle::SP_ArrowForward));
    QAction *contents = add("actContents", QStringLiteral("&Contents"),
                            {QKeySequence(Qt::ALT | Qt::Key_Home)}, [this] { goHome(); });
    contents->setIcon(style->standardIcon(QStyle::SP_DirHomeIcon));
    QAction *find = add("actFind", QStringLiteral("&Find..."),
                        QKeySequence::keyBindings(QKeySequence::Find), [this] { startFind(); });
    find->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"),
                                   style->standardIcon(QStyle::SP_FileDialogContentsView)));
    add("actFindNext", QStringLiteral("Find &Next"),
        QKeySequence::keyBindings(QKeySequence::FindNext), [this] { findNext(false); });
    add("actFindPrevious", QStringLiteral("Find &Previous"),
        QKeySequence::keyBindings(QKeySequence::FindPrevious), [this] { findNext(true); });
    QAction *searchAll =
        add("actSearch", QStringLiteral("&Search All Pages..."),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}, [this] { startSearch(); });
    searchAll->setIcon(QIcon::fromTheme(QStringLiteral("system-search"),
                                        style->standardIcon(QStyle::SP_FileDialogDetailedView)));
    add("actIndex", QStringLiteral("&Index"), {QKeySequence(Qt::CTRL | Qt::Key_I)},
        [this] { startIndex(); });
    add("actZoomIn", QStringLiteral("Zoom &In"), QKeySequence::keyBindings(QKeySequence::ZoomIn),
        [this] { zoom(1); });
    add("actZoomOut", QStringLiteral("Zoom &Out"), QKeySequence::keyBindings(QKeySequence::ZoomOut),
        [this] { zoom(-1); });
    add("actZoomReset", QStringLiteral("&Normal Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
        [this] { zoom(-m_zoom); });
    add("actClose", QStringLiteral("&Close"), QKeySequence::keyBindings(QKeySequence::Close),
        [this] { close(); });

    QToolBar *bar = addToolBar(QStringLiteral("Navigation"));
    bar->setObjectName(QStringLiteral("tbHelp"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(back);
    bar->addAction(forward);
    bar->addAction(contents);
    bar->addSeparator();
    bar->addAction(find);
    bar->addAction(searchAll);

    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
}

frmHelp *frmHelp::showManual(QWidget *owner)
{
    auto *help =
        owner ? owner->findChild<frmHelp *>(QStringLiteral("frmHelp"), Qt::FindDirectChildrenOnly)
              : nullptr;
    if (!help)
        help = new frmHelp(owner);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

QAction *frmHelp::action(const char *name) const
{
    return findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void frmHelp::showPage(const QUrl &url)
{
    m_browser->setSource(url);
}

void frmHelp::goHome()
{
    m_browser->setSource(m_home);
}

void frmHelp::buildContents()
{
    for (const ContentsEntry &entry : contentsOf(m_home)) {
        auto *item = new QListWidgetItem(entry.title, m_contents);
        item->setData(Qt::UserRole, entry.page);
    }
}

void frmHelp::pageChanged(const QUrl &url)
{
    const QString title = m_browser->documentTitle();
    const QString help = QLatin1String(helpTitle);
    setWindowTitle(title.isEmpty() || title == help ? help : title + QStringLiteral(" - ") + help);
    const QUrl page = pageOf(url);
    for (int row = 0; row < m_contents->count(); ++row) {
        if (m_contents->item(row)->data(Qt::UserRole).toUrl() == page) {
            m_contents->setCurrentRow(row);
            break;
        }
    }
    showFindResult(true);
}

void frmHelp::closeFind()
{
    m_findBar->hide();
    m_browser->setFocus();
}

void frmHelp::startFind()
{
    m_findBar->show();
    m_findField->setFocus(Qt::ShortcutFocusReason);
    m_findField->selectAll();
}

bool frmHelp::findNext(bool backwards)
{
    const QString text = m_findField->text();
    if (text.isEmpty()) {
        startFind();
        showFindResult(true);
        return false;
    }
    QTextDocument::FindFlags flags;
    if (backwards)
        flags |= QTextDocument::FindBackward;
    bool found = m_browser->find(text, flags);
    if (!found) {  // round the page once
        QTextCursor cursor = m_browser->textCursor();
        cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(cursor);
        found = m_browser->find(text, flags);
    }
    showFindResult(found);
    return found;
}

// Typing refines the match in place: the search starts again where the
// current match begins.
void frmHelp::findChanged()
{
    QTextCursor cursor = m_browser->textCursor();
    cursor.setPosition(cursor.selectionStart());
    m_browser->setTextCursor(cursor);
    if (m_findField->text().isEmpty())
        showFindResult(true);
    else
        findNext(false);
}

void frmHelp::showFindResult(bool found)
{
    m_findStatus->setVisible(!found);
    m_findField->setStyleSheet(found ? QString() : QStringLiteral("background: #ffd6d6;"));
}

// A few steps either way: the text never shrinks to nothing, and Normal Size
// can always undo exactly what was done.
void frmHelp::zoom(int steps)
{
    constexpr int smallest = -6;
    constexpr int largest = 20;
    steps = std::clamp(m_zoom + steps, smallest, largest) - m_zoom;
    if (steps == 0)
        return;
    m_zoom += steps;
    if (steps > 0)
        m_browser->zoomIn(steps);
    else
        m_browser->zoomOut(-steps);
}

bool frmHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_findField && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            closeFind();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ShiftModifier)) {
            findNext(true);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace kelvane
