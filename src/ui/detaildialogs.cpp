// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/detaildialogs.h"

namespace kelvane {

namespace {

// A dialog closed but not yet deleted counts as discarded.
template <typename Dialog> bool isOpen(const QPointer<Dialog> &dialog)
{
    return dialog && dialog->isVisible();
}

}  // namespace

DetailDialogs::DetailDialogs(TrussHost &host, QWidget *parent) : m_host(host), m_parent(parent) {}

frmMemberDetails &DetailDialogs::showMember(int mem)
{
    if (!isOpen(m_member))
        m_member = new frmMemberDetails(m_host, m_parent);
    m_member->setDesign(m_design);
    m_member->setMember(mem);
    m_member->show();
    m_member->raise();
    m_member->activateWindow();
    return *m_member;
}

frmNodeDetails &DetailDialogs::showNode(int node)
{
    if (!isOpen(m_node))
        m_node = new frmNodeDetails(m_host, m_parent);
    m_node->setNode(node);
    m_node->show();
    m_node->raise();
    m_node->activateWindow();
    return *m_node;
}

void DetailDialogs::refill()
{
    if (isOpen(m_member))
        m_member->follow();
    if (isOpen(m_node))
        m_node->follow();
}

}  // namespace kelvane
