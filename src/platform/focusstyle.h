// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop style with a focus ring a user can find: the control that has
// the keyboard's focus gets a ring two pixels wide in the highlight colour,
// where most styles draw one pixel or a dotted line.

#include <QProxyStyle>

namespace kelvane {

class FocusRingStyle : public QProxyStyle {
public:
    // Wraps the style the application would use otherwise.
    FocusRingStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};

// The style for the program's windows: main() sets it once.
void useFocusRingStyle();

}  // namespace kelvane
