// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recentmenu.h"

#include <QVariant>

namespace kelvane {

QtRecentFilesMenu::QtRecentFilesMenu(QMenu *menu, QAction *bar3, QAction *bar4, Chosen chosen)
    : m_menu(menu), m_bar3(bar3), m_bar4(bar4), m_chosen(std::move(chosen))
{
    createItem()->setVisible(false);
}

QtRecentFilesMenu::~QtRecentFilesMenu()
{
    for (auto &item : m_items)
        delete item.data();
}

QAction *QtRecentFilesMenu::createItem()
{
    auto *item = new QAction(m_menu);
    const int number = itemCount() + 1;
    item->setObjectName(QStringLiteral("mnuRUF%1").arg(number));
    QObject::connect(item, &QAction::triggered, item, [this, number] {
        if (m_chosen)
            m_chosen(number, itemPath(number));
    });
    if (m_menu)
        m_menu->insertAction(m_bar4, item);
    m_items.emplace_back(item);
    return item;
}

void QtRecentFilesMenu::setItemCount(int count)
{
    count = std::max(1, count);
    while (itemCount() < count)
        createItem();
    // The item being removed may be the one whose choice is running, so it
    // leaves the menu now and is deleted once its signal has returned.
    while (itemCount() > count) {
        if (QAction *item = m_items.back()) {
            if (m_menu)
                m_menu->removeAction(item);
            item->disconnect();
            item->deleteLater();
        }
        m_items.pop_back();
    }
}

QAction *QtRecentFilesMenu::action(int item) const
{
    if (item < 1 || item > itemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(item - 1)];
}

void QtRecentFilesMenu::setItemCaption(int item, const std::string &caption)
{
    if (QAction *a = action(item))
        a->setText(QString::fromStdString(caption));
}

void QtRecentFilesMenu::setItemPath(int item, const std::string &path)
{
    if (QAction *a = action(item))
        a->setData(QByteArray::fromStdString(path));  // the name's bytes, UTF-8 or not
}

std::string QtRecentFilesMenu::itemPath(int item) const
{
    const QAction *a = action(item);
    return a ? a->data().toByteArray().toStdString() : std::string();
}

void QtRecentFilesMenu::setItemVisible(int item, bool visible)
{
    if (QAction *a = action(item))
        a->setVisible(visible);
}

void QtRecentFilesMenu::setBar3Visible(bool visible)
{
    if (m_bar3)
        m_bar3->setVisible(visible);
}

void QtRecentFilesMenu::setBar4Visible(bool visible)
{
    if (m_bar4)
        m_bar4->setVisible(visible);
}

}  // namespace kelvane
