// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The left half of the Gantrix window: one group box each for the kind of
// truss (a list with a small drawing of each type), its geometry, its members
// (E and A by member group), its loads and its supports. Each field has a red
// label under it that shows why its value cannot be used.

#include <array>
#include <map>
#include <vector>

#include <QWidget>

#include "gantrix/parameters.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace kelvane::gantrix {

class ParameterForm : public QWidget {
    Q_OBJECT

public:
    explicit ParameterForm(QWidget *parent = nullptr);

    TrussParameters parameters() const;
    // Shows the values without emitting changed() for each one.
    void setParameters(const TrussParameters &parameters);

    // Puts each message under its field and clears the others.
    void showErrors(const std::vector<FieldError> &errors);
    QString errorText(Field field) const;
    // A group's section field, for the window's message about it.
    QLineEdit *sectionField(MemberGroup group) const
    {
        return m_designSections[static_cast<std::size_t>(group)];
    }

signals:
    void changed();

private:
    QDoubleSpinBox *lengthBox(const char *name, double value);
    QLabel *errorLabel(Field field, const char *name);
    void typeChanged();
    void loadKindChanged();

    QComboBox *m_type = nullptr;
    QLabel *m_typeDescription = nullptr;
    QDoubleSpinBox *m_span = nullptr;  // m
    QLabel *m_depthLabel = nullptr;
    QDoubleSpinBox *m_depth = nullptr;  // m
    QSpinBox *m_panels = nullptr;
    QLabel *m_panelsHint = nullptr;
    std::array<QDoubleSpinBox *, memberGroupCount> m_modulus{};  // kN/mm2
    std::array<QDoubleSpinBox *, memberGroupCount> m_area{};     // mm2
    std::array<QLabel *, memberGroupCount> m_groupLabels{};
    std::array<QLineEdit *, memberGroupCount> m_designSections{};
    QRadioButton *m_perJoint = nullptr;
    QRadioButton *m_perMetre = nullptr;
    QDoubleSpinBox *m_load = nullptr;         // kN, downward positive
    QDoubleSpinBox *m_uniformLoad = nullptr;  // kN/m, downward positive
    QLabel *m_loadHint = nullptr;
    QCheckBox *m_selfWeight = nullptr;
    QDoubleSpinBox *m_density = nullptr;  // kN/m3
    QRadioButton *m_topChord = nullptr;
    QRadioButton *m_bottomChord = nullptr;
    QComboBox *m_leftSupport = nullptr;
    QComboBox *m_rightSupport = nullptr;
    std::map<Field, QLabel *> m_errors;
    bool m_quiet = false;  // true while setParameters fills the fields
};

}  // namespace kelvane::gantrix
