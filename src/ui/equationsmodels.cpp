// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/equationsmodels.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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

void MatrixGridModel::appendRowText(int row, int left, int right, std::string &text) const
{
    if (row < 1 || !m_shown || row > m_dofCount || row > m_matrix.dofCount()) {
        HeadedTableModel::appendRowText(row, left, right, text);
        return;
    }
    // A stiffness matrix is mostly zeros and repeated values: the row's
    // entries are walked along the columns, and a value's text is made once
    // for a run of equal values.
    const std::span<const std::pair<int, double>> entries = m_matrix.rowEntries(row);
    auto next = std::lower_bound(entries.begin(), entries.end(), left,
                                 [](const auto &entry, int c) { return entry.first < c; });
    float last = 0.0f;
    std::string lastText = formatPicture(last, equationsPicture);
    for (int c = left; c <= right; ++c) {
        if (c > left)
            text += '\t';
        if (c < 1 || c > m_dofCount || c > m_matrix.dofCount()) {
            text += cellText(row, c).toStdString();
            continue;
        }
        float value = 0.0f;
        if (next != entries.end() && next->first == c)
            value = static_cast<float>((next++)->second);
        if (std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(last)) {
            last = value;
            lastText = formatPicture(value, equationsPicture);
        }
        text += lastText;
    }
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
