// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/teachingactions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "ui/frmteaching.h"

namespace kelvane {

namespace {

void present(QDialog *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

TeachingActions::TeachingActions(QMainWindow *window, QMenu *tools, Messenger &messenger,
                                 std::function<const TrussModel &()> currentModel)
    : QObject(window), m_currentModel(std::move(currentModel))
{
    m_determinacy = new frmDeterminacy(window);
    m_joints = new frmJoints(window);
    m_sections = new frmSections(messenger, window);
    auto item = [tools](const char *caption, const char *name) {
        QAction *action = tools->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    connect(item("&Determinacy", "mnuDeterminacy"), &QAction::triggered, this, [this] {
        m_determinacy->showModel(m_currentModel());
        present(m_determinacy);
    });
    connect(item("Method of &Joints", "mnuMethodOfJoints"), &QAction::triggered, this, [this] {
        m_joints->showModel(m_currentModel());
        m_jointsShown = true;
        present(m_joints);
    });
    auto sections = [this] {
        m_sections->showModel(m_currentModel());
        present(m_sections);
    };
    connect(item("Method of &Sections", "mnuMethodOfSections"), &QAction::triggered, this,
            sections);
    connect(m_joints, &frmJoints::sectionsWanted, this, sections);
}

const HandCalculationChoice *TeachingActions::handChoice()
{
    m_choice.joints = m_jointsShown;
    m_choice.cut = m_sections->cut();
    m_choice.sideJoint = m_sections->sideJoint();
    return &m_choice;
}

}  // namespace kelvane
