// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recent-file items of a File menu as the recent-files list sees them:
// actions inserted before the separator mnuBar4, item 1 made at once and
// hidden. Choosing an item reports its number and stored path.

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <vector>

#include "files/ruf.h"

namespace kelvane {

class QtRecentFilesMenu : public RecentFilesMenu {
public:
    using Chosen = std::function<void(int item, const std::string &path)>;

    // bar3 and bar4 are separators of menu; the items go between them.
    QtRecentFilesMenu(QMenu *menu, QAction *bar3, QAction *bar4, Chosen chosen);
    ~QtRecentFilesMenu() override;
    QtRecentFilesMenu(const QtRecentFilesMenu &) = delete;
    QtRecentFilesMenu &operator=(const QtRecentFilesMenu &) = delete;

    int itemCount() const override { return static_cast<int>(m_items.size()); }
    void setItemCount(int count) override;
    void setItemCaption(int item, const std::string &caption) override;
    void setItemPath(int item, const std::string &path) override;
    std::string itemPath(int item) const override;
    void setItemVisible(int item, bool visible) override;
    void setBar3Visible(bool visible) override;
    void setBar4Visible(bool visible) override;

    // Item i's action (1-based), for tests and for enabling.
    QAction *action(int item) const;

private:
    QAction *createItem();

    QPointer<QMenu> m_menu;
    QPointer<QAction> m_bar3;
    QPointer<QAction> m_bar4;
    Chosen m_chosen;
    std::vector<QPointer<QAction>> m_items;
};

}  // namespace kelvane
