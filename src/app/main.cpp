// Kelvane, the desktop program: the main window with the desktop's messenger,
// settings store and first-run association; once it shows, the offer of a
// model left unsaved by a run that did not end normally, the model file
// named on the command line, if any, and on a first run the welcome.
#include <QApplication>
#include <QFileInfo>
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
    // The installed desktop entry, so the desktop shows its icon for the window.
    QApplication::setDesktopFileName(QStringLiteral("org.kelvane.Kelvane"));
    QApplication::setWindowIcon(kelvane::programIcon());

    kelvane::QtMessenger messenger;
    kelvane::QtSettingsStore settings;
    kelvane::DesktopServices services;
    services.settings = &settings;
    services.registerFileType = [] {
        kelvane::registerFileType(kelvane::desktopAssociationPlace());
    };
    // The welcome waits until the main window is on the screen.
    bool welcomeDue = false;
    services.showWelcome = [&welcomeDue] { welcomeDue = true; };

    kelvane::frmMain window(messenger, nullptr, std::move(services));
    messenger.setParent(&window);
    // A roomy first size, within the screen.
    const QRect screen = window.screen()->availableGeometry();
    window.resize(std::min(1400, screen.width() - 40), std::min(900, screen.height() - 40));
    window.show();
    window.arrangeChildren();

    // Once the window shows: the file the desktop named, then the welcome,
    // so that a first run greets the user over the model it opened. The
    // recent-files list keeps full paths, so a name typed relative to the
    // current folder still opens from the menu later.
    const QStringList arguments = QApplication::arguments();
    const QString fileName =
        arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();
    QTimer::singleShot(0, &window, [&window, &messenger, &welcomeDue, fileName] {
        // A model a run that did not end normally left unsaved comes back.
        window.document().offerRecovery();
        if (!fileName.isEmpty())
            window.document().openModel(fileName.toStdString());
        if (welcomeDue)
            kelvane::showWelcome(messenger);
    });
    return app.exec();
}
