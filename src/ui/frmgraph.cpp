// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmgraph.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "display/hover.h"
#include "display/view.h"
#include "document/programstate.h"
#include "ui/messagebar.h"
#include "ui/tabround.h"

namespace kelvane {

frmGraph::frmGraph(ProgramState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_surface(qMax(1, width()), qMax(1, height()))
{
    setWindowTitle(QStringLiteral("Truss Display"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 80);
    setMouseTracking(true);
    // The drawing takes the focus for its keys (pan, zoom, the popup menu,
    // the details of a node or member) and shows it with a ring.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Truss drawing"));
    m_bar = new MessageBar(this);
    connect(m_bar, &MessageBar::resized, this, &frmGraph::placeBar);
    m_zoomOffer = new QToolButton(this);
    m_zoomOffer->setObjectName(QStringLiteral("btnZoomIn"));
    m_zoomOffer->setText(QStringLiteral("Zoom In (+)"));
    m_zoomOffer->setAccessibleName(QStringLiteral("Zoom in to show the hidden force values"));
    m_zoomOffer->setToolTip(QStringLiteral("Zoom in about the centre, as the + key does, until "
                                           "the force values have room"));
    m_zoomOffer->setFocusPolicy(Qt::TabFocus);
    m_zoomOffer->hide();
    connect(m_zoomOffer, &QToolButton::clicked, this, &frmGraph::zoomIn);
}

// The offer stands while the fitted drawing counts hidden force values.
bool frmGraph::wantsZoomOffer() const
{
    return m_state.options.fitResultScales && m_state.display.hiddenForceValues > 0 &&
           m_state.displaySurface == &m_surface;
}

// Shown under the legend, or taken away, once the drawing just painted
// says whether values are hidden.
void frmGraph::showZoomOffer()
{
    m_offerPending = false;
    const bool wanted = wantsZoomOffer();
    if (wanted) {
        m_zoomOffer->adjustSize();
        m_zoomOffer->move(zoomOfferPlace());
    }
    m_zoomOffer->setVisible(wanted);
}

QPoint frmGraph::zoomOfferPlace() const
{
    const int y = static_cast<int>(m_state.display.legendBottom) + 4;
    return {6, qMax(0, qMin(y, height() - m_zoomOffer->height()))};
}

void frmGraph::zoomIn()
{
    zoomInView(m_surface);
    if (m_redraw)
        m_redraw(false);
    update();
}

void frmGraph::placeBar()
{
    const int w = width();
    const int h =
        m_bar->hasHeightForWidth() ? m_bar->heightForWidth(w) : m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, w, qMin(h, height()));
}

// Escape closes the message bar, from the drawing or from the bar's own
// buttons (their keys come up here); the drawing keeps its other keys.
void frmGraph::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        m_bar->isVisible()) {
        m_bar->dismiss();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// While the message bar is shown, Tab goes round the drawing and the bar's
// buttons, so that a keyboard user reaches them and comes back; otherwise
// Tab leaves the drawing as it always has.
bool frmGraph::focusNextPrevChild(bool next)
{
    QWidget *from = QApplication::focusWidget();
    const bool round = m_bar->isVisible() || m_zoomOffer->isVisible();
    if (!round || !from || (from != this && from != m_zoomOffer && !m_bar->isAncestorOf(from)))
        return QWidget::focusNextPrevChild(next);
    const auto takesTab = [this](QWidget *w) {
        return (w == this || w == m_zoomOffer || m_bar->isAncestorOf(w)) && w->isVisible() &&
               w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
    };
    return tabRound(from, next, takesTab);
}

void frmGraph::Form_Load()
{
    m_state.display.deflectionScale = 100.0f;
    m_state.display.loadsScale = 10.0f;
}

bool frmGraph::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !m_state.options.fitResultScales)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QPoint at = help->pos();
    constexpr float reachPixels = 5.0f;
    const int m = memberAtPixel(m_state.model, m_surface, static_cast<float>(at.x()),
                                static_cast<float>(at.y()), reachPixels);
    QString tip;
    if (m > 0)
        tip = QString::fromStdString(
            memberToolTip(m_state.model, m, m_state.model.analysisDone, m_state.options.units));
    else if (m_state.display.hiddenForceValues > 0 &&
             static_cast<float>(at.x()) <= m_state.display.legendRight &&
             static_cast<float>(at.y()) <= m_state.display.legendBottom)
        tip = QStringLiteral("Some force values have no room at this zoom: zoom in (Zoom "
                             "Window) or point at a member to read its value.");
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

void frmGraph::paintEvent(QPaintEvent *event)
{
    // Moved to a screen of another pixel ratio: the drawing is redone at the
    // new one, right after this paint.
    if (devicePixelRatioF() != m_surface.devicePixelRatio() && !m_ratioRedrawPending) {
        m_ratioRedrawPending = true;
        QTimer::singleShot(0, this, [this] {
            m_ratioRedrawPending = false;
            m_surface.setDevicePixelRatio(devicePixelRatioF());
            if (m_redraw && m_state.displaySurface == &m_surface)
                m_redraw(false);
            update();
        });
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.drawImage(QPoint(0, 0), m_surface.image());
    if (hasFocus()) {
        QPen ring(palette().color(QPalette::Highlight), 3);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    const bool wanted = wantsZoomOffer();
    if (!m_offerPending && (wanted != m_zoomOffer->isVisible() ||
                            (wanted && m_zoomOffer->pos() != zoomOfferPlace()))) {
        m_offerPending = true;
        QTimer::singleShot(0, this, &frmGraph::showZoomOffer);
    }
}

void frmGraph::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void frmGraph::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void frmGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBar();
    const QSize size = event->size();
    // Minimised, either the child window or the whole frame: the drawing
    // waits for the size it comes back to.
    const QWidget *frame = parentWidget();
    if (size.width() < 1 || size.height() < 1 || window()->isMinimized() ||
        (frame && frame->isMinimized()))
        return;
    m_surface.setDevicePixelRatio(devicePixelRatioF());
    m_surface.resizeDevice(size.width(), size.height());
    if (m_redraw && m_state.displaySurface == &m_surface)
        m_redraw(false);
    update();
}

}  // namespace kelvane
