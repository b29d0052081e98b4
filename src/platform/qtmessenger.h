// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's Messenger: QMessageBox, QFileDialog, QClipboard and
// QProcess::startDetached, parented to a window of the program.

#include <QPointer>
#include <QWidget>

#include "messages/messenger.h"

namespace kelvane {

class QtMessenger : public Messenger {
public:
    explicit QtMessenger(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void message(const std::string &text, MessageIcon icon, const std::string &title) override;
    bool askYesNo(const std::string &text, MessageIcon icon, const std::string &title) override;
    SaveAnswer askSaveChanges(const std::string &text, const std::string &title) override;
    std::optional<std::string> openFileName(const FileDialogRequest &request) override;
    std::optional<std::string> saveFileName(const FileDialogRequest &request) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string &text) override;
    bool launchProgram(const std::string &path) override;

private:
    std::optional<std::string> runFileDialog(const FileDialogRequest &request, bool save);

    QPointer<QWidget> m_parent;
};

// "Kelvane files|*.kvn|All files|*.*" as Qt's "Kelvane files (*.kvn);;All files (*.*)".
QString qtFileFilter(const std::string &filter);

// The extension a Qt filter with one "*.ext" pattern stands for ("PNG
// pictures (*.png)" gives "png"); empty for "*.*" or several patterns.
QString filterSuffix(const QString &qtFilter);

}  // namespace kelvane
