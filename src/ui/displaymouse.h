// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The truss display's mouse: an event filter on the display window that turns
// presses, moves and releases from pixels into drawing coordinates through
// the surface's user frame and feeds them to the mouse modes. It is their
// host on the desktop: model edits, deletions, the detail dialogs, the popup
// menu mnuPopUp, pointer shapes and the status bar; edits and redraws are
// the document's commands.

#include <functional>

#include <QObject>
#include <QPointF>
#include <QString>

#include "display/mousemodes.h"
#include "ui/detaildialogs.h"
#include "ui/mainhost.h"

class QAction;
class QKeyEvent;
class QMenu;

namespace kelvane {

class TrussDocument;

class DisplayMouse : public QObject, public DisplayHost {
    Q_OBJECT
public:
    // Attaches to the display window, which owns the controller from then
    // on; the detail dialogs open over dialogParent.
    DisplayMouse(TrussDocument &document, QWidget *display, QWidget *dialogParent);
    ~DisplayMouse() override;

    MouseModes &modes() { return m_modes; }
    DetailDialogs &details() { return m_details; }

    // The popup menu and its items by name: mnuPan, mnuDrawNodes,
    // mnuDrawMembers, mnuSelMember, mnuSelNode, mnuDelete, mnuZW, mnuZo, mnuZE.
    QMenu *mnuPopUp() const { return m_popup; }
    QAction *popupItem(const char *name) const;

    // Replaces the modal exec of the popup menu, for tests: the hook gets the
    // menu and may trigger one of its items. Empty restores the exec.
    void setPopupHook(std::function<void(QMenu &)> hook) { m_popupHook = std::move(hook); }
    // Replaces the dialog that asks for a node's or member's number, for
    // tests: the hook gets "Node" or "Member" and the count, and returns the
    // number chosen (0 for Cancel).
    void setNumberHook(std::function<int(const QString &, int)> hook)
    {
        m_numberHook = std::move(hook);
    }

    // A pointer position on the display, pixels, in drawing coordinates (m);
    // false while the display has no surface or the frame is degenerate.
    bool toDrawing(QPointF pixel, float &X, float &Y) const;

    // DisplayHost.
    void addNode(float x, float y) override;
    int AddMember(int i, int j) override;
    void gridsToModel() override;
    void deleteNode(int n) override;
    void deleteMember(int m) override;
    void EndAnalysis(bool redraw) override;
    void openMemberDetails(int m) override;
    void openNodeDetails(int n) override;
    void showPopupMenu() override;
    void setPointer(PointerShape shape) override;
    void setStatusPanel(int index, const std::string &text) override;
    void drawAll(bool rescale) override;
    void processEvents() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPopupMenu();
    void repaint();
    bool keyPressed(QKeyEvent &key);
    void popupFromKeyboard();
    void chooseByNumber(bool member);

    TrussDocument &m_document;
    MainHost m_host;
    DetailDialogs m_details;
    MouseModes m_modes;
    QWidget *m_graph;  // the display window this filter watches; owns this
    QMenu *m_popup = nullptr;
    std::function<void(QMenu &)> m_popupHook;
    std::function<int(const QString &, int)> m_numberHook;
    bool m_waitCursor = false;  // an override cursor of ours is set
    // The right button's release after the popup menu belongs to the menu.
    bool m_popupShown = false;
    QPointF m_pressGlobal;  // screen position of the last press, px
};

// The one line the main window needs: the controller on its display window.
DisplayMouse *attachDisplayMouse(TrussDocument &document, QWidget *display, QWidget *dialogParent);

}  // namespace kelvane
