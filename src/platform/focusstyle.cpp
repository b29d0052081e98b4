// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/focusstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QStyleFactory>
#include <QStyleOption>

namespace kelvane {

namespace {

constexpr int ringWidth = 2;

void drawRing(const QStyleOption &option, QPainter &painter, const QRect &area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(option.palette.color(QPalette::Active, QPalette::Highlight), ringWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path: inset by half its width to stay inside.
    painter.drawRect(QRectF(area).adjusted(ringWidth / 2.0, ringWidth / 2.0, -ringWidth / 2.0,
                                           -ringWidth / 2.0));
    painter.restore();
}

}  // namespace

FocusRingStyle::FocusRingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    if (element == PE_FrameFocusRect) {
        drawRing(*option, *painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool focused = (option->state & State_HasFocus) && (option->state & State_Enabled);
    if (focused && (element == PE_FrameLineEdit || element == PE_PanelButtonCommand))
        drawRing(*option, *painter, option->rect);
}

void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_SpinBox && (option->state & State_HasFocus))
        drawRing(*option, *painter, option->rect);
}

void useFocusRingStyle()
{
    QApplication::setStyle(new FocusRingStyle);
}

}  // namespace kelvane
