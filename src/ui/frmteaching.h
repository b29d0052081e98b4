// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's windows: Determinacy (the count and the answer from the
// equilibrium matrix), Method of Joints (step by step with Next and Back, the
// forces compared with the stiffness analysis at the end) and Method of
// Sections (a cut drawn with the mouse, a side picked, the three equations).
// Each works on a copy of the model taken when it is shown.

#include <string>
#include <vector>

#include <QDialog>

#include "messages/messenger.h"
#include "model/truss.h"
#include "teaching/determinacy.h"
#include "teaching/joints.h"
#include "teaching/sections.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kelvane {

class FreeBodyView;

class frmDeterminacy : public QDialog {
    Q_OBJECT
public:
    explicit frmDeterminacy(QWidget *parent = nullptr);
    void showModel(const TrussModel &model);
    const DeterminacyAnswer &answer() const { return m_answer; }

private:
    QLabel *m_text = nullptr;
    DeterminacyAnswer m_answer;
};

class frmJoints : public QDialog {
    Q_OBJECT
public:
    explicit frmJoints(QWidget *parent = nullptr);
    void showModel(const TrussModel &model);
    const JointsSolution &solution() const { return m_solution; }
    int page() const { return m_page; }
    int pageCount() const;

signals:
    // The user asked for the method of sections where the joints stopped.
    void sectionsWanted();

private:
    void showPage(int page);

    TrussModel m_model;
    JointsSolution m_solution;
    int m_page = 0;
    QLabel *m_verdict = nullptr;
    QLabel *m_step = nullptr;
    FreeBodyView *m_view = nullptr;
    QPlainTextEdit *m_equations = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_sections = nullptr;
};

class frmSections : public QDialog {
    Q_OBJECT
public:
    frmSections(Messenger &messenger, QWidget *parent = nullptr);
    void showModel(const TrussModel &model);
    // Cut these members and look at the side of joint.
    void cutMembers(const std::vector<int> &members, int joint);
    const std::vector<int> &cut() const { return m_cut; }
    int sideJoint() const { return m_side; }
    const SectionSolution &solution() const { return m_solution; }
    FreeBodyView *view() const { return m_view; }

private:
    void solve();
    std::string cutText() const;

    Messenger &m_messenger;
    TrussModel m_model;
    std::vector<int> m_cut;
    int m_side = 0;
    SectionSolution m_solution;
    FreeBodyView *m_view = nullptr;
    QLineEdit *m_members = nullptr;
    QLabel *m_state = nullptr;
    QPlainTextEdit *m_equations = nullptr;
};

}  // namespace kelvane
