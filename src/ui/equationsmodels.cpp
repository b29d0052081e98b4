#include "ui/equationsmodels.h"

#include <algorithm>

#include "model/numbertext.h"

namespace kelvane {

namespace {

constexpr const char *equationsPicture = "#0.##";
constexpr const char *dofHeading = "DOF";

QString pictureText(float value)
{
    return QString::fromStdString(formatPicture(value, equationsPicture));
}

}  // namespace

QString dofLabel(int dof)
{
    const int node = (dof + 1) / 2;
    return QString::number(node) + (dof % 2 == 1 ? QStringLiteral(" x") : QStringLiteral(" y"));
}

VectorGridModel::VectorGridModel(const QString &valueHeading, QObject *parent)
    : HeadedTableModel(parent), m_valueHeading(valueHeading)
{
}

QString VectorGridModel::cellText(int row, int column) const
{
    if (row < 0 || row > m_dofCount || column < 0 || column > 1)
        return {};
    if (row == 0)
        return column == 0 ? QString(dofHeading) : m_valueHeading;
    if (column == 0)
        return dofLabel(row);
    if (!m_shown || static_cast<std::size_t>(row) >= m_values.size())
        return {};
    return pictureText(m_values[static_cast<std::size_t>(row)]);
}

void VectorGridModel::setDofCount(int n)
{
    beginResetModel();
    m_dofCount = std::max(n, 0);
    m_values.clear();
    m_shown = false;
    endResetModel();
}

void VectorGridModel::setValues(const std::vector<float> &values)
{
    const std::size_t size = std::min(values.size(), static_cast<std::size_t>(m_dofCount) + 1);
    m_values.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(size));
    m_shown = true;
    refreshAll();
}

void VectorGridModel::blank()
{
    m_values.clear();
    m_shown = false;
    refreshAll();
}

MatrixGridModel::MatrixGridModel(const EquationsMatrix &matrix, QObject *parent)
    : HeadedTableModel(parent), m_matrix(matrix)
{
}

QString MatrixGridModel::cellText(int row, int column) const
{
    if (row < 0 || row > m_dofCount || column < 0 || column > m_dofCount)
        return {};
    if (row == 0 && column == 0)
        return dofHeading;
    if (row == 0)
        return dofLabel(column);
    if (column == 0)
        return dofLabel(row);
    if (!m_shown || row > m_matrix.dofCount() || column > m_matrix.dofCount())
        return {};
    return pictureText(m_matrix.entry(row, column));
}

void MatrixGridModel::setDofCount(int n)
{
    beginResetModel();
    m_dofCount = std::max(n, 0);
    m_shown = false;
    endResetModel();
}

void MatrixGridModel::showMatrix()
{
    m_shown = true;
    refreshAll();
}

void MatrixGridModel::blank()
{
    m_shown = false;
    refreshAll();
}

}  // namespace kelvane
