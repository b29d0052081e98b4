// The main window's side of the file commands: the dialogs' start folder and
// the display's picture; the commands themselves are the document's.
#include <QDir>
#include <QStandardPaths>

#include "ui/frmgraph.h"
#include "ui/frmmain.h"

namespace kelvane {

namespace {

// "KVN" in the desktop folder when it exists; else the dialog's own default.
std::string dialogFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString folder = QDir(desktop).filePath(QStringLiteral("KVN"));
    return QDir(folder).exists() ? folder.toStdString() : std::string();
}

}  // namespace

void frmMain::newModel()
{
    m_document.setDialogFolder(dialogFolder());
    m_document.newModel();
}

void frmMain::openModel(const std::string &fileName)
{
    m_document.setDialogFolder(dialogFolder());
    m_document.openModel(fileName);
}

// The menus' Open. From the display the grids are rebuilt for the file's
// capacity as well; that happens once the file has been read, so a cancelled
// or failed Open leaves the grids and the capacity as they were.
void frmMain::openFromMenu()
{
    m_document.setDialogFolder(dialogFolder());
    m_document.openModel("", m_displayActive);
}

void frmMain::saveModel(bool saveToCurrent)
{
    m_document.setDialogFolder(dialogFolder());
    m_document.saveModel(saveToCurrent);
}

void frmMain::saveDisplayPicture()
{
    m_document.setDialogFolder(dialogFolder());
    m_document.saveDisplayPicture(
        [this](const std::string &path) { return m_graph->Disp().save(path); });
}

void frmMain::checkpointModel()
{
    m_document.checkpointModel();
}

}  // namespace kelvane
