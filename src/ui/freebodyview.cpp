// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/freebodyview.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "model/numbertext.h"

namespace kelvane {

namespace {

constexpr double arrowPixels = 56;  // length of a force arrow
constexpr double clickPixels = 4;   // a press and release closer than this is a click

void drawArrow(QPainter &painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length < 1)
        return;
    const QPointF u = d / length, n(-u.y(), u.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - 9 * u + 4 * n);
    head.lineTo(to - 9 * u - 4 * n);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

}  // namespace

FreeBodyView::FreeBodyView(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(320, 220);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void FreeBodyView::setTruss(const TrussModel &model)
{
    m_model = model;
    m_body = trussFreeBody(model);
    m_joints.clear();
    m_cut.clear();
    m_forces.clear();
    update();
}

void FreeBodyView::setFreeBody(const std::vector<int> &joints, const std::vector<int> &cut,
                               const std::vector<FreeBodyForce> &forces)
{
    m_joints = joints;
    m_cut = cut;
    m_forces = forces;
    update();
}

bool FreeBodyView::inBody(int joint) const
{
    return std::find(m_joints.begin(), m_joints.end(), joint) != m_joints.end();
}

void FreeBodyView::fit()
{
    // A single joint fills the drawing with its neighbours, the rest of the
    // truss running off the edges; a larger free body shows the whole truss.
    std::vector<bool> shown(static_cast<std::size_t>(m_body.joints) + 1, m_joints.size() != 1);
    if (m_joints.size() == 1)
        for (const Bar &bar : m_body.bars)
            if (inBody(bar.i) || inBody(bar.j))
                shown[static_cast<std::size_t>(bar.i)] = shown[static_cast<std::size_t>(bar.j)] =
                    true;
    bool first = true;
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    for (int n = 1; n <= m_body.joints; ++n) {
        if (!shown[static_cast<std::size_t>(n)])
            continue;
        const double x = m_body.x[static_cast<std::size_t>(n)];
        const double y = m_body.y[static_cast<std::size_t>(n)];
        if (first) {
            first = false;
            xmin = xmax = x;
            ymin = ymax = y;
        }
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
    // Room for an arrow and its name beside the outermost joints.
    const double w = std::max(width() - 2 * (arrowPixels + 90), 40.0);
    const double h = std::max(height() - 2 * (arrowPixels + 28), 40.0);
    m_scale = std::min(w / std::max(xmax - xmin, 1e-6), h / std::max(ymax - ymin, 1e-6));
    m_x0 = (xmin + xmax) / 2;
    m_y0 = (ymin + ymax) / 2;
}

QPointF FreeBodyView::toPixels(double x, double y) const
{
    return {width() / 2.0 + (x - m_x0) * m_scale, height() / 2.0 - (y - m_y0) * m_scale};
}

void FreeBodyView::toModel(QPointF pixel, double &x, double &y) const
{
    x = m_x0 + (pixel.x() - width() / 2.0) / m_scale;
    y = m_y0 - (pixel.y() - height() / 2.0) / m_scale;
}

void FreeBodyView::paintEvent(QPaintEvent *)
{
    fit();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    auto at = [this](int n) {
        return toPixels(m_body.x[static_cast<std::size_t>(n)],
                        m_body.y[static_cast<std::size_t>(n)]);
    };
    for (const Bar &bar : m_body.bars) {
        const bool cut = std::find(m_cut.begin(), m_cut.end(), bar.member) != m_cut.end();
        const bool i = inBody(bar.i), j = inBody(bar.j);
        painter.setPen(QPen(QColor(200, 200, 200), 1.5));
        painter.drawLine(at(bar.i), at(bar.j));
        const QPointF mid = (at(bar.i) + at(bar.j)) / 2;
        if (i && j && !cut) {
            painter.setPen(QPen(Qt::black, 2.5));
            painter.drawLine(at(bar.i), at(bar.j));
        } else if (i || j) {
            painter.setPen(QPen(Qt::black, 2.5));
            painter.drawLine(at(i ? bar.i : bar.j), mid);
        }
        if (cut) {
            painter.setPen(QPen(Qt::red, 1.5, Qt::DashLine));
            const QPointF d = at(bar.j) - at(bar.i);
            const QPointF n = QPointF(-d.y(), d.x()) / std::max(std::hypot(d.x(), d.y()), 1.0);
            painter.drawLine(mid - 12 * n, mid + 12 * n);
        }
    }
    for (int n = 1; n <= m_body.joints; ++n) {
        painter.setPen(QPen(inBody(n) ? Qt::black : QColor(170, 170, 170), 1));
        painter.setBrush(inBody(n) ? QBrush(Qt::black) : QBrush(Qt::white));
        painter.drawEllipse(at(n), 3.5, 3.5);
        painter.drawText(at(n) + QPointF(-14, -5), QString::number(n));
    }
    for (const FreeBodyForce &force : m_forces) {
        const QPointF joint = at(force.atJoint);
        const QPointF u(force.ux, -force.uy);
        QPointF from = joint, to = joint + arrowPixels * u;
        if (force.kind != FreeBodyForce::Kind::member) {
            // Reactions and loads push on the joint from outside.
            from = joint - arrowPixels * u;
            to = joint - 5 * u;
        }
        QColor colour = Qt::black;
        if (force.found)
            colour = QColor(0, 70, 200);
        else if (!force.known)
            colour = QColor(200, 0, 0);
        else if (force.kind == FreeBodyForce::Kind::load)
            colour = QColor(150, 80, 0);
        painter.setPen(QPen(colour, 2));
        drawArrow(painter, from, to);
        std::string label = force.name;
        if (force.known || force.found)
            label += " = " + handNumber(force.value);
        else
            label += " ?";
        // The name beyond the arrow's free end, clear of the joint.
        const bool member = force.kind == FreeBodyForce::Kind::member;
        const QPointF dir = member ? u : -u;
        const QPointF anchor = (member ? to : from) + 4 * dir;
        const QString text = QString::fromStdString(label);
        const QFontMetrics metrics(painter.font());
        const double w = metrics.horizontalAdvance(text);
        QPointF place;
        if (std::abs(dir.x()) > std::abs(dir.y()))
            place = {dir.x() >= 0 ? anchor.x() : anchor.x() - w,
                     anchor.y() + metrics.ascent() / 2.0};
        else if (std::abs(dir.x()) < 0.3)
            place = {anchor.x() - w / 2,
                     dir.y() > 0 ? anchor.y() + metrics.ascent() : anchor.y() - 3};
        else  // a sloping arrow: beside its end, on the side it leans to
            place = {dir.x() >= 0 ? anchor.x() + 2 : anchor.x() - w - 2,
                     dir.y() > 0 ? anchor.y() + metrics.ascent() : anchor.y()};
        painter.drawText(place, text);
    }
    if (m_dragging) {
        painter.setPen(QPen(Qt::darkGreen, 1.5, Qt::DashDotLine));
        painter.drawLine(m_pressAt, m_dragTo);
    }
}

void FreeBodyView::mousePressEvent(QMouseEvent *event)
{
    if (!m_cutting || event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_pressAt = m_dragTo = event->position();
}

void FreeBodyView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragTo = event->position();
    update();
}

void FreeBodyView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    const QPointF end = event->position();
    const QPointF d = end - m_pressAt;
    update();
    if (std::hypot(d.x(), d.y()) >= clickPixels) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        toModel(m_pressAt, x1, y1);
        toModel(end, x2, y2);
        emit lineDrawn(x1, y1, x2, y2);
        return;
    }
    int nearest = 0;
    double best = 0;
    for (int n = 1; n <= m_body.joints; ++n) {
        const QPointF p =
            toPixels(m_body.x[static_cast<std::size_t>(n)], m_body.y[static_cast<std::size_t>(n)]) -
            end;
        const double distance = std::hypot(p.x(), p.y());
        if (nearest == 0 || distance < best) {
            nearest = n;
            best = distance;
        }
    }
    if (nearest > 0)
        emit jointPicked(nearest);
}

}  // namespace kelvane
