// Kelvane, the desktop program: the main window with a desktop messenger, and
// the model file named on the command line, if any, opened once it shows.
#include <QApplication>
#include <QStringList>

#include "platform/qtmessenger.h"
#include "ui/frmmain.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvane"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0"));

    kelvane::QtMessenger messenger;
    kelvane::frmMain window(messenger);
    messenger.setParent(&window);
    window.resize(1200, 820);
    window.show();
    window.arrangeChildren();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.openModel(arguments.at(1).toStdString());
    return app.exec();
}
