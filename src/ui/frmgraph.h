// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The truss display window: a white drawing surface (Disp) holding the
// retained image every redraw draws into, at the screen's device pixel
// ratio. The window repaints from that image; a resize gives the surface the
// new size and redraws in the current view through the redraw hook. The
// message bar of the analysis notes lies across its top.

#include <functional>

#include <QWidget>

class QToolButton;

#include "surface/imagesurface.h"

namespace kelvane {

class MessageBar;
struct ProgramState;

class frmGraph : public QWidget {
    Q_OBJECT
public:
    explicit frmGraph(ProgramState &state, QWidget *parent = nullptr);

    // The drawing surface; start-up makes it the program's displaySurface.
    ImageSurface &Disp() { return m_surface; }

    // The window's load: deflection scale 100 mm/mm, loads scale 10 kN/m.
    void Form_Load();

    // drawAll of the main window (rescale false keeps the view); run after a
    // resize once the surface is the display surface.
    void setRedraw(std::function<void(bool rescale)> redraw) { m_redraw = std::move(redraw); }

    QSize sizeHint() const override { return QSize(640, 360); }

    MessageBar *messageBar() const { return m_bar; }

    // The offer under the legend while force values are hidden: one press
    // zooms in about the centre, as the + key does.
    QToolButton *zoomOffer() const { return m_zoomOffer; }

protected:
    // With fitted result scales, the pointer resting on a member shows its
    // values in a tool tip, and on the drawing's hidden-values note how to
    // see them.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void placeBar();
    bool wantsZoomOffer() const;
    QPoint zoomOfferPlace() const;
    void showZoomOffer();
    void zoomIn();

    ProgramState &m_state;
    ImageSurface m_surface;
    std::function<void(bool)> m_redraw;
    bool m_ratioRedrawPending = false;
    MessageBar *m_bar = nullptr;
    QToolButton *m_zoomOffer = nullptr;
    bool m_offerPending = false;
};

}  // namespace kelvane
