// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dxfimportdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "exchange/modelmerge.h"
#include "model/numbertext.h"
#include "ui/importpreview.h"

namespace kelvane {
namespace {

// The units a drawing may be in, by their $INSUNITS code.
constexpr int unitCodes[] = {4, 5, 14, 6, 7, 1, 2, 10};

QString plural(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

QLineEdit *numberField(const QString &text, const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaximumWidth(90);
    return field;
}

}  // namespace

DxfImportDialog::DxfImportDialog(DxfDrawing drawing, const TrussModel &open, QWidget *parent)
    : QDialog(parent), m_drawing(std::move(drawing)), m_open(open)
{
    setObjectName(QStringLiteral("frmDxfImport"));
    setWindowTitle(QStringLiteral("Import DXF"));
    const DxfImportOptions defaults = defaultDxfOptions(m_drawing);

    m_layers = new QListWidget(this);
    m_layers->setObjectName(QStringLiteral("lstLayers"));
    m_jointLayer = new QComboBox(this);
    m_jointLayer->setObjectName(QStringLiteral("cboJointLayer"));
    m_supportLayer = new QComboBox(this);
    m_supportLayer->setObjectName(QStringLiteral("cboSupportLayer"));
    m_loadLayer = new QComboBox(this);
    m_loadLayer->setObjectName(QStringLiteral("cboLoadLayer"));
    for (QComboBox *box : {m_jointLayer, m_supportLayer, m_loadLayer})
        box->addItem(QStringLiteral("(none)"), QString());
    for (const DxfLayer &layer : m_drawing.layers) {
        const QString name = QString::fromStdString(layer.name);
        if (layer.segments > 0) {
            auto *item = new QListWidgetItem(
                QStringLiteral("%1 (%2)").arg(name, plural(layer.segments, "line", "lines")),
                m_layers);
            item->setData(Qt::UserRole, name);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(defaults.memberLayers.count(layer.name) ? Qt::Checked
                                                                        : Qt::Unchecked);
        }
        if (layer.markers > 0) {
            const QString shown =
                QStringLiteral("%1 (%2)").arg(name, plural(layer.markers, "mark", "marks"));
            for (QComboBox *box : {m_jointLayer, m_supportLayer, m_loadLayer})
                box->addItem(shown, name);
        }
    }
    const auto choose = [](QComboBox *box, const std::string &name) {
        const int index = box->findData(QString::fromStdString(name));
        box->setCurrentIndex(index < 0 ? 0 : index);
    };
    choose(m_jointLayer, defaults.jointLayer);
    choose(m_supportLayer, defaults.supportLayer);
    choose(m_loadLayer, defaults.loadLayer);

    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("cboUnit"));
    for (const int code : unitCodes)
        m_unit->addItem(QString::fromStdString(insunitName(code)), metresPerInsunit(code));
    const double fileUnit = metresPerInsunit(m_drawing.insunits);
    const int unitIndex = m_unit->findData(fileUnit > 0.0 ? fileUnit : 1.0);
    m_unit->setCurrentIndex(unitIndex);
    auto *unitSource =
        new QLabel(fileUnit > 0.0 ? QStringLiteral("as the drawing's header says")
                                  : QStringLiteral("the drawing does not say: choose its unit"),
                   this);
    unitSource->setObjectName(QStringLiteral("lblUnitSource"));

    m_tolerance = numberField(QStringLiteral("0.001"), "txtTolerance", this);
    m_supportCode = new QComboBox(this);
    m_supportCode->setObjectName(QStringLiteral("cboSupportCode"));
    m_supportCode->addItem(QStringLiteral("pinned (3)"), 3);
    m_supportCode->addItem(QStringLiteral("roller, y held (1)"), 1);
    m_supportCode->addItem(QStringLiteral("roller, x held (2)"), 2);
    m_loadFx = numberField(QStringLiteral("0"), "txtLoadFx", this);
    m_loadFy = numberField(QStringLiteral("-10"), "txtLoadFy", this);
    m_memberE = numberField(QStringLiteral("200"), "txtMemberE", this);
    m_memberA = numberField(QStringLiteral("1000"), "txtMemberA", this);

    m_replace = new QRadioButton(QStringLiteral("&Replace the open model"), this);
    m_replace->setObjectName(QStringLiteral("optReplace"));
    m_add = new QRadioButton(QStringLiteral("A&dd to the open model"), this);
    m_add->setObjectName(QStringLiteral("optAdd"));
    m_replace->setChecked(true);
    m_add->setEnabled(m_open.nodeCount > 0);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setWordWrap(true);
    m_notes = new QListWidget(this);
    m_notes->setObjectName(QStringLiteral("lstNotes"));
    m_notes->setMaximumHeight(70);
    m_preview = new ImportPreview(this);

    // Layout: the choices on the left, the preview and the counts on the right.
    auto *layersBox = new QGroupBox(QStringLiteral("Members from the lines on"), this);
    (new QVBoxLayout(layersBox))->addWidget(m_layers);
    auto *marks = new QGroupBox(QStringLiteral("Points and blocks"), this);
    auto *marksForm = new QFormLayout(marks);
    marksForm->addRow(QStringLiteral("&Joints layer:"), m_jointLayer);
    marksForm->addRow(QStringLiteral("&Supports layer:"), m_supportLayer);
    marksForm->addRow(QStringLiteral("Support &code:"), m_supportCode);
    marksForm->addRow(QStringLiteral("&Loads layer:"), m_loadLayer);
    auto *loads = new QHBoxLayout;
    loads->addWidget(m_loadFx);
    loads->addWidget(m_loadFy);
    marksForm->addRow(QStringLiteral("Load Fx, Fy (kN):"), loads);
    auto *geometry = new QGroupBox(QStringLiteral("Drawing"), this);
    auto *geometryForm = new QFormLayout(geometry);
    geometryForm->addRow(QStringLiteral("&Unit:"), m_unit);
    geometryForm->addRow(QString(), unitSource);
    geometryForm->addRow(QStringLiteral("&Merge ends within (m):"), m_tolerance);
    auto *properties = new QHBoxLayout;
    properties->addWidget(m_memberE);
    properties->addWidget(m_memberA);
    geometryForm->addRow(QStringLiteral("Members' E (kN/mm2), A (mm2):"), properties);

    auto *left = new QVBoxLayout;
    left->addWidget(layersBox);
    left->addWidget(geometry);
    left->addWidget(marks);
    auto *right = new QVBoxLayout;
    right->addWidget(m_preview, 1);
    right->addWidget(m_summary);
    right->addWidget(m_notes);
    right->addWidget(m_replace);
    right->addWidget(m_add);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    connect(m_layers, &QListWidget::itemChanged, this, [this] { update(); });
    for (QComboBox *box : {m_jointLayer, m_supportLayer, m_loadLayer, m_unit, m_supportCode})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { update(); });
    for (QLineEdit *field : {m_tolerance, m_loadFx, m_loadFy, m_memberE, m_memberA})
        connect(field, &QLineEdit::textChanged, this, [this] { update(); });
    connect(m_replace, &QRadioButton::toggled, this, [this] { update(); });
    update();
}

bool DxfImportDialog::replaces() const
{
    return m_replace->isChecked();
}

void DxfImportDialog::addOnly(const QString &why)
{
    m_add->setChecked(true);
    m_replace->setEnabled(false);
    m_replace->setToolTip(why);
    m_add->setToolTip(why);
    update();
}

QString DxfImportDialog::summary() const
{
    return m_summary->text();
}

bool DxfImportDialog::readOptions(DxfImportOptions &options, QString &problem) const
{
    for (int k = 0; k < m_layers->count(); ++k)
        if (m_layers->item(k)->checkState() == Qt::Checked)
            options.memberLayers.insert(
                m_layers->item(k)->data(Qt::UserRole).toString().toStdString());
    options.jointLayer = m_jointLayer->currentData().toString().toStdString();
    options.supportLayer = m_supportLayer->currentData().toString().toStdString();
    options.loadLayer = m_loadLayer->currentData().toString().toStdString();
    options.metresPerUnit = m_unit->currentData().toDouble();
    options.supportCode = static_cast<float>(m_supportCode->currentData().toInt());
    const auto tolerance = parseNumber(m_tolerance->text().toStdString());
    if (!tolerance || *tolerance < 0.0) {
        problem = QStringLiteral("The merge tolerance must be a length of 0 m or more.");
        return false;
    }
    options.tolerance = *tolerance;
    struct Field {
        QLineEdit *field;
        float *value;
        const char *name;
    };
    for (const Field &f : {Field{m_loadFx, &options.loadFx, "The load Fx"},
                           Field{m_loadFy, &options.loadFy, "The load Fy"},
                           Field{m_memberE, &options.memberE, "The members' E"},
                           Field{m_memberA, &options.memberA, "The members' A"}}) {
        const auto value = toFloat32(f.field->text().toStdString());
        if (!value) {
            problem = QString::fromLatin1(f.name) + QStringLiteral(" is not a number.");
            return false;
        }
        *f.value = *value;
    }
    return true;
}

void DxfImportDialog::update()
{
    m_acceptable = false;
    m_notes->clear();
    DxfImportOptions options;
    QString problem;
    const auto refuse = [&](const QString &why) {
        m_summary->setText(why);
        m_summary->setStyleSheet(QStringLiteral("color: #b00000"));
        m_preview->showNothing(why);
        m_ok->setEnabled(false);
    };
    if (!readOptions(options, problem)) {
        refuse(problem);
        return;
    }
    const DxfImportResult result = importDxf(m_drawing, options);
    if (!result.ok) {
        refuse(QString::fromStdString(result.error));
        return;
    }
    QString text = QStringLiteral("%1 and %2; dropped %3 and %4. %5, %6.")
                       .arg(plural(result.model.nodeCount, "joint", "joints"),
                            plural(result.model.memberCount, "member", "members"),
                            plural(result.duplicates, "duplicate", "duplicates"),
                            plural(result.zeroLength, "zero-length member", "zero-length members"),
                            plural(result.supports, "support", "supports"),
                            plural(result.loads, "load", "loads"));
    int firstJoint = 1, firstMember = 1;
    if (replaces()) {
        m_model = result.model;
    } else {
        const ModelMergeResult merged = addImportedModel(m_open, result.model, options.tolerance);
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
    int ignored = 0;
    for (const auto &[type, count] : m_drawing.ignored)
        ignored += count;
    if (ignored > 0)
        text += QStringLiteral(" %1 of other kinds (arcs, text, ...) left out.")
                    .arg(plural(ignored, "entity", "entities"));
    for (const std::string &note : result.notes)
        m_notes->addItem(QString::fromStdString(note));
    m_notes->setVisible(!result.notes.empty());
    m_summary->setText(text);
    m_summary->setStyleSheet(QString());
    m_preview->showModel(m_model, firstJoint, firstMember);
    m_acceptable = true;
    m_ok->setEnabled(true);
}

}  // namespace kelvane
