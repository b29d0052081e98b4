// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The load-case selector: a drop-down of the project's load cases, then its
// combinations and "Envelope" when it has any. Choosing one shows it in the
// grids, the drawing and the details; refresh() shows the document's
// choice again after any change of the cases.

#include <QComboBox>

#include "ui/casehost.h"

namespace kelvane {

class CaseSelector : public QComboBox {
    Q_OBJECT
public:
    CaseSelector(CaseHost &host, QWidget *parent = nullptr);

    void refresh();
    // The entry the selector shows.
    CaseSelection shown() const;

private:
    void chosen(int index);

    CaseHost &m_host;
    std::vector<SelectorEntry> m_entries;
    bool m_filling = false;
};

}  // namespace kelvane
