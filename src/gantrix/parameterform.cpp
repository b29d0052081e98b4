#include "gantrix/parameterform.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace kelvane::gantrix {

namespace {

// Numbers read and show with "." whatever the desktop's locale, as in Kelvane.
void useKelvaneNumbers(QAbstractSpinBox *box)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    box->setLocale(locale);
    box->setAccelerated(true);
    box->setKeyboardTracking(true);
}

// The spin boxes let a user reach values the checks refuse (0, a span beyond
// 10 km, an odd panel count), so that the refusal comes with its reason.
QDoubleSpinBox *numberBox(const char *name, double low, double high, int decimals,
                          const QString &unit, double value)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(name));
    useKelvaneNumbers(box);
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSuffix(QLatin1Char(' ') + unit);
    box->setValue(value);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// What a number field says as the user sees it. A spin box keeps its last
// acceptable value while its text is half typed or beyond its range, so a
// "-5" left in the span field must count as -5 (and be refused), not as the
// old span that Save would otherwise write.
double fieldValue(const QDoubleSpinBox *box)
{
    if (box->hasAcceptableInput())
        return box->value();
    QString text = box->text();
    if (text.endsWith(box->suffix()))
        text.chop(box->suffix().size());
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

QComboBox *supportBox(const char *name)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->addItem(QStringLiteral("Pinned (code 3)"), static_cast<int>(SupportKind::Pinned));
    box->addItem(QStringLiteral("Roller (code 1, free along x)"),
                 static_cast<int>(SupportKind::Roller));
    return box;
}

QGroupBox *group(const QString &title, QFormLayout *&form)
{
    auto *box = new QGroupBox(title);
    form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return box;
}

}  // namespace

ParameterForm::ParameterForm(QWidget *parent) : QWidget(parent)
{
    const TrussParameters defaults;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QFormLayout *form = nullptr;

    QGroupBox *truss = group(QStringLiteral("Truss"), form);
    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("type"));
    for (TrussType type : allTrussTypes)
        m_type->addItem(QString::fromStdString(trussTypeName(type)), static_cast<int>(type));
    m_typeDescription = new QLabel;
    m_typeDescription->setWordWrap(true);
    m_typeDescription->setStyleSheet(QStringLiteral("color: palette(mid);"));
    form->addRow(QStringLiteral("&Type:"), m_type);
    form->addRow(m_typeDescription);
    layout->addWidget(truss);

    QGroupBox *geometry = group(QStringLiteral("Geometry"), form);
    m_span = numberBox("span", 0.0, 100000.0, 3, QStringLiteral("m"), defaults.span);
    m_depth = numberBox("depth", 0.0, 100000.0, 3, QStringLiteral("m"), defaults.depth);
    m_panels = new QSpinBox;
    m_panels->setObjectName(QStringLiteral("panels"));
    useKelvaneNumbers(m_panels);
    m_panels->setRange(0, 99999);
    m_panels->setValue(defaults.panels);
    m_panels->setAlignment(Qt::AlignRight);
    m_depthLabel = new QLabel;
    m_depthLabel->setBuddy(m_depth);
    m_panelsHint = new QLabel;
    m_panelsHint->setStyleSheet(QStringLiteral("color: palette(mid);"));
    form->addRow(QStringLiteral("&Span:"), m_span);
    form->addRow(errorLabel(Field::Span, "spanError"));
    form->addRow(m_depthLabel, m_depth);
    form->addRow(errorLabel(Field::Depth, "depthError"));
    auto *panelsRow = new QHBoxLayout;
    panelsRow->addWidget(m_panels, 1);
    panelsRow->addWidget(m_panelsHint);
    auto *panelsLabel = new QLabel(QStringLiteral("&Panels:"));
    panelsLabel->setBuddy(m_panels);
    form->addRow(panelsLabel, panelsRow);
    form->addRow(errorLabel(Field::Panels, "panelsError"));
    layout->addWidget(geometry);

    QGroupBox *members = group(QStringLiteral("Members (all alike)"), form);
    m_modulus = numberBox("elasticModulus", 0.0, 1.0e6, 2, QStringLiteral("kN/mm2"),
                          defaults.elasticModulus);
    m_area = numberBox("area", 0.0, 1.0e9, 2, QStringLiteral("mm2"), defaults.area);
    form->addRow(QStringLiteral("&E:"), m_modulus);
    form->addRow(errorLabel(Field::ElasticModulus, "elasticModulusError"));
    form->addRow(QStringLiteral("&A:"), m_area);
    form->addRow(errorLabel(Field::Area, "areaError"));
    layout->addWidget(members);

    QGroupBox *loads = group(QStringLiteral("Loads"), form);
    m_load = numberBox("jointLoad", -1.0e10, 1.0e10, 2, QStringLiteral("kN"), defaults.jointLoad);
    m_load->setToolTip(QStringLiteral("Downward positive; a negative value lifts the joints"));
    m_topChord = new QRadioButton(QStringLiteral("T&op chord"));
    m_topChord->setObjectName(QStringLiteral("topChord"));
    m_bottomChord = new QRadioButton(QStringLiteral("&Bottom chord"));
    m_bottomChord->setObjectName(QStringLiteral("bottomChord"));
    m_topChord->setChecked(true);
    auto *chords = new QHBoxLayout;
    chords->addWidget(m_topChord);
    chords->addWidget(m_bottomChord);
    chords->addStretch();
    form->addRow(QStringLiteral("&Load per joint:"), m_load);
    form->addRow(errorLabel(Field::JointLoad, "jointLoadError"));
    form->addRow(QStringLiteral("On joints of the:"), chords);
    auto *loadHint =
        new QLabel(QStringLiteral("Downward positive; joints on a support carry none."));
    loadHint->setToolTip(
        QStringLiteral("A load on a support would pass straight into its reaction."));
    loadHint->setWordWrap(true);
    loadHint->setStyleSheet(QStringLiteral("color: palette(mid);"));
    form->addRow(loadHint);
    layout->addWidget(loads);

    QGroupBox *supports = group(QStringLiteral("Supports"), form);
    m_leftSupport = supportBox("leftSupport");
    m_rightSupport = supportBox("rightSupport");
    m_rightSupport->setCurrentIndex(1);
    form->addRow(QStringLiteral("Le&ft end:"), m_leftSupport);
    form->addRow(QStringLiteral("&Right end:"), m_rightSupport);
    form->addRow(errorLabel(Field::Supports, "supportsError"));
    layout->addWidget(supports);
    layout->addStretch();

    auto emitChanged = [this] {
        if (!m_quiet)
            emit changed();
    };
    connect(m_type, &QComboBox::currentIndexChanged, this, [this, emitChanged] {
        typeChanged();
        emitChanged();
    });
    // Every edit of the text, not only of the value: a text the box cannot
    // take (a lone "-", a negative span) is news too.
    for (QDoubleSpinBox *box : {m_span, m_depth, m_modulus, m_area, m_load}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, emitChanged);
        if (auto *editor = box->findChild<QLineEdit *>())
            connect(editor, &QLineEdit::textEdited, this, emitChanged);
    }
    connect(m_panels, &QSpinBox::valueChanged, this, emitChanged);
    connect(m_topChord, &QRadioButton::toggled, this, emitChanged);
    connect(m_leftSupport, &QComboBox::currentIndexChanged, this, emitChanged);
    connect(m_rightSupport, &QComboBox::currentIndexChanged, this, emitChanged);
    typeChanged();
    showErrors({});
}

QLabel *ParameterForm::errorLabel(Field field, const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #c00000;"));
    label->setVisible(false);
    m_errors[field] = label;
    return label;
}

void ParameterForm::typeChanged()
{
    const auto type = static_cast<TrussType>(m_type->currentData().toInt());
    m_typeDescription->setText(QString::fromStdString(trussTypeDescription(type)));
    m_depthLabel->setText(isRoofTruss(type) ? QStringLiteral("R&ise at mid-span:")
                                            : QStringLiteral("&Depth:"));
    const QString hint =
        needsEvenPanels(type) ? QStringLiteral("even, at least %1") : QStringLiteral("at least %1");
    m_panelsHint->setText(hint.arg(minimumPanels(type)));
    // Even-only types step by two, so the arrows never land on a refused count.
    m_panels->setSingleStep(needsEvenPanels(type) ? 2 : 1);
}

TrussParameters ParameterForm::parameters() const
{
    TrussParameters p;
    p.type = static_cast<TrussType>(m_type->currentData().toInt());
    p.span = fieldValue(m_span);
    p.depth = fieldValue(m_depth);
    p.panels = m_panels->value();
    p.elasticModulus = fieldValue(m_modulus);
    p.area = fieldValue(m_area);
    p.jointLoad = fieldValue(m_load);
    p.loadedChord = m_topChord->isChecked() ? LoadedChord::Top : LoadedChord::Bottom;
    p.leftSupport = static_cast<SupportKind>(m_leftSupport->currentData().toInt());
    p.rightSupport = static_cast<SupportKind>(m_rightSupport->currentData().toInt());
    return p;
}

void ParameterForm::setParameters(const TrussParameters &p)
{
    m_quiet = true;
    m_type->setCurrentIndex(m_type->findData(static_cast<int>(p.type)));
    m_span->setValue(p.span);
    m_depth->setValue(p.depth);
    m_panels->setValue(p.panels);
    m_modulus->setValue(p.elasticModulus);
    m_area->setValue(p.area);
    m_load->setValue(p.jointLoad);
    (p.loadedChord == LoadedChord::Top ? m_topChord : m_bottomChord)->setChecked(true);
    m_leftSupport->setCurrentIndex(m_leftSupport->findData(static_cast<int>(p.leftSupport)));
    m_rightSupport->setCurrentIndex(m_rightSupport->findData(static_cast<int>(p.rightSupport)));
    m_quiet = false;
    emit changed();
}

void ParameterForm::showErrors(const std::vector<FieldError> &errors)
{
    for (auto &[field, label] : m_errors) {
        QString text;
        for (const FieldError &error : errors)
            if (error.field == field)
                text = QString::fromStdString(error.message);
        label->setText(text);
        // Hiding the whole row leaves no gap where there is nothing to say.
        if (auto *form = qobject_cast<QFormLayout *>(label->parentWidget()->layout()))
            form->setRowVisible(label, !text.isEmpty());
        else
            label->setVisible(!text.isEmpty());
    }
}

QString ParameterForm::errorText(Field field) const
{
    const auto it = m_errors.find(field);
    return it == m_errors.end() ? QString() : it->second->text();
}

}  // namespace kelvane::gantrix
