// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: the program's icon, name, version and purpose, and a
// disclaimer. Shown without blocking the other windows; each showing makes a
// new box, which its OK button closes and discards.

#include <QDialog>
#include <QIcon>

class QLabel;
class QPushButton;

namespace kelvane {

class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    // Creates a box and shows it modeless; it deletes itself when closed.
    static frmAbout *showAbout(QWidget *parent = nullptr);

    // "Version " and the build's major.minor.patch.
    static QString versionText();

private:
    QLabel *m_picIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblDescription = nullptr;
    QLabel *m_lblDisclaimer = nullptr;
    QPushButton *m_cmdOK = nullptr;
};

// The program's icon, compiled into the program, or the application's
// window icon when it cannot be drawn.
QIcon programIcon();

}  // namespace kelvane
