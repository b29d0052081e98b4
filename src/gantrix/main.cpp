// gantrix: the truss generator that Kelvane starts from its toolbar.
#include <QApplication>
#include <QIcon>

#include "gantrix/gantrixwindow.h"
#include "platform/qtmessenger.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gantrix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gantrix"));
    QApplication::setApplicationVersion(QStringLiteral(KELVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.kelvane.Gantrix"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/gantrix.svg")));

    kelvane::QtMessenger messenger;
    kelvane::gantrix::GantrixWindow window(messenger);
    messenger.setParent(&window);
    window.show();
    return app.exec();
}
