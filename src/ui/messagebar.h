// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bar across the top of the truss display for the notes of the last Run
// Analysis (a warning that the results miss equilibrium, a member ignored):
// one line and a Details button that opens the full texts in place, and a
// close button. It blocks nothing: the drawing stays usable beneath it, and
// the next run or the end of the results replaces or hides it.

#include <string>
#include <vector>

#include <QFrame>

class QLabel;
class QToolButton;

namespace kelvane {

class MessageBar : public QFrame {
    Q_OBJECT
public:
    explicit MessageBar(QWidget *parent = nullptr);

    // Shows the notes, or hides the bar when there are none.
    void showNotes(const std::vector<std::string> &notes);

    // Hides the bar, as its close button does; a focus inside it goes back
    // to the display beneath.
    void dismiss();

    // Parts, for tests.
    QLabel *summary() const { return m_summary; }
    QLabel *details() const { return m_details; }
    QToolButton *detailsButton() const { return m_detailsButton; }
    QToolButton *closeButton() const { return m_closeButton; }

signals:
    // The bar's height changed (details opened or closed): the display
    // places it again.
    void resized();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showDetails(bool shown);
    void setButtonsTakeTab(bool take);

    QLabel *m_icon = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_details = nullptr;
    QToolButton *m_detailsButton = nullptr;
    QToolButton *m_closeButton = nullptr;
};

}  // namespace kelvane
