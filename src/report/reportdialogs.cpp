// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/reportdialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvane {

namespace {

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

QDialogButtonBox *okCancel(QDialog &dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

std::optional<ProjectDetails> editProjectDetails(QWidget *parent, const ProjectDetails &details)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmProjectProperties"));
    dialog.setWindowTitle(QStringLiteral("Project Properties"));
    auto *form = new QFormLayout;
    auto line = [&](const char *label, const char *name, const std::string &text) {
        auto *edit = new QLineEdit(qs(text));
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
        form->addRow(QString::fromLatin1(label), edit);
        return edit;
    };
    QLineEdit *title = line("&Project:", "txtTitle", details.title);
    QLineEdit *job = line("&Job number:", "txtJobNumber", details.jobNumber);
    QLineEdit *engineer = line("&Engineer:", "txtEngineer", details.engineer);
    QLineEdit *checker = line("&Checker:", "txtChecker", details.checker);
    QLineEdit *revision = line("&Revision:", "txtRevision", details.revision);
    auto *notes = new QPlainTextEdit(qs(details.notes));
    notes->setObjectName(QStringLiteral("txtNotes"));
    notes->setTabChangesFocus(true);
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 5);
    form->addRow(QStringLiteral("&Notes:"), notes);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    auto *hint = new QLabel(QStringLiteral("These texts head every report of the project and are "
                                           "saved with it in the project file."));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addWidget(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    ProjectDetails edited = details;
    edited.title = title->text().toStdString();
    edited.jobNumber = job->text().toStdString();
    edited.engineer = engineer->text().toStdString();
    edited.checker = checker->text().toStdString();
    edited.revision = revision->text().toStdString();
    edited.notes = notes->toPlainText().toStdString();
    return edited;
}

std::optional<TableChoice> askTableChoice(QWidget *parent, int rows)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmReportTables"));
    dialog.setWindowTitle(QStringLiteral("Report Tables"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QLabel(QStringLiteral("The model's longest table has %1 rows. Tables of "
                                           "more than %2 rows in the report:")
                                .arg(rows)
                                .arg(longTableRows));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto option = [&](const char *caption, const char *name) {
        auto *button = new QRadioButton(QString::fromLatin1(caption));
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        return button;
    };
    QRadioButton *full = option("Print them &whole", "optFullTables");
    QRadioButton *extremes = option("Only the rows of each column's &extremes", "optExtremes");
    QRadioButton *leave =
        option("&Leave them out (Export Results as CSV holds them)", "optLeaveOut");
    // Hundreds of pages of rows are seldom what a checker wants.
    (rows > 1000 ? extremes : full)->setChecked(true);
    layout->addWidget(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (leave->isChecked())
        return TableChoice::Omitted;
    return extremes->isChecked() ? TableChoice::Extremes : TableChoice::Full;
}

}  // namespace kelvane
