// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/csvimportdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>
#include <set>

#include "exchange/modelmerge.h"
#include "messages/messenger.h"
#include "ui/importpreview.h"

namespace kelvane {
namespace {

constexpr int previewRows = 200;                // lines of a table shown
constexpr double sharedJointTolerance = 0.001;  // m: added joints this close are one

const char *const tableFilter = "Tables|*.csv;*.txt;*.tsv|All files|*.*";

QString plural(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

}  // namespace

CsvImportDialog::CsvImportDialog(Messenger &messenger, const TrussModel &open, QWidget *parent)
    : QDialog(parent), m_messenger(messenger), m_open(open)
{
    setObjectName(QStringLiteral("frmCsvImport"));
    setWindowTitle(QStringLiteral("Import Tables"));
    m_sides[1].members = true;
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabTables"));
    tabs->addTab(buildSide(m_sides[0]), QStringLiteral("&Joints"));
    tabs->addTab(buildSide(m_sides[1]), QStringLiteral("&Members"));

    m_preview = new ImportPreview(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setWordWrap(true);
    m_replace = new QRadioButton(QStringLiteral("&Replace the open model"), this);
    m_replace->setObjectName(QStringLiteral("optReplace"));
    m_add = new QRadioButton(QStringLiteral("A&dd to the open model"), this);
    m_add->setObjectName(QStringLiteral("optAdd"));
    m_replace->setChecked(true);
    m_add->setEnabled(m_open.nodeCount > 0);
    connect(m_replace, &QRadioButton::toggled, this, [this] { update(); });

    auto *right = new QVBoxLayout;
    right->addWidget(m_preview, 1);
    right->addWidget(m_summary);
    right->addWidget(m_replace);
    right->addWidget(m_add);
    auto *columns = new QHBoxLayout;
    columns->addWidget(tabs, 3);
    columns->addLayout(right, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);
    resize(960, 700);
    update();
}

QWidget *CsvImportDialog::buildSide(Side &side)
{
    const QString prefix = side.members ? QStringLiteral("Members") : QStringLiteral("Joints");
    auto *page = new QWidget(this);
    side.file = new QLabel(QStringLiteral("No file chosen"), page);
    side.file->setObjectName(QStringLiteral("lblFile") + prefix);
    auto *choose = new QPushButton(QStringLiteral("&Choose File..."), page);
    choose->setObjectName(QStringLiteral("cmdChoose") + prefix);
    connect(choose, &QPushButton::clicked, this, [this, &side] { chooseFile(side.members); });
    side.heading = new QSpinBox(page);
    side.heading->setObjectName(QStringLiteral("udHeading") + prefix);
    side.heading->setRange(0, 0);
    side.heading->setSpecialValueText(QStringLiteral("none"));
    connect(side.heading, &QSpinBox::valueChanged, this, [this, &side](int line) {
        if (m_filling)
            return;
        side.mapping = mappingForHeading(side.table, side.members, line);
        showMapping(side);
        update();
    });

    side.columns = new QTableWidget(0, 4, page);
    side.columns->setObjectName(QStringLiteral("grColumns") + prefix);
    side.columns->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("Heading"),
                                             QStringLiteral("Holds"), QStringLiteral("Unit")});
    side.columns->verticalHeader()->hide();
    side.columns->horizontalHeader()->setStretchLastSection(true);
    side.columns->verticalHeader()->setDefaultSectionSize(26);
    side.columns->setMinimumHeight(190);
    side.preview = new QTableWidget(0, 0, page);
    side.preview->setObjectName(QStringLiteral("grPreview") + prefix);
    side.preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    side.preview->verticalHeader()->setDefaultSectionSize(22);
    side.preview->setMinimumHeight(150);
    side.problems = new QListWidget(page);
    side.problems->setObjectName(QStringLiteral("lstProblems") + prefix);
    side.problems->setMaximumHeight(80);

    auto *top = new QHBoxLayout;
    top->addWidget(side.file, 1);
    top->addWidget(choose);
    auto *heading = new QHBoxLayout;
    auto *headingLabel = new QLabel(QStringLiteral("&Heading row (line):"), page);
    headingLabel->setBuddy(side.heading);
    heading->addWidget(headingLabel);
    heading->addWidget(side.heading);
    heading->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(heading);
    layout->addWidget(side.columns, 1);
    layout->addWidget(new QLabel(QStringLiteral("Lines of the file:"), page));
    layout->addWidget(side.preview, 2);
    layout->addWidget(new QLabel(QStringLiteral("Lines that cannot be read:"), page));
    layout->addWidget(side.problems);
    return page;
}

bool CsvImportDialog::chooseFile(bool members)
{
    const FileDialogRequest request{
        members ? "Members Table" : "Joints Table", tableFilter, "", "", false, true};
    const std::optional<std::string> name = m_messenger.openFileName(request);
    if (!name || name->empty())
        return false;
    std::ifstream in(*name, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        m_messenger.message("Cannot read " + *name, MessageIcon::Critical);
        return false;
    }
    setTable(members, text, QFileInfo(QString::fromStdString(*name)).fileName());
    return true;
}

void CsvImportDialog::setTable(bool members, const std::string &text, const QString &name)
{
    Side &side = m_sides[members ? 1 : 0];
    side.table = splitDelimited(text);
    side.mapping = guessMapping(side.table, members);
    const QString delimiter = side.table.delimiter == '\t'  ? QStringLiteral("tabs")
                              : side.table.delimiter == ';' ? QStringLiteral("semicolons")
                                                            : QStringLiteral("commas");
    side.file->setText(QStringLiteral("%1 (cells between %2)").arg(name, delimiter));
    showMapping(side);
    update();
}

void CsvImportDialog::showMapping(Side &side)
{
    m_filling = true;
    side.heading->setRange(0, side.table.lines.empty() ? 0 : side.table.lines.back());
    side.heading->setValue(side.mapping.headingLine);
    const std::vector<std::string> *heading = nullptr;
    for (std::size_t r = 0; r < side.table.rows.size(); ++r)
        if (side.table.lines[r] == side.mapping.headingLine)
            heading = &side.table.rows[r];
    const int count = static_cast<int>(side.mapping.columns.size());
    // The combo boxes stay while the columns do (one of them may be the
    // sender of the change being shown); only their choices follow.
    if (side.columns->rowCount() != count) {
        side.columns->setRowCount(count);
        const std::vector<CsvField> fields = csvFields(side.members);
        for (int c = 0; c < count; ++c) {
            side.columns->setItem(c, 0, new QTableWidgetItem(QString::number(c + 1)));
            side.columns->setItem(c, 1, new QTableWidgetItem);
            for (int k = 0; k < 2; ++k)
                side.columns->item(c, k)->setFlags(Qt::ItemIsEnabled);
            auto *field = new QComboBox(side.columns);
            field->setObjectName(QStringLiteral("cboField%1").arg(c + 1));
            for (const CsvField f : fields)
                field->addItem(QString::fromStdString(csvFieldName(f)), static_cast<int>(f));
            auto *unit = new QComboBox(side.columns);
            unit->setObjectName(QStringLiteral("cboUnit%1").arg(c + 1));
            side.columns->setCellWidget(c, 2, field);
            side.columns->setCellWidget(c, 3, unit);
            connect(field, &QComboBox::currentIndexChanged, this,
                    [this, &side] { mappingEdited(side); });
            connect(unit, &QComboBox::currentIndexChanged, this,
                    [this, &side] { mappingEdited(side); });
        }
    }
    for (int c = 0; c < count; ++c) {
        const CsvColumn &column = side.mapping.columns[static_cast<std::size_t>(c)];
        const bool named = heading && static_cast<std::size_t>(c) < heading->size();
        side.columns->item(c, 1)->setText(
            named ? QString::fromStdString((*heading)[static_cast<std::size_t>(c)]) : QString());
        auto *field = qobject_cast<QComboBox *>(side.columns->cellWidget(c, 2));
        auto *unit = qobject_cast<QComboBox *>(side.columns->cellWidget(c, 3));
        field->setCurrentIndex(field->findData(static_cast<int>(column.field)));
        unit->clear();
        for (const CsvUnit &u : csvUnits(column.field))
            unit->addItem(QString::fromStdString(u.name), u.factor);
        unit->setCurrentIndex(std::max(0, unit->findData(column.factor)));
        unit->setEnabled(unit->count() > 1);
    }
    side.columns->resizeColumnsToContents();
    m_filling = false;
}

// The combo boxes into the mapping; a field chosen for a second column
// leaves the first, and a column's units follow its field.
void CsvImportDialog::mappingEdited(Side &side)
{
    if (m_filling)
        return;
    CsvMapping edited = side.mapping;
    for (int c = 0; c < side.columns->rowCount(); ++c) {
        auto *field = qobject_cast<QComboBox *>(side.columns->cellWidget(c, 2));
        auto *unit = qobject_cast<QComboBox *>(side.columns->cellWidget(c, 3));
        CsvColumn &column = edited.columns[static_cast<std::size_t>(c)];
        const auto chosen = static_cast<CsvField>(field->currentData().toInt());
        if (chosen != column.field) {
            // One combo box changed: its field leaves any other column.
            for (CsvColumn &other : edited.columns)
                if (other.field == chosen && chosen != CsvField::Ignore)
                    other = CsvColumn{};
            column = CsvColumn{chosen, 1.0};
            break;
        }
        column.factor = unit->currentData().toDouble();
    }
    side.mapping = edited;
    showMapping(side);
    update();
}

void CsvImportDialog::showPreview(Side &side, const CsvRows &rows)
{
    std::set<int> bad;
    side.problems->clear();
    for (const CsvProblem &problem : rows.problems) {
        bad.insert(problem.line);
        side.problems->addItem(QString::fromStdString(problemText(problem)));
    }
    const int shown = std::min(static_cast<int>(side.table.rows.size()), previewRows);
    int width = 0;
    for (int r = 0; r < shown; ++r)
        width =
            std::max(width, static_cast<int>(side.table.rows[static_cast<std::size_t>(r)].size()));
    side.preview->clear();
    side.preview->setRowCount(shown);
    side.preview->setColumnCount(width);
    QStringList lines;
    for (int r = 0; r < shown; ++r) {
        const int line = side.table.lines[static_cast<std::size_t>(r)];
        lines << QString::number(line);
        const auto &row = side.table.rows[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < row.size(); ++c) {
            auto *item = new QTableWidgetItem(QString::fromStdString(row[c]));
            if (bad.count(line))
                item->setBackground(QColor(255, 215, 215));
            else if (line <= side.mapping.headingLine)
                item->setForeground(Qt::gray);
            side.preview->setItem(r, static_cast<int>(c), item);
        }
    }
    side.preview->setVerticalHeaderLabels(lines);
}

bool CsvImportDialog::replaces() const
{
    return m_replace->isChecked();
}

void CsvImportDialog::addOnly(const QString &why)
{
    m_add->setChecked(true);
    m_replace->setEnabled(false);
    m_replace->setToolTip(why);
    m_add->setToolTip(why);
    update();
}

QString CsvImportDialog::summary() const
{
    return m_summary->text();
}

void CsvImportDialog::update()
{
    m_acceptable = false;
    Side &joints = m_sides[0];
    Side &members = m_sides[1];
    const CsvRows jointRows = readJointRows(joints.table, joints.mapping);
    const CsvRows memberRows =
        readMemberRows(members.table, members.mapping, static_cast<int>(jointRows.values.size()));
    showPreview(joints, jointRows);
    showPreview(members, memberRows);
    const auto refuse = [&](const QString &why) {
        m_summary->setText(why);
        m_summary->setStyleSheet(QStringLiteral("color: #b00000"));
        m_preview->showNothing(why);
        m_ok->setEnabled(false);
    };
    if (joints.table.rows.empty()) {
        refuse(QStringLiteral("Choose the joints table (and the members table)."));
        return;
    }
    const CsvImportResult result = csvModel(jointRows, memberRows);
    if (!result.ok) {
        refuse(QString::fromStdString(result.error));
        return;
    }
    QString text = QStringLiteral("%1 and %2.")
                       .arg(plural(result.model.nodeCount, "joint", "joints"),
                            plural(result.model.memberCount, "member", "members"));
    const int unread = static_cast<int>(jointRows.problems.size() + memberRows.problems.size());
    if (unread > 0)
        text += QStringLiteral(" %1 cannot be read and %2 left out.")
                    .arg(plural(unread, "line", "lines"),
                         QString::fromLatin1(unread == 1 ? "is" : "are"));
    if (result.model.memberCount > 0) {
        bool hasE = false, hasA = false;
        for (const CsvColumn &column : members.mapping.columns) {
            hasE = hasE || column.field == CsvField::E;
            hasA = hasA || column.field == CsvField::A;
        }
        if (!hasE || !hasA)
            text +=
                QStringLiteral(" No column holds the members' %1: it reads as 0 until it is set.")
                    .arg(QString::fromLatin1(!hasE && !hasA ? "E and A" : (!hasE ? "E" : "A")));
    }
    int firstJoint = 1, firstMember = 1;
    if (replaces()) {
        m_model = result.model;
    } else {
        const ModelMergeResult merged =
            addImportedModel(m_open, result.model, sharedJointTolerance);
        if (!merged.ok) {
            refuse(QString::fromStdString(merged.error));
            return;
        }
        m_model = merged.model;
        firstJoint = m_open.nodeCount + 1;
        firstMember = m_open.memberCount + 1;
        text += QStringLiteral(" Added to the open model: %1 on its joints, %2 it has already.")
                    .arg(plural(merged.sharedJoints, "joint falls", "joints fall"),
                         plural(merged.droppedMembers, "member", "members"));
    }
    m_summary->setText(text);
    m_summary->setStyleSheet(QString());
    m_preview->showModel(m_model, firstJoint, firstMember);
    m_acceptable = true;
    m_ok->setEnabled(true);
}

}  // namespace kelvane
