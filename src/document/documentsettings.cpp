// The document's side of the options window and of the recent-files list:
// the options take effect through the document, so an Apply rebuilds the
// grids only for a new maximum and draws once.
#include "document/documentcommand.h"
#include "document/trussdocument.h"

#include "files/memorysettingsstore.h"
#include "model/numbertext.h"

namespace kelvane {

void TrussDocument::setCapacity(std::int16_t maxNodesOrMembers)
{
    m_state.model.maxNodesOrMembers = maxNodesOrMembers;
}

void TrussDocument::setGridLineStyle(std::int16_t style)
{
    m_state.options.gridLineStyle = style;
}

SnapFields TrussDocument::applyOptions(const SnapFields &typed)
{
    Command command(*this);
    Options &options = m_state.options;
    applySnapFields(typed, options);

    if (m_state.model.maxNodesOrMembers != m_gridsCapacity)
        rebuildGrids();
    // The redraw draws the background grid too, so a bad spacing is
    // reported once.
    drawAll(false);
    if (m_ruf)
        kelvane::rufTrim(*m_ruf);
    return SnapFields{floatText(options.snapSpacingX), floatText(options.snapSpacingY),
                      floatText(options.snapRadius), intText(options.snapStartNode)};
}

void TrussDocument::attachRecentFiles(SettingsStore *store, RecentFilesMenu &menu,
                                      MaxFilesField &field, std::function<void()> registerFileType,
                                      std::function<void()> showWelcome)
{
    if (!store) {
        m_ownSettings = std::make_unique<MemorySettingsStore>();
        store = m_ownSettings.get();
    }
    m_ruf = std::make_unique<RecentFiles>(RecentFiles{*store, menu, field, m_state.messenger,
                                                      std::move(registerFileType),
                                                      std::move(showWelcome)});
    rufLoad(*m_ruf);
}

void TrussDocument::rufAddFile(const std::string &path)
{
    if (m_ruf)
        kelvane::rufAddFile(*m_ruf, path);
}

bool TrussDocument::openRecentFile(const std::string &path)
{
    // Unsaved changes are asked about before anything changes.
    if (!askToSave())
        return false;
    Command command(*this);
    m_state.currentFileName = path;
    rufAddFile(path);
    return openAsked(path, false);
}

}  // namespace kelvane
