// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display window's mouse modes: pan, draw nodes, draw members, select a
// member or node, delete, and the zoom window overlay. A state machine fed
// with press, move and release in drawing coordinates; whatever it needs from
// the windows (editing the model, dialogs, the popup menu, pointer shapes and
// the status bar) goes through DisplayHost.

#include <string>

#include "display/displaystate.h"
#include "display/surface.h"

namespace kelvane {

enum class PointerShape { Default, Crosshair, Hand, UpArrow, Wait };
enum class MouseButton { Left, Right, Middle };

// The popup menu's mode items.
enum class PopupItem { Pan, DrawNodes, DrawMembers, SelectMember, SelectNode, Delete, ZoomWindow };

// Status bar panels written by the display.
inline constexpr int coordinatePanel = 1;
inline constexpr int mouseModePanel = 2;
inline constexpr int analysisPanel = 3;

class DisplayHost {
public:
    virtual ~DisplayHost() = default;
    virtual void addNode(float x, float y) = 0;  // frmMain.addNode, model metres
    // frmMain.AddMember: the new member's number, 0 when it was refused.
    virtual int AddMember(int i, int j) = 0;
    virtual void gridsToModel() = 0;
    virtual void deleteNode(int n) = 0;    // with its confirmation and renumbering
    virtual void deleteMember(int m) = 0;  // likewise
    virtual void EndAnalysis(bool redraw) = 0;
    virtual void openMemberDetails(int m) = 0;  // setMember, then show, not modal
    virtual void openNodeDetails(int n) = 0;    // setNode, then show, not modal
    // The popup menu at the pointer, modal; a choice reaches chooseMode (or
    // the zoom commands) before this returns.
    virtual void showPopupMenu() = 0;
    virtual void setPointer(PointerShape shape) = 0;  // application-wide
    virtual void setStatusPanel(int index, const std::string &text) = 0;
    virtual void drawAll(bool rescale) = 0;
    virtual void processEvents() = 0;
};

class MouseModes {
public:
    // The model, options and state are read at every event; the model is
    // changed only through the host.
    MouseModes(DisplayHost &host, const TrussModel &model, const Options &options,
               DisplayState &state, Messenger &messenger);

    // The surface highlights and rubber lines go to; may be null.
    void setSurface(DrawingSurface *surface) { m_surface = surface; }

    void chooseMode(PopupItem item);

    // Pointer events in drawing coordinates (x model x, y negated model y).
    void press(MouseButton button, float X, float Y);
    void move(float X, float Y);
    void release(MouseButton button, float X, float Y);

    // Node 1..nodeCount within the snap radius of the model point (x, y), the
    // highest-numbered first, highlighted in yellow; 0 if none. With ask, a
    // miss offers to add a node there (snapped to the grid) and returns it.
    int seekJoint(float x, float y, bool ask);
    // The lowest-numbered member within the snap radius, highlighted; 0 if
    // none (with ask, a message says so). A member whose end nodes coincide
    // is hit within the radius of that node.
    int findMember(float x, float y, bool ask);
    // Snap the model point to the nearest grid point and add a node there.
    void addNodeAt(float x, float y);
    // One press of a member chain on node n at (X, Y), drawing coordinates.
    void memberClick(float X, float Y, int n, int clicks);

    void stsBarUpdate();
    void showMouseMode();
    void showAnalysisState();

    // Mode flags, for the windows and tests.
    bool panMode() const { return m_panMode; }
    bool zoomArmed() const { return m_zoomArmed; }
    bool zoomDragging() const { return m_zoomDragging; }
    bool panning() const { return m_panning; }
    bool selectMemberMode() const { return m_selectMemberMode; }
    bool selectNodeMode() const { return m_selectNodeMode; }
    bool deleteMode() const { return m_deleteMode; }
    int memberClicks() const { return m_memberClicks; }
    int chainStartNode() const { return m_chainStart; }
    int chainEndNode() const { return m_chainEnd; }
    bool chainOpen() const { return m_chainOpen; }

private:
    bool nearGridPoint(float X, float Y) const;
    void drawInvertedLine(float x1, float y1, float x2, float y2);
    void drawInvertedBox(float x1, float y1, float x2, float y2);

    DisplayHost &m_host;
    const TrussModel &m_model;
    const Options &m_options;
    DisplayState &m_state;
    Messenger &m_messenger;
    DrawingSurface *m_surface = nullptr;

    bool m_panMode = false;
    bool m_zoomArmed = false;
    bool m_zoomDragging = false;
    bool m_panning = false;
    bool m_selectMemberMode = false;
    bool m_selectNodeMode = false;
    bool m_deleteMode = false;
    int m_memberClicks = 0;
    // A chain is open from the press that starts it on a node until the right
    // button ends it; only an open chain adds members or shows a rubber line.
    bool m_chainOpen = false;
    int m_chainStart = 0;
    int m_chainEnd = 0;
    float m_chainX = 0.0f;  // chain start point, drawing coordinates (m)
    float m_chainY = 0.0f;
    float m_rubberX = 0.0f;  // rubber end, drawing coordinates (m)
    float m_rubberY = 0.0f;
    float m_pressX = 0.0f;  // press point, drawing coordinates (m)
    float m_pressY = 0.0f;
    float m_boxX1 = 0.0f;  // zoom box corners, drawing coordinates (m)
    float m_boxY1 = 0.0f;
    float m_boxX2 = 0.0f;
    float m_boxY2 = 0.0f;
};

// Status texts.
std::string coordinateText(float X, float Y);  // "x: 1.00   y: 2.00" from drawing coordinates
std::string analysisStateText(bool analysisDone);

}  // namespace kelvane
