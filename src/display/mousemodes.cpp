// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/mousemodes.h"

#include <cmath>

#include "display/drawhelpers.h"
#include "display/drawing.h"
#include "display/view.h"
#include "model/nodesearch.h"
#include "model/numbertext.h"

namespace kelvane {

namespace {

// The nearest multiple of a spacing (m); a spacing that is not positive
// leaves the value as it is, since there is no grid to snap to.
float snapped(float value, float spacing)
{
    if (!(spacing > 0.0f) || !std::isfinite(spacing))
        return value;
    const auto k = static_cast<float>(roundHalfEven(static_cast<double>(value / spacing)));
    return k * spacing + 0.0f;  // + 0 turns -0 into 0
}

}  // namespace

MouseModes::MouseModes(DisplayHost &host, const TrussModel &model, const Options &options,
                       DisplayState &state, Messenger &messenger)
    : m_host(host), m_model(model), m_options(options), m_state(state), m_messenger(messenger)
{
}

void MouseModes::chooseMode(PopupItem item)
{
    if (item == PopupItem::ZoomWindow) {
        m_zoomArmed = true;  // the current mode applies again after the zoom
        stsBarUpdate();
        return;
    }
    if (item == PopupItem::Delete ? m_panMode
                                  : (item != PopupItem::Pan && (m_panMode || m_deleteMode)))
        m_host.setPointer(PointerShape::Default);
    m_panMode = item == PopupItem::Pan;
    m_zoomArmed = false;
    m_state.drawNodeMode = item == PopupItem::DrawNodes;
    m_state.drawMemberMode = item == PopupItem::DrawMembers;
    m_selectMemberMode = item == PopupItem::SelectMember;
    m_selectNodeMode = item == PopupItem::SelectNode;
    m_deleteMode = item == PopupItem::Delete;
    stsBarUpdate();
}

void MouseModes::press(MouseButton button, float X, float Y)
{
    m_pressX = X;
    m_pressY = Y;
    m_boxX1 = m_boxX2 = X;
    m_boxY1 = m_boxY2 = Y;

    if (button == MouseButton::Right) {
        if (m_panMode || m_deleteMode)
            m_host.setPointer(PointerShape::Default);
        if (m_state.drawMemberMode && m_memberClicks >= 2) {
            m_memberClicks = 0;  // the chain ends; no popup this time
            m_chainOpen = false;
        } else {
            m_host.showPopupMenu();
            stsBarUpdate();
        }
        return;
    }

    // A box left over from a release that had no width or height is still
    // being dragged: this press starts a new box rather than a pan, which
    // would leave the pointer panning with no button held and every later
    // box stuck at one point.
    if (m_zoomArmed || m_zoomDragging) {
        if (m_panMode || m_deleteMode)
            m_host.setPointer(PointerShape::Default);
        m_zoomDragging = true;
        m_zoomArmed = false;
    } else if (m_panMode) {
        m_panning = true;
    } else if (m_selectMemberMode) {
        if (const int m = findMember(X, -Y, true))
            m_host.openMemberDetails(m);
    } else if (m_selectNodeMode) {
        if (const int n = seekJoint(X, -Y, true))
            m_host.openNodeDetails(n);
    } else if (m_deleteMode) {
        // A node under the pointer wins over a member.
        if (const int n = seekJoint(X, -Y, false))
            m_host.deleteNode(n);
        else if (const int m = findMember(X, -Y, false))
            m_host.deleteMember(m);
    }

    if (!m_state.drawNodeMode && !m_state.drawMemberMode)
        return;
    if (m_model.analysisDone)
        m_host.EndAnalysis(true);  // results go before the model changes
    if (m_state.drawNodeMode && nearGridPoint(X, Y))
        addNodeAt(X, -Y);
    if (m_state.drawMemberMode) {
        ++m_memberClicks;
        if (const int n = seekJoint(X, -Y, false))
            memberClick(X, Y, n, m_memberClicks);
    }
}

void MouseModes::move(float X, float Y)
{
    if (m_panMode && !m_zoomArmed)
        m_host.setPointer(PointerShape::Hand);
    if (m_deleteMode)
        m_host.setPointer(PointerShape::UpArrow);
    m_host.setStatusPanel(coordinatePanel, coordinateText(X, Y));

    if (m_panning) {
        if (m_surface)
            panStep(*m_surface, m_pressX, m_pressY, X, Y);
        m_host.drawAll(false);
        return;
    }
    if (m_zoomDragging) {
        if (m_panMode || m_deleteMode)
            m_host.setPointer(PointerShape::Default);
        if (m_surface) {
            m_surface->setFillStyle(FillStyle::Transparent);
            m_surface->setDrawMode(DrawMode::Invert);
            m_surface->setLineStyle(LineStyle::Dashed);
            m_surface->setLineWidth(1);
        }
        drawInvertedBox(m_boxX1, m_boxY1, m_boxX2, m_boxY2);  // erases the last box
        drawInvertedBox(m_boxX1, m_boxY1, X, Y);
        m_boxX2 = X;
        m_boxY2 = Y;
    }
    if (m_state.drawMemberMode && m_memberClicks >= 1 && m_chainOpen) {
        drawInvertedLine(m_chainX, m_chainY, m_rubberX, m_rubberY);  // erases the last one
        m_rubberX = X;
        m_rubberY = Y;
        drawInvertedLine(m_chainX, m_chainY, X, Y);
    }
    if (m_state.drawNodeMode)
        m_host.setPointer(nearGridPoint(X, Y) ? PointerShape::Crosshair : PointerShape::Default);
}

void MouseModes::release(MouseButton, float, float)
{
    m_host.processEvents();
    if (m_surface) {
        m_surface->setDrawMode(DrawMode::Copy);
        m_surface->setLineStyle(LineStyle::Solid);
        m_surface->setLineWidth(1);
    }
    if (m_zoomDragging && m_surface) {
        // A box of no width or height keeps following the pointer.
        if (!applyZoomWindow(*m_surface, m_boxX1, m_boxY1, m_boxX2, m_boxY2))
            return;
    }
    m_panning = false;
    m_zoomDragging = false;
    m_zoomArmed = false;
    m_host.drawAll(false);  // also removes rubber lines and highlights
    stsBarUpdate();
}

int MouseModes::seekJoint(float x, float y, bool ask)
{
    const int n = findNodeNear(m_model, x, y, m_options.snapRadius);
    if (n != 0) {
        if (m_surface)
            drawSelectedNode(m_model, *m_surface, n, m_options);
        return n;
    }
    if (!ask)
        return 0;
    const std::string text = "Node not found: \nx: " + floatText(x) + " y: " + floatText(y) +
                             "\nDo you want to add this node?";
    if (!m_messenger.askYesNo(text, MessageIcon::None))
        return 0;
    const int before = m_model.nodeCount;
    addNodeAt(x, y);
    // A node that could not be added (a full model) names no node.
    return m_model.nodeCount > before ? m_model.nodeCount : 0;
}

int MouseModes::findMember(float x, float y, bool ask)
{
    const float r = m_options.snapRadius;
    for (int m = 1; m <= detail::memberRowsInUse(m_model); ++m) {
        const int i = nodeRow(m_model, m_model.members(m, MEMBER_NODE_I));
        const int j = nodeRow(m_model, m_model.members(m, MEMBER_NODE_J));
        if (i < 0 || j < 0)
            continue;
        const float xi = m_model.nodes(i, NODE_X), yi = m_model.nodes(i, NODE_Y);
        const float xj = m_model.nodes(j, NODE_X), yj = m_model.nodes(j, NODE_Y);
        const float a = yi - yj;
        const float b = xj - xi;
        const float c = yj * xi - yi * xj;
        const float norm = std::sqrt(a * a + b * b);
        bool hit;
        if (norm == 0.0f) {
            // End nodes at one point: the member has no line; it is hit where
            // its node would be.
            const float dx = x - xi, dy = y - yi;
            hit = std::sqrt(dx * dx + dy * dy) < r;
        } else {
            const float d = (a * x + b * y + c) / norm;
            const float xlo = std::fmin(xi, xj), xhi = std::fmax(xi, xj);
            const float ylo = std::fmin(yi, yj), yhi = std::fmax(yi, yj);
            hit = xlo - r < x && x < xhi + r && ylo - r < y && y < yhi + r && std::fabs(d) < r;
        }
        if (hit) {
            if (m_surface)
                drawSelectedMember(m_model, *m_surface, m, m_options);
            return m;
        }
    }
    if (ask)
        m_messenger.message("\nMember not found: \nx: " + floatText(x) + " y: " + floatText(y),
                            MessageIcon::Information);
    return 0;
}

void MouseModes::addNodeAt(float x, float y)
{
    m_host.setPointer(PointerShape::Crosshair);
    x = snapped(x, m_options.snapSpacingX);
    y = snapped(y, m_options.snapSpacingY);
    m_host.addNode(x, y);
    m_host.gridsToModel();
    if (m_surface)
        drawPoint(*m_surface, x, y, colours::black);
    m_host.setPointer(PointerShape::Default);
}

void MouseModes::memberClick(float X, float Y, int n, int clicks)
{
    // A press that would end a member with no chain open starts one instead:
    // a member from node 0, or from a stale node, is never added.
    // A second press on the chain's own end (a double click on a node) adds
    // no member from the node to itself, which could only be refused as a
    // member of no length; the chain stays open there.
    if (clicks >= 2 && m_chainOpen && n == m_chainStart) {
        m_host.setPointer(PointerShape::Default);
        return;
    }
    if (clicks >= 2 && m_chainOpen && isExistingNode(m_model, m_chainStart)) {
        drawInvertedLine(X, Y, m_rubberX, m_rubberY);
        m_chainEnd = n;
        // A refused member (the two nodes are joined already) still moves
        // the chain on to n, so that drawing goes on from where it is.
        const int added = m_host.AddMember(m_chainStart, m_chainEnd);
        if (m_surface)
            m_surface->setDrawMode(DrawMode::Copy);
        if (added > 0) {
            m_host.gridsToModel();
            if (m_surface)
                drawMember(m_model, *m_surface, added, colours::red);
        }
        m_chainStart = m_chainEnd;
    } else {
        m_chainStart = n;
        m_memberClicks = 1;
        m_chainOpen = true;
        m_rubberX = X;
        m_rubberY = Y;
        if (m_surface)
            m_surface->setDrawMode(DrawMode::Invert);
    }
    if (n >= 0 && n <= m_model.nodes.lastRow()) {
        m_chainX = m_model.nodes(n, NODE_X);
        m_chainY = -m_model.nodes(n, NODE_Y);
    }
    m_host.setPointer(PointerShape::Default);
}

void MouseModes::stsBarUpdate()
{
    showMouseMode();
    showAnalysisState();
}

void MouseModes::showMouseMode()
{
    std::string text = "Mouse Mode";
    if (m_panMode)
        text = "Pan Mode";
    else if (m_state.drawNodeMode)
        text = "Draw Node";
    else if (m_state.drawMemberMode)
        text = "Draw Member";
    else if (m_selectMemberMode)
        text = "Select Member";
    else if (m_selectNodeMode)
        text = "Select Node";
    else if (m_deleteMode)
        text = "Delete Mode";
    if (m_zoomArmed)
        text = "Zoom Mode";
    m_host.setStatusPanel(mouseModePanel, text);
}

void MouseModes::showAnalysisState()
{
    m_host.setStatusPanel(analysisPanel, analysisStateText(m_model.analysisDone));
}

bool MouseModes::nearGridPoint(float X, float Y) const
{
    const float sx = m_options.snapSpacingX, sy = m_options.snapSpacingY;
    const float r = m_options.snapRadius;
    if (!(sx > 0.0f) || !(sy > 0.0f) || !std::isfinite(sx) || !std::isfinite(sy))
        return false;
    return std::fabs(snapped(X, sx) - X) < r && std::fabs(snapped(Y, sy) - Y) < r;
}

void MouseModes::drawInvertedLine(float x1, float y1, float x2, float y2)
{
    if (!m_surface)
        return;
    m_surface->setDrawMode(DrawMode::Invert);
    m_surface->line(x1, y1, x2, y2);
}

void MouseModes::drawInvertedBox(float x1, float y1, float x2, float y2)
{
    drawInvertedLine(x1, y1, x2, y1);
    drawInvertedLine(x2, y1, x2, y2);
    drawInvertedLine(x2, y2, x1, y2);
    drawInvertedLine(x1, y2, x1, y1);
}

std::string coordinateText(float X, float Y)
{
    return "x: " + formatPicture(X, "0.00") + "   y: " + formatPicture(-Y, "0.00");
}

std::string analysisStateText(bool analysisDone)
{
    return analysisDone ? "Analysis Done" : "No Analysis";
}

}  // namespace kelvane
