// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/messagebar.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace kelvane {

MessageBar::MessageBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("messageBar"));
    setFrameShape(QFrame::StyledPanel);
    // Pale amber with dark text, whatever the desktop's theme: it must stand
    // out from the white drawing beneath.
    setStyleSheet(QStringLiteral("#messageBar { background: #fff3cd; border: 1px solid #c9a227; }"
                                 "#messageBar QLabel { color: #3d3000; }"));
    m_icon = new QLabel(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("messageText"));
    m_summary->setWordWrap(true);
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("messageDetailsText"));
    m_details->setWordWrap(true);
    m_details->hide();
    m_detailsButton = new QToolButton(this);
    m_detailsButton->setObjectName(QStringLiteral("messageDetails"));
    m_detailsButton->setText(tr("Details"));
    m_detailsButton->setCheckable(true);
    m_detailsButton->setAccessibleName(tr("Message details"));
    m_closeButton = new QToolButton(this);
    m_closeButton->setObjectName(QStringLiteral("messageClose"));
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setAccessibleName(tr("Close message"));

    // The buttons take the focus from Tab only, and only while the bar is
    // shown: a click leaves the focus on the display, whose child window the
    // menus follow. Tab from the display reaches them, Escape closes the
    // bar. The texts stay plain labels for the same reason.
    setButtonsTakeTab(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 4, 4);
    layout->addWidget(m_icon, 0, 0, Qt::AlignTop);
    layout->addWidget(m_summary, 0, 1);
    layout->addWidget(m_detailsButton, 0, 2, Qt::AlignTop);
    layout->addWidget(m_closeButton, 0, 3, Qt::AlignTop);
    layout->addWidget(m_details, 1, 1, 1, 3);
    layout->setColumnStretch(1, 1);

    connect(m_detailsButton, &QToolButton::toggled, this, &MessageBar::showDetails);
    connect(m_closeButton, &QToolButton::clicked, this, &MessageBar::dismiss);
    hide();
}

void MessageBar::showNotes(const std::vector<std::string> &notes)
{
    if (notes.empty()) {
        hide();
        return;
    }
    bool warning = false;
    QStringList texts;
    for (const std::string &note : notes) {
        warning = warning || note.rfind("Warning", 0) == 0;
        texts << QString::fromStdString(note);
    }
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_icon->setPixmap(style()
                          ->standardIcon(warning ? QStyle::SP_MessageBoxWarning
                                                 : QStyle::SP_MessageBoxInformation)
                          .pixmap(extent, extent));
    // The first line of the first note; the rest behind Details.
    QString line = texts.front().section(QLatin1Char('\n'), 0, 0);
    if (texts.size() > 1)
        line += tr(" (%1 notes)").arg(texts.size());
    m_summary->setText(line);
    m_details->setText(texts.join(QStringLiteral("\n\n")));
    m_detailsButton->setChecked(false);
    m_details->hide();
    show();
    raise();
    emit resized();
}

void MessageBar::dismiss()
{
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    if (hadFocus && parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    emit resized();
}

void MessageBar::showEvent(QShowEvent *event)
{
    setButtonsTakeTab(true);
    QFrame::showEvent(event);
}

void MessageBar::hideEvent(QHideEvent *event)
{
    setButtonsTakeTab(false);
    QFrame::hideEvent(event);
}

void MessageBar::setButtonsTakeTab(bool take)
{
    const Qt::FocusPolicy policy = take ? Qt::TabFocus : Qt::NoFocus;
    m_detailsButton->setFocusPolicy(policy);
    m_closeButton->setFocusPolicy(policy);
}

void MessageBar::showDetails(bool shown)
{
    m_details->setVisible(shown);
    m_detailsButton->setText(shown ? tr("Hide Details") : tr("Details"));
    emit resized();
}

}  // namespace kelvane
