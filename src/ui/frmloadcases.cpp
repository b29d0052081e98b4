// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmloadcases.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/actionbutton.h"

namespace kelvane {

namespace {

constexpr LoadCaseKind kinds[] = {LoadCaseKind::Permanent,  LoadCaseKind::Imposed,
                                  LoadCaseKind::Snow,       LoadCaseKind::Wind,
                                  LoadCaseKind::Accidental, LoadCaseKind::Other};

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string titled(const char *name)
{
    std::string text = name;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

std::string loadCaseKindTitle(LoadCaseKind kind)
{
    return titled(loadCaseKindName(kind));
}

std::string combinationKindTitle(CombinationKind kind)
{
    return titled(combinationKindName(kind));
}

frmLoadCases::frmLoadCases(CaseHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmLoadCases"));
    setWindowTitle(QStringLiteral("Load Cases"));

    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("tblLoadCases"));
    m_table->setAccessibleName(QStringLiteral("Load cases"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Kind")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setTabKeyNavigation(false);
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] { currentChanged(); });
    connect(m_table, &QTableWidget::cellActivated, this, [this] { showCase(); });

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtCaseName"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cboCaseKind"));
    for (const LoadCaseKind kind : kinds)
        m_kind->addItem(qs(loadCaseKindTitle(kind)));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Kind:"), m_kind);

    m_add = windowAction(this, "actAddLoadCase", QStringLiteral("&Add"), &frmLoadCases::addCase);
    m_duplicate = windowAction(this, "actDuplicateLoadCase", QStringLiteral("D&uplicate"),
                               &frmLoadCases::duplicateCase);
    m_delete = windowAction(this, "actDeleteLoadCase", QStringLiteral("&Delete"),
                            &frmLoadCases::deleteCase);
    m_rename = windowAction(this, "actRenameLoadCase", QStringLiteral("&Rename"),
                            &frmLoadCases::renameCase);
    m_show =
        windowAction(this, "actShowLoadCase", QStringLiteral("&Show"), &frmLoadCases::showCase);
    m_show->setToolTip(QStringLiteral("Show the case's loads in the grids and the drawing"));
    connect(m_name, &QLineEdit::returnPressed, m_rename, &QAction::trigger);
    connect(m_kind, &QComboBox::activated, this, &frmLoadCases::setKind);

    auto *buttons = new QVBoxLayout;
    for (QAction *a : {m_add, m_duplicate, m_delete, m_rename, m_show})
        buttons->addWidget(actionButton(a, this));
    buttons->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_table, 1);
    top->addLayout(buttons);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(form);
    layout->addWidget(close);
    resize(460, 320);
    refresh();
}

void frmLoadCases::refresh()
{
    const ProjectData &project = m_host.project();
    const int keep = currentCase();
    m_filling = true;
    m_table->setRowCount(static_cast<int>(project.loadCases.size()));
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const LoadCase &c = project.loadCases[static_cast<std::size_t>(r)];
        QString number = QString::number(r + 1);
        if (m_host.shownCase() == r + 1)
            number += QStringLiteral(" (shown)");
        const QString texts[] = {number, qs(c.name), qs(loadCaseKindTitle(c.kind))};
        for (int col = 0; col < 3; ++col) {
            QTableWidgetItem *item = m_table->item(r, col);
            if (!item) {
                item = new QTableWidgetItem;
                m_table->setItem(r, col, item);
            }
            item->setText(texts[col]);
        }
    }
    m_table->resizeColumnToContents(0);
    m_filling = false;
    setCurrentCase(keep >= 1 && keep <= m_table->rowCount() ? keep : 1);
    currentChanged();
}

int frmLoadCases::currentCase() const
{
    const int row = m_table->currentRow();
    return row >= 0 && row < m_table->rowCount() ? row + 1 : 0;
}

void frmLoadCases::setCurrentCase(int number)
{
    if (number >= 1 && number <= m_table->rowCount())
        m_table->setCurrentCell(number - 1, 1);
}

void frmLoadCases::currentChanged()
{
    if (m_filling)
        return;
    const int number = currentCase();
    const ProjectData &project = m_host.project();
    const bool any = number >= 1;
    m_name->setEnabled(any);
    m_kind->setEnabled(any);
    m_duplicate->setEnabled(any);
    m_rename->setEnabled(any);
    m_show->setEnabled(any);
    m_delete->setEnabled(number >= 2);
    if (!any)
        return;
    const LoadCase &c = project.loadCases[static_cast<std::size_t>(number - 1)];
    m_name->setText(qs(c.name));
    for (int i = 0; i < m_kind->count(); ++i)
        if (kinds[i] == c.kind)
            m_kind->setCurrentIndex(i);
}

void frmLoadCases::addCase()
{
    const std::string name = freeLoadCaseName(m_host.project());
    m_host.editCases("Add Load Case",
                     [&](ProjectData &p) { addLoadCase(p, name, LoadCaseKind::Other); });
    refresh();
    setCurrentCase(static_cast<int>(m_host.project().loadCases.size()));
    m_name->setFocus();
    m_name->selectAll();
}

void frmLoadCases::duplicateCase()
{
    const int number = currentCase();
    if (number < 1)
        return;
    const int copy = m_host.duplicateLoadCase(number);
    refresh();
    setCurrentCase(copy);
}

void frmLoadCases::deleteCase()
{
    const int number = currentCase();
    if (number < 2)
        return;
    const std::string &name = m_host.project().loadCases[static_cast<std::size_t>(number - 1)].name;
    if (!m_host.messenger().askYesNo("Delete load case " + std::to_string(number) + " (" + name +
                                     ") and its loads?"))
        return;
    m_host.deleteLoadCase(number);
    refresh();
}

void frmLoadCases::renameCase()
{
    const int number = currentCase();
    if (number < 1)
        return;
    const std::string name = m_name->text().trimmed().toStdString();
    const ProjectData &project = m_host.project();
    if (name == project.loadCases[static_cast<std::size_t>(number - 1)].name)
        return;
    if (!loadCaseNameFree(project, name, number)) {
        m_host.messenger().message(name.empty()
                                       ? "A load case needs a name."
                                       : "There is a load case named " + name + " already.",
                                   MessageIcon::Warning);
        currentChanged();
        return;
    }
    m_host.editCases("Rename Load Case", [&](ProjectData &p) {
        p.loadCases[static_cast<std::size_t>(number - 1)].name = name;
    });
    refresh();
}

void frmLoadCases::setKind(int index)
{
    const int number = currentCase();
    if (number < 1 || index < 0 || index >= static_cast<int>(std::size(kinds)))
        return;
    const LoadCaseKind kind = kinds[index];
    m_host.editCases("Load Case Kind", [&](ProjectData &p) {
        p.loadCases[static_cast<std::size_t>(number - 1)].kind = kind;
    });
    refresh();
}

void frmLoadCases::showCase()
{
    const int number = currentCase();
    if (number < 1)
        return;
    m_host.select({ShownKind::LoadCase, number});
    refresh();
}

}  // namespace kelvane
