// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtmessenger.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStringList>

namespace kelvane {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QString filterSuffix(const QString &qtFilter)
{
    const qsizetype open = qtFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = qtFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return {};
    const QString pattern = qtFilter.mid(open + 1, close - open - 1).trimmed();
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.contains(QLatin1Char(' ')))
        return {};
    const QString suffix = pattern.mid(2);
    return suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

QString qtFileFilter(const std::string &filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList pairs;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        pairs << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return pairs.join(QStringLiteral(";;"));
}

void QtMessenger::message(const std::string &text, MessageIcon icon, const std::string &title)
{
    QMessageBox box(qtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtMessenger::askYesNo(const std::string &text, MessageIcon icon, const std::string &title)
{
    QMessageBox box(qtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

SaveAnswer QtMessenger::askSaveChanges(const std::string &text, const std::string &title)
{
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Each answer has its access key, whatever the desktop's button texts.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

std::optional<std::string> QtMessenger::runFileDialog(const FileDialogRequest &request, bool save)
{
    QFileDialog dialog(m_parent, QString::fromStdString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(qtFileFilter(request.filter));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    // A name typed without an extension takes the one of the chosen filter
    // ("PNG pictures (*.png)" gives png); "All files" keeps the default.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString &filter) {
            const QString suffix = filterSuffix(filter);
            dialog.setDefaultSuffix(suffix.isEmpty() ? QString::fromStdString(request.defaultSuffix)
                                                     : suffix);
        });
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString folder = QString::fromStdString(request.initialFolder);
    if (!folder.isEmpty() && QDir(folder).exists())
        dialog.setDirectory(folder);
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::string();
    return files.first().toStdString();
}

std::optional<std::string> QtMessenger::openFileName(const FileDialogRequest &request)
{
    return runFileDialog(request, false);
}

std::optional<std::string> QtMessenger::saveFileName(const FileDialogRequest &request)
{
    return runFileDialog(request, true);
}

std::string QtMessenger::clipboardText()
{
    return QApplication::clipboard()->text().toStdString();
}

void QtMessenger::setClipboardText(const std::string &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

bool QtMessenger::launchProgram(const std::string &path)
{
    return QProcess::startDetached(QString::fromStdString(path), QStringList());
}

}  // namespace kelvane
