// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/examplesmenu.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "platform/programpath.h"

namespace kelvane {

const std::vector<BundledExample> &bundledExamples()
{
    // From the first model a newcomer types to the one that shows a large
    // model's speed.
    static const std::vector<BundledExample> examples{
        {"triangle.kvn", "Triangle",
         "three bars, 4 m span and 2 m high, 10 kN at the apex: the smallest truss"},
        {"roof-truss.kvn", "Roof Truss",
         "a Howe roof truss of 12 m span in 2 m panels, 3 m rise, 10 kN on each top joint"},
        {"pratt-girder.kvn", "Pratt Girder",
         "a continuous girder of ten 40 m spans in 4 m square panels, 200 joints"},
    };
    return examples;
}

QString examplesFolder()
{
    return programDataFolder(QStringLiteral("kelvane/examples"));
}

void addExamplesMenu(QMenu *file, const std::function<void(const std::string &path)> &open)
{
    QMenu *menu = file->addMenu(QStringLiteral("Open &Example"));
    menu->setObjectName(QStringLiteral("mnuOpenExample"));
    menu->menuAction()->setObjectName(QStringLiteral("mnuOpenExampleItem"));
    int number = 0;
    for (const BundledExample &example : bundledExamples()) {
        QAction *item = menu->addAction(QString::fromUtf8(example.title) + QStringLiteral(": ") +
                                        QString::fromUtf8(example.line));
        item->setObjectName(QStringLiteral("mnuExample%1").arg(++number));
        const QString name = QString::fromUtf8(example.file);
        item->setStatusTip(name);
        // The folder is asked at each click: it is found from the running
        // program, which the menus are built before.
        QObject::connect(item, &QAction::triggered, menu, [open, name] {
            open(QDir(examplesFolder()).filePath(name).toStdString());
        });
    }
}

}  // namespace kelvane
