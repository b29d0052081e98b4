// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three grids of the stiffness equations window as views on numbers: the
// force and displacement vectors (kN, mm) and the window's stiffness matrix
// (kN/mm). Texts are made when a cell is painted or copied, with the picture
// "#0.##"; refreshing a grid only tells the view that its cells changed.

#include <QString>

#include <vector>

#include "analysis/equationsmatrix.h"
#include "ui/headedgrid.h"

namespace kelvane {

// "k x" for degree of freedom 2k - 1 and "k y" for 2k.
QString dofLabel(int dof);

// "DOF" and a value heading over the degrees of freedom 1..n.
class VectorGridModel : public HeadedTableModel {
    Q_OBJECT
public:
    VectorGridModel(const QString &valueHeading, QObject *parent = nullptr);

    int gridRows() const override { return m_dofCount + 1; }
    int gridCols() const override { return 2; }
    QString cellText(int row, int column) const override;

    int dofCount() const { return m_dofCount; }
    // n degrees of freedom, values blank.
    void setDofCount(int n);
    // Shows entries 1..n of the vector (entries it lacks stay blank).
    void setValues(const std::vector<float> &values);
    void blank();
    bool hasValues() const { return m_shown; }
    // The vector shown (index 0 unused); empty while blank.
    const std::vector<float> &values() const { return m_values; }

private:
    QString m_valueHeading;
    int m_dofCount = 0;
    std::vector<float> m_values;  // index 0 unused
    bool m_shown = false;
};

// "DOF" with the degrees of freedom along both edges; the cells show entries
// (1..n, 1..n) of the matrix when shown, blanks otherwise. The model reads the
// matrix it was given at every paint, so whoever changes the matrix calls
// showMatrix() (or blank()) afterwards.
class MatrixGridModel : public HeadedTableModel {
    Q_OBJECT
public:
    explicit MatrixGridModel(const EquationsMatrix &matrix, QObject *parent = nullptr);

    int gridRows() const override { return m_dofCount + 1; }
    int gridCols() const override { return m_dofCount + 1; }
    QString cellText(int row, int column) const override;
    void appendRowText(int row, int left, int right, std::string &text) const override;

    int dofCount() const { return m_dofCount; }
    void setDofCount(int n);
    void showMatrix();
    void blank();
    bool hasValues() const { return m_shown; }

private:
    const EquationsMatrix &m_matrix;
    int m_dofCount = 0;
    bool m_shown = false;
};

}  // namespace kelvane
