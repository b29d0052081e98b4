#pragma once
// The Gantrix window: the truss parameters on the left, a live drawing of the
// truss on the right with its counts and what Kelvane's analysis makes of it,
// and the two ways out: Save As a Kelvane file, or save and open it in Kelvane.
// Dialogs and messages go through the Messenger, and Kelvane is started
// through a launcher, so tests drive the window without a person.

#include <functional>

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "gantrix/parameters.h"
#include "gantrix/trusscheck.h"
#include "model/truss.h"
#include "platform/messenger.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace kelvane::gantrix {

class ParameterForm;
class TrussPreview;

inline constexpr const char *gantrixTitle = "Gantrix";

class GantrixWindow : public QMainWindow {
    Q_OBJECT

public:
    // Starts a program with its arguments, detached; true when it started.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;

    explicit GantrixWindow(Messenger &messenger, QWidget *parent = nullptr);

    // The default starts the program directly through QProcess, no shell.
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    // kelvane beside gantrix.
    static QString kelvaneProgram();

    TrussParameters parameters() const;
    void setParameters(const TrussParameters &parameters);
    ParameterForm *form() const { return m_form; }

    // True while the values describe a truss; the model is the one to be saved.
    bool isValid() const { return m_valid; }
    const TrussModel &model() const { return m_model; }
    const TrussCheck &lastCheck() const { return m_check; }

public slots:
    // Save As: asks for a .kvn file name and writes the truss. True when written.
    bool saveAs();
    // Saves to a file the user chooses, then starts Kelvane on it.
    bool openInKelvane();
    // Runs Kelvane's analysis on the current truss now (it also runs shortly
    // after every change).
    void runCheck();

private:
    void buildActions();
    void regenerate();
    void showSummary();
    bool saveTo(const QString &title, std::string &path);

    Messenger &m_messenger;
    Launcher m_launcher;
    ParameterForm *m_form = nullptr;
    TrussPreview *m_preview = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_verdict = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_openButton = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_openAction = nullptr;
    QTimer *m_checkTimer = nullptr;

    TrussModel m_model;
    bool m_valid = false;
    bool m_checked = false;
    TrussCheck m_check;
    std::string m_folder;  // where the last save went, offered next time
};

}  // namespace kelvane::gantrix
