// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caseselector.h"

namespace kelvane {

CaseSelector::CaseSelector(CaseHost &host, QWidget *parent) : QComboBox(parent), m_host(host)
{
    setAccessibleName(QStringLiteral("Load case shown"));
    setToolTip(QStringLiteral("The load case, combination or envelope the grids and the drawing "
                              "show"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(12);
    connect(this, &QComboBox::activated, this, &CaseSelector::chosen);
    refresh();
}

void CaseSelector::refresh()
{
    m_filling = true;
    m_entries = selectorEntries(m_host.project());
    const CaseSelection selection = m_host.selection();
    clear();
    int current = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const SelectorEntry &entry = m_entries[i];
        QString text = QString::fromStdString(entry.text);
        if (entry.selection.kind == ShownKind::LoadCase)
            text = QStringLiteral("%1: %2").arg(entry.selection.number).arg(text);
        addItem(text);
        if (entry.selection == selection)
            current = static_cast<int>(i);
    }
    setCurrentIndex(current);
    m_filling = false;
}

CaseSelection CaseSelector::shown() const
{
    const int index = currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return {};
    return m_entries[static_cast<std::size_t>(index)].selection;
}

void CaseSelector::chosen(int index)
{
    if (m_filling || index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return;
    m_host.select(m_entries[static_cast<std::size_t>(index)].selection);
}

}  // namespace kelvane
