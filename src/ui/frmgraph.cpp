#include "ui/frmgraph.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include "document/programstate.h"
#include "ui/messagebar.h"

namespace kelvane {

frmGraph::frmGraph(ProgramState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_surface(qMax(1, width()), qMax(1, height()))
{
    setWindowTitle(QStringLiteral("Truss Display"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 80);
    setMouseTracking(true);
    m_bar = new MessageBar(this);
    connect(m_bar, &MessageBar::resized, this, &frmGraph::placeBar);
}

void frmGraph::placeBar()
{
    const int w = width();
    const int h =
        m_bar->hasHeightForWidth() ? m_bar->heightForWidth(w) : m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, w, qMin(h, height()));
}

void frmGraph::Form_Load()
{
    m_state.display.deflectionScale = 100.0f;
    m_state.display.loadsScale = 10.0f;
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
