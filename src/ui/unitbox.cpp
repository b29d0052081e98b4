// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unitbox.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kelvane {

namespace {

class UnitBoxAccessible : public QAccessibleWidget {
public:
    explicit UnitBoxAccessible(QWidget *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *box = static_cast<const QComboBox *>(widget());
        if (t == QAccessible::Name && !box->accessibleName().isEmpty())
            return box->accessibleName();
        if (t == QAccessible::Value)
            return box->currentText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *unitBoxAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("kelvane::UnitBox") && object && object->isWidgetType())
        return new UnitBoxAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

}  // namespace

UnitBox::UnitBox(QWidget *parent) : QComboBox(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(unitBoxAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace kelvane
