// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kelvane {

namespace {

constexpr int iconSize = 32;  // pixels; Qt scales down for the toolbar

void drawPage(QPainter &p)
{
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
}

void drawFolder(QPainter &p)
{
    p.setPen(QPen(QColor(120, 90, 20), 1.5));
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(27, 11),
                             QPointF(27, 26), QPointF(3, 26)}));
    p.setBrush(QColor(250, 220, 120));
    p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(8, 15), QPointF(30, 15), QPointF(27, 26)}));
}

void drawDisk(QPainter &p)
{
    p.setPen(QPen(QColor(20, 40, 90), 1.5));
    p.setBrush(QColor(60, 100, 180));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(8, 18, 16, 10));
}

// A small truss: the program's own mark.
void drawTruss(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(colour, 2.0));
    const QPointF a(3, 24), b(16, 24), c(29, 24), d(9.5, 12), e(22.5, 12);
    p.drawLine(a, c);
    p.drawLine(d, e);
    p.drawLine(a, d);
    p.drawLine(d, b);
    p.drawLine(b, e);
    p.drawLine(e, c);
    p.setBrush(colour);
    for (const QPointF &n : {a, b, c, d, e})
        p.drawEllipse(n, 1.8, 1.8);
}

void drawGenerator(QPainter &p)
{
    drawTruss(p, QColor(30, 30, 30));
    p.setPen(QPen(QColor(200, 120, 0), 2.5));
    p.drawLine(QPointF(22, 2), QPointF(22, 10));
    p.drawLine(QPointF(18, 6), QPointF(26, 6));
}

void drawAnalyse(QPainter &p)
{
    p.setPen(QPen(QColor(0, 100, 0), 1.5));
    p.setBrush(QColor(40, 170, 60));
    p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(27, 16), QPointF(8, 28)}));
}

void drawPicture(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 5, 26, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 160, 220));
    p.drawPolygon(QPolygonF(
        {QPointF(4, 26), QPointF(13, 14), QPointF(19, 21), QPointF(23, 17), QPointF(28, 26)}));
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QPointF(22, 11), 3, 3);
}

void drawOptions(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 60), 2.0));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 8 + 8 * i;
        p.drawLine(QPointF(4, y), QPointF(28, y));
    }
    p.setBrush(QColor(220, 120, 40));
    p.drawRect(QRectF(18, 5, 5, 6));
    p.drawRect(QRectF(8, 13, 5, 6));
    p.drawRect(QRectF(15, 21, 5, 6));
}

void drawAbout(QPainter &p)
{
    p.setPen(QPen(QColor(20, 60, 140), 1.5));
    p.setBrush(QColor(60, 120, 210));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
    p.drawRect(QRectF(14, 14, 4, 11));
}

// A curved arrow turning back to the left (Undo), or mirrored (Redo).
void drawTurnArrow(QPainter &p, bool mirrored)
{
    if (mirrored) {
        p.translate(iconSize, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(9, 13);
    arc.cubicTo(16, 6, 28, 9, 27, 19);
    arc.cubicTo(26, 25, 20, 27, 15, 27);
    p.setPen(QPen(QColor(20, 90, 40), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 130, 60));
    p.drawPolygon(QPolygonF({QPointF(3, 15), QPointF(12, 5), QPointF(14, 18)}));
}

}  // namespace

QIcon toolIcon(ToolIcon which)
{
    // The window icon is the program's own, compiled in; the drawn truss
    // stands in where Qt's SVG icon engine is missing.
    if (which == ToolIcon::Program) {
        QIcon program(QStringLiteral(":/icons/kelvane.svg"));
        if (!program.pixmap(iconSize, iconSize).isNull())
            return program;
    }
    QPixmap pixmap(iconSize, iconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case ToolIcon::New:
        drawPage(p);
        break;
    case ToolIcon::Open:
        drawFolder(p);
        break;
    case ToolIcon::Save:
        drawDisk(p);
        break;
    case ToolIcon::Gantrix:
        drawGenerator(p);
        break;
    case ToolIcon::Analyse:
        drawAnalyse(p);
        break;
    case ToolIcon::SavePicture:
        drawPicture(p);
        break;
    case ToolIcon::Options:
        drawOptions(p);
        break;
    case ToolIcon::About:
        drawAbout(p);
        break;
    case ToolIcon::Undo:
        drawTurnArrow(p, false);
        break;
    case ToolIcon::Redo:
        drawTurnArrow(p, true);
        break;
    case ToolIcon::Program:
        drawTruss(p, QColor(20, 60, 140));
        break;
    }
    p.end();
    return QIcon(pixmap);
}

}  // namespace kelvane
