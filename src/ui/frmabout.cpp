// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmabout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef KELVANE_VERSION_MAJOR
#error "The build passes the program version as KELVANE_VERSION_MAJOR, _MINOR and _PATCH"
#endif

namespace kelvane {

namespace {

constexpr int iconSize = 64;    // pixels
constexpr int textWidth = 380;  // pixels, for the wrapped paragraphs

QLabel *paragraph(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setMinimumWidth(textWidth);
    return label;
}

}  // namespace

QIcon programIcon()
{
    // Drawn from the SVG by Qt's SVG icon engine; without that plugin the
    // icon has no pixmaps, and the window icon stands in.
    QIcon icon(QStringLiteral(":/icons/kelvane.svg"));
    if (icon.pixmap(iconSize, iconSize).isNull())
        return QApplication::windowIcon();
    return icon;
}

QString frmAbout::versionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(KELVANE_VERSION_MAJOR)
        .arg(KELVANE_VERSION_MINOR)
        .arg(KELVANE_VERSION_PATCH);
}

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmAbout");
    setWindowTitle("About Kelvane");
    setModal(false);

    m_picIcon = new QLabel(this);
    m_picIcon->setObjectName("picIcon");
    m_picIcon->setPixmap(programIcon().pixmap(iconSize, iconSize));
    m_picIcon->setFixedSize(iconSize, iconSize);

    m_lblTitle = new QLabel("Kelvane", this);
    m_lblTitle->setObjectName("lblTitle");
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);

    m_lblVersion = new QLabel(versionText(), this);
    m_lblVersion->setObjectName("lblVersion");

    m_lblDescription = paragraph(
        "Kelvane is a program for the analysis of pin jointed trusses. It features a graphical "
        "user interface for input and results, but gives the engineer direct access to the "
        "numerical data before and after an analysis.",
        "lblDescription", this);
    auto *features = paragraph("Kelvane 3.0 features viewing of the stiffness matrix analysis "
                               "method as it procedues through solution - particularly useful for "
                               "students.",
                               "lblFeatures", this);
    auto *feedback = paragraph(
        "Feedback, good and bad, is welcome and forms this program's future.", "lblFeedback", this);
    m_lblDisclaimer = paragraph(
        "This program is provided as is, without warranty of any kind, express or implied, "
        "including fitness for a particular purpose. The authors accept no liability for any "
        "loss or damage arising from its use. Check every result independently before relying "
        "on it in a design.",
        "lblDisclaimer", this);
    QFont smallFont = m_lblDisclaimer->font();
    smallFont.setPointSizeF(smallFont.pointSizeF() * 0.9);
    m_lblDisclaimer->setFont(smallFont);
    m_lblDisclaimer->setFrameShape(QFrame::StyledPanel);
    m_lblDisclaimer->setMargin(6);

    m_cmdOK = new QPushButton("OK", this);
    m_cmdOK->setObjectName("cmdOK");
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::close);

    auto *heading = new QVBoxLayout;
    heading->addWidget(m_lblTitle);
    heading->addWidget(m_lblVersion);
    heading->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_picIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(heading, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addWidget(m_lblDescription);
    layout->addWidget(features);
    layout->addWidget(feedback);
    layout->addSpacing(6);
    layout->addWidget(m_lblDisclaimer);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

frmAbout *frmAbout::showAbout(QWidget *parent)
{
    auto *box = new frmAbout(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    return box;
}

}  // namespace kelvane
