// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/detailparts.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/headedgrid.h"

namespace kelvane {

HeadedGridView *detailsGrid(QWidget *parent, const char *name, TextGridModel *model,
                            int columnWidth)
{
    auto *grid = new HeadedGridView(parent);
    grid->setObjectName(name);
    // "grStiffnessMatrix" is announced as "Stiffness Matrix grid".
    QString spoken;
    for (const QChar c : QString::fromLatin1(name).mid(2)) {
        if (c.isUpper() && !spoken.isEmpty())
            spoken += QLatin1Char(' ');
        spoken += c;
    }
    grid->setAccessibleName(spoken + QStringLiteral(" grid"));
    grid->setHeadedModel(model);
    grid->fitToContents(columnWidth);
    return grid;
}

DetailButtons addDetailButtons(QDialog &dialog, QGridLayout &layout, int row,
                               const char *deleteCaption)
{
    DetailButtons buttons{new QPushButton(deleteCaption, &dialog), new QPushButton("OK", &dialog),
                          new QLabel(&dialog)};
    buttons.cmdDelete->setObjectName("cmdDelete");
    buttons.cmdOK->setObjectName("cmdOK");
    buttons.lblGone->setObjectName("lblGone");
    buttons.lblGone->hide();
    auto *line = new QHBoxLayout;
    line->addWidget(buttons.lblGone);
    line->addStretch();
    line->addWidget(buttons.cmdDelete);
    line->addWidget(buttons.cmdOK);
    layout.addLayout(line, row, 0, 1, 2);
    layout.setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(buttons.cmdOK, &QPushButton::clicked, &dialog, &QDialog::close);
    return buttons;
}

}  // namespace kelvane
