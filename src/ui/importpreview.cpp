// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/importpreview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kelvane {

ImportPreview::ImportPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picPreview"));
    setMinimumSize(240, 160);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void ImportPreview::showModel(const TrussModel &model, int firstNewJoint, int firstNewMember)
{
    m_model = model;
    m_firstNewJoint = firstNewJoint;
    m_firstNewMember = firstNewMember;
    m_why.clear();
    update();
}

void ImportPreview::showNothing(const QString &why)
{
    m_model = TrussModel{};
    m_why = why;
    update();
}

void ImportPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_model.nodeCount == 0) {
        painter.setPen(Qt::darkGray);
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         m_why.isEmpty() ? QStringLiteral("Nothing to import") : m_why);
        return;
    }
    double minX = m_model.nodes(1, NODE_X), maxX = minX;
    double minY = m_model.nodes(1, NODE_Y), maxY = minY;
    for (int n = 2; n <= m_model.nodeCount; ++n) {
        minX = std::min(minX, static_cast<double>(m_model.nodes(n, NODE_X)));
        maxX = std::max(maxX, static_cast<double>(m_model.nodes(n, NODE_X)));
        minY = std::min(minY, static_cast<double>(m_model.nodes(n, NODE_Y)));
        maxY = std::max(maxY, static_cast<double>(m_model.nodes(n, NODE_Y)));
    }
    const double margin = 20.0;
    const double spanX = std::max(maxX - minX, 1e-9), spanY = std::max(maxY - minY, 1e-9);
    const double scale = std::min((width() - 2 * margin) / spanX, (height() - 2 * margin) / spanY);
    const double left = (width() - spanX * scale) / 2.0, bottom = (height() + spanY * scale) / 2.0;
    const auto at = [&](int n) {
        return QPointF(left + (m_model.nodes(n, NODE_X) - minX) * scale,
                       bottom - (m_model.nodes(n, NODE_Y) - minY) * scale);
    };

    for (int m = 1; m <= m_model.memberCount; ++m) {
        const int i = nodeIndex(m_model.members(m, MEMBER_NODE_I));
        const int j = nodeIndex(m_model.members(m, MEMBER_NODE_J));
        if (!isExistingNode(m_model, i) || !isExistingNode(m_model, j))
            continue;
        painter.setPen(QPen(m < m_firstNewMember ? Qt::lightGray : Qt::black, 1.5));
        painter.drawLine(at(i), at(j));
    }
    for (int n = 1; n <= m_model.nodeCount; ++n) {
        const QPointF p = at(n);
        const bool old = n < m_firstNewJoint;
        painter.setPen(old ? Qt::lightGray : Qt::black);
        painter.setBrush(old ? Qt::lightGray : Qt::black);
        painter.drawEllipse(p, 2.5, 2.5);
        if (m_model.nodes(n, NODE_SUPPORT) != 0.0F) {
            QPainterPath triangle;
            triangle.moveTo(p);
            triangle.lineTo(p + QPointF(-6, 10));
            triangle.lineTo(p + QPointF(6, 10));
            triangle.closeSubpath();
            painter.setPen(QColor(0, 128, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(triangle);
        }
        const double fx = m_model.nodes(n, NODE_FX), fy = m_model.nodes(n, NODE_FY);
        const double length = std::hypot(fx, fy);
        if (length > 0.0) {
            const QPointF direction(fx / length, -fy / length);
            painter.setPen(QPen(Qt::red, 1.5));
            painter.drawLine(p - direction * 22.0, p - direction * 3.0);
            const QPointF side(-direction.y(), direction.x());
            painter.drawLine(p - direction * 3.0, p - direction * 9.0 + side * 4.0);
            painter.drawLine(p - direction * 3.0, p - direction * 9.0 - side * 4.0);
        }
    }
}

}  // namespace kelvane
