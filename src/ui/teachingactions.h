// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's commands in the Tools menu: Determinacy, Method of Joints
// and Method of Sections. Each shows its window on the model as the grids
// hold it now; the windows stay open beside the main window.

#include <functional>

#include <QObject>

#include "messages/messenger.h"
#include "model/truss.h"
#include "teaching/handchapter.h"

class QMainWindow;
class QMenu;

namespace kelvane {

class frmDeterminacy;
class frmJoints;
class frmSections;

class TeachingActions : public QObject {
    Q_OBJECT
public:
    // currentModel rebuilds the model from the grids and returns it.
    TeachingActions(QMainWindow *window, QMenu *tools, Messenger &messenger,
                    std::function<const TrussModel &()> currentModel);

    frmDeterminacy *determinacyWindow() const { return m_determinacy; }
    frmJoints *jointsWindow() const { return m_joints; }
    frmSections *sectionsWindow() const { return m_sections; }

    // What the windows last worked, for the report's hand calculation
    // chapter: the method of joints once shown, the last cut and side.
    const HandCalculationChoice *handChoice();

private:
    std::function<const TrussModel &()> m_currentModel;
    frmDeterminacy *m_determinacy = nullptr;
    frmJoints *m_joints = nullptr;
    frmSections *m_sections = nullptr;
    bool m_jointsShown = false;
    HandCalculationChoice m_choice;
};

}  // namespace kelvane
