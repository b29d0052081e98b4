// Kelvane, the desktop program: the main window with the desktop's messenger,
// settings store and first-run association, and the model file named on the
// command line, if any, opened once it shows.
#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <algorithm>

#include "files/associate.h"
#include "platform/associatetools.h"
#include "platform/qtmessenger.h"
#include "platform/qtsettingsstore.h"
#include "ui/frmabout.h"
#include "ui/frmmain.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvane"));
    QApplication::setApplicationVersion(QStringLiteral(KELVANE_VERSION));
    QApplication::setWindowIcon(kelvane::programIcon());

    kelvane::QtMessenger messenger;
    kelvane::QtSettingsStore settings;
    kelvane::DesktopServices services;
    services.settings = &settings;
    services.registerFileType = [] { kelvane::registerFileType(kelvane::desktopAssociationPlace()); };
    // The welcome waits until the main window is on the screen.
    services.showWelcome = [&messenger] {
        QTimer::singleShot(0, [&messenger] { kelvane::showWelcome(messenger); });
    };

    kelvane::frmMain window(messenger, nullptr, std::move(services));
    messenger.setParent(&window);
    // A roomy first size, within the screen.
    const QRect screen = window.screen()->availableGeometry();
    window.resize(std::min(1400, screen.width() - 40), std::min(900, screen.height() - 40));
    window.show();
    window.arrangeChildren();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.openModel(arguments.at(1).toStdString());
    return app.exec();
}
