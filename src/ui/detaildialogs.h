// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the single member details and node details dialogs. A pick creates
// the dialog when none is open (or the last one was discarded), fills it and
// shows it modeless; later picks refill the open one. The owner (the main
// window or the display window) holds one DetailDialogs.

#include <QPointer>

#include "ui/frmmemberdetails.h"
#include "ui/frmnodedetails.h"
#include "ui/trusshost.h"

namespace kelvane {

class DetailDialogs {
public:
    DetailDialogs(TrussHost &host, QWidget *parent = nullptr);

    // setMember / setNode on the single dialog, then show and raise it.
    frmMemberDetails &showMember(int mem);
    frmNodeDetails &showNode(int node);

    // The model or the results changed: the open dialogs follow their node
    // and member and show them as they are now.
    void refill();

    // The member design the member details show and change; none: no
    // design part.
    void setDesign(DesignSession *session) { m_design = session; }

    // The open dialogs, or null once discarded.
    frmMemberDetails *memberDetails() const { return m_member; }
    frmNodeDetails *nodeDetails() const { return m_node; }

private:
    TrussHost &m_host;
    QPointer<QWidget> m_parent;
    QPointer<frmMemberDetails> m_member;
    QPointer<frmNodeDetails> m_node;
    DesignSession *m_design = nullptr;
};

}  // namespace kelvane
