// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmcombinations.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/numbertext.h"
#include "ui/actionbutton.h"

namespace kelvane {

namespace {

constexpr CombinationRule rules[] = {CombinationRule::En1990Eq610, CombinationRule::En1990Eq610ab,
                                     CombinationRule::En1990Character, CombinationRule::Asce7Lrfd};
constexpr CombinationKind combinationKinds[] = {CombinationKind::Ultimate,
                                                CombinationKind::Serviceability};

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

QString factorText(double factor)
{
    return factor == 0.0 ? QString() : QString::number(factor, 'g', 15);
}

std::size_t at(int number)
{
    return static_cast<std::size_t>(number - 1);
}

}  // namespace

frmCombinations::frmCombinations(CaseHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmCombinations"));
    setWindowTitle(QStringLiteral("Combinations"));

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tblCombinations"));
    m_table->setAccessibleName(QStringLiteral("Combination factors"));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    connect(m_table, &QTableWidget::itemChanged, this, &frmCombinations::cellEdited);
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] { currentChanged(); });

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cboCombinationKind"));
    for (const CombinationKind kind : combinationKinds)
        m_kind->addItem(qs(combinationKindTitle(kind)));
    connect(m_kind, &QComboBox::activated, this, &frmCombinations::setKind);
    m_rule = new QComboBox(this);
    m_rule->setObjectName(QStringLiteral("cboCombinationRule"));
    for (const CombinationRule rule : rules)
        m_rule->addItem(QString::fromLatin1(combinationRuleName(rule)));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Kind:"), m_kind);
    form->addRow(QStringLiteral("Standard &rule:"), m_rule);

    m_add = windowAction(this, "actAddCombination", QStringLiteral("&Add"),
                         &frmCombinations::addCombination);
    m_generate = windowAction(this, "actGenerateCombinations", QStringLiteral("&Generate"),
                              &frmCombinations::generate);
    m_generate->setToolTip(
        QStringLiteral("Add the rule's combinations, made from the load cases by their kinds"));
    m_delete = windowAction(this, "actDeleteCombination", QStringLiteral("&Delete"),
                            &frmCombinations::deleteCombination);
    m_show = windowAction(this, "actShowCombination", QStringLiteral("&Show"),
                          &frmCombinations::showCombination);
    m_show->setToolTip(QStringLiteral("Show the combination's results"));

    auto *buttons = new QVBoxLayout;
    for (QAction *a : {m_add, m_generate, m_delete, m_show})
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
    resize(720, 360);
    refresh();
}

void frmCombinations::refresh()
{
    const ProjectData &project = m_host.project();
    const int keepRow = m_table->currentRow();
    const int keepColumn = m_table->currentColumn();
    m_filling = true;
    const int cases = static_cast<int>(project.loadCases.size());
    m_table->setColumnCount(factorColumn + cases);
    QStringList headings{QStringLiteral("Name"), QStringLiteral("Kind")};
    for (int c = 1; c <= cases; ++c)
        headings << QStringLiteral("%1: %2").arg(c).arg(qs(project.loadCases[at(c)].name));
    m_table->setHorizontalHeaderLabels(headings);
    m_table->setRowCount(static_cast<int>(project.combinations.size()));
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const Combination &combination = project.combinations[static_cast<std::size_t>(r)];
        for (int col = 0; col < m_table->columnCount(); ++col) {
            QTableWidgetItem *item = m_table->item(r, col);
            if (!item) {
                item = new QTableWidgetItem;
                m_table->setItem(r, col, item);
            }
            if (col == 0)
                item->setText(qs(combination.name));
            else if (col == 1) {
                item->setText(qs(combinationKindTitle(combination.kind)));
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            } else {
                item->setText(factorText(combinationFactor(combination, col - factorColumn + 1)));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    m_table->resizeColumnsToContents();
    m_filling = false;
    if (keepRow >= 0 && keepRow < m_table->rowCount())
        m_table->setCurrentCell(keepRow, std::min(keepColumn, m_table->columnCount() - 1));
    else if (m_table->rowCount() > 0)
        m_table->setCurrentCell(0, 0);
    currentChanged();
}

int frmCombinations::currentCombination() const
{
    const int row = m_table->currentRow();
    return row >= 0 && row < m_table->rowCount() ? row + 1 : 0;
}

void frmCombinations::setCurrentCombination(int number)
{
    if (number >= 1 && number <= m_table->rowCount())
        m_table->setCurrentCell(number - 1, 0);
}

void frmCombinations::currentChanged()
{
    if (m_filling)
        return;
    const int number = currentCombination();
    m_kind->setEnabled(number >= 1);
    m_delete->setEnabled(number >= 1);
    m_show->setEnabled(number >= 1);
    m_generate->setEnabled(!m_host.project().loadCases.empty());
    if (number >= 1)
        m_kind->setCurrentIndex(
            m_host.project().combinations[at(number)].kind == CombinationKind::Serviceability ? 1
                                                                                              : 0);
}

void frmCombinations::addCombination()
{
    const std::string name = freeCombinationName(m_host.project());
    m_host.editCases("Add Combination", [&](ProjectData &p) {
        Combination combination;
        combination.name = name;
        for (std::size_t c = 1; c <= p.loadCases.size(); ++c)
            setCombinationFactor(combination, static_cast<int>(c), 1.0);
        p.combinations.push_back(std::move(combination));
    });
    refresh();
    setCurrentCombination(static_cast<int>(m_host.project().combinations.size()));
}

void frmCombinations::generate()
{
    const int index = m_rule->currentIndex();
    if (index < 0 || index >= static_cast<int>(std::size(rules)))
        return;
    const std::vector<Combination> made = generatedCombinations(m_host.project(), rules[index]);
    if (made.empty()) {
        m_host.messenger().message(
            "The rule makes no combination of these load cases: give them their kinds first.",
            MessageIcon::Information);
        return;
    }
    const int first = static_cast<int>(m_host.project().combinations.size()) + 1;
    m_host.editCases("Generate Combinations", [&](ProjectData &p) {
        p.combinations.insert(p.combinations.end(), made.begin(), made.end());
    });
    refresh();
    setCurrentCombination(first);
}

void frmCombinations::deleteCombination()
{
    const int number = currentCombination();
    if (number < 1)
        return;
    m_host.editCases("Delete Combination", [&](ProjectData &p) {
        p.combinations.erase(p.combinations.begin() + static_cast<long>(at(number)));
    });
    refresh();
}

void frmCombinations::showCombination()
{
    const int number = currentCombination();
    if (number >= 1)
        m_host.select({ShownKind::Combination, number});
}

void frmCombinations::setKind(int index)
{
    const int number = currentCombination();
    if (number < 1 || index < 0 || index >= static_cast<int>(std::size(combinationKinds)))
        return;
    const CombinationKind kind = combinationKinds[index];
    m_host.editCases("Combination Kind",
                     [&](ProjectData &p) { p.combinations[at(number)].kind = kind; });
    refresh();
}

void frmCombinations::cellEdited(QTableWidgetItem *item)
{
    if (m_filling || !item)
        return;
    const int number = item->row() + 1;
    const int column = item->column();
    const ProjectData &project = m_host.project();
    if (number < 1 || static_cast<std::size_t>(number) > project.combinations.size())
        return;
    const std::string text = item->text().trimmed().toStdString();
    if (column == 0) {
        if (text == project.combinations[at(number)].name) {
            refresh();
            return;
        }
        if (!combinationNameFree(project, text, number)) {
            m_host.messenger().message(text.empty()
                                           ? "A combination needs a name."
                                           : "There is a combination named " + text + " already.",
                                       MessageIcon::Warning);
            refresh();
            return;
        }
        m_host.editCases("Rename Combination",
                         [&](ProjectData &p) { p.combinations[at(number)].name = text; });
    } else if (column >= factorColumn) {
        const int loadCase = column - factorColumn + 1;
        const std::optional<double> factor = text.empty() ? 0.0 : parseNumber(text);
        if (!factor) {
            m_host.messenger().message("A factor is a number, such as 1.35.", MessageIcon::Warning);
        } else if (*factor != combinationFactor(project.combinations[at(number)], loadCase)) {
            m_host.editCases("Combination Factor", [&](ProjectData &p) {
                setCombinationFactor(p.combinations[at(number)], loadCase, *factor);
            });
        }
    }
    refresh();
}

}  // namespace kelvane
