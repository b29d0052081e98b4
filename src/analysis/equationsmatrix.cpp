// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/equationsmatrix.h"

#include <algorithm>

namespace kelvane {

namespace {

bool byColumn(const std::pair<int, double> &entry, int column)
{
    return entry.first < column;
}

}  // namespace

void EquationsMatrix::recreate(int dofCount)
{
    m_dofCount = std::max(dofCount, 0);
    m_rows.assign(static_cast<std::size_t>(m_dofCount) + 1, Row{});
    m_restrained.assign(static_cast<std::size_t>(m_dofCount) + 1, 0);
}

double EquationsMatrix::value(int r, int c) const
{
    if (r < 1 || c < 1 || r > m_dofCount || c > m_dofCount)
        return 0.0;
    const Row &row = m_rows[static_cast<std::size_t>(r)];
    const auto found = std::lower_bound(row.begin(), row.end(), c, byColumn);
    return found != row.end() && found->first == c ? found->second : 0.0;
}

std::span<const std::pair<int, double>> EquationsMatrix::rowEntries(int r) const
{
    if (r < 1 || r > m_dofCount)
        return {};
    return m_rows[static_cast<std::size_t>(r)];
}

double *EquationsMatrix::find(int r, int c)
{
    Row &row = m_rows[static_cast<std::size_t>(r)];
    auto found = std::lower_bound(row.begin(), row.end(), c, byColumn);
    if (found == row.end() || found->first != c)
        found = row.insert(found, {c, 0.0});
    return &found->second;
}

void EquationsMatrix::add(int r, int c, double stiffness)
{
    if (r < 1 || c < 1 || r > m_dofCount || c > m_dofCount)
        return;
    *find(r, c) += stiffness;
}

void EquationsMatrix::restrain(int d)
{
    if (d < 1 || d > m_dofCount)
        return;
    for (auto &[column, value] : m_rows[static_cast<std::size_t>(d)]) {
        value = 0.0;
        if (column != d) {
            Row &other = m_rows[static_cast<std::size_t>(column)];
            const auto mirror = std::lower_bound(other.begin(), other.end(), d, byColumn);
            if (mirror != other.end() && mirror->first == d)
                mirror->second = 0.0;
        }
    }
    *find(d, d) = 1.0;
    m_restrained[static_cast<std::size_t>(d)] = 1;
}

bool EquationsMatrix::isRestrained(int d) const
{
    return d >= 1 && d <= m_dofCount && m_restrained[static_cast<std::size_t>(d)] == 1;
}

RestrainedSystem EquationsMatrix::system() const
{
    const int nodeCount = m_dofCount / 2;
    // A pair is listed once for each of its entries: the pattern counts it once.
    std::vector<NodePair> pairs;
    for (int r = 1; r <= 2 * nodeCount; ++r) {
        const int node = (r + 1) / 2;
        for (const auto &entry : m_rows[static_cast<std::size_t>(r)]) {
            const int other = (entry.first + 1) / 2;
            if (other > node && other <= nodeCount)
                pairs.push_back({node, other});
        }
    }

    RestrainedSystem system = restrainedPattern(nodeCount, pairs, m_restrained);
    for (int r = 1; r <= 2 * nodeCount; ++r) {
        if (system.positionOf[r] < 0)
            continue;
        for (const auto &[column, value] : m_rows[static_cast<std::size_t>(r)]) {
            if (column > 2 * nodeCount || system.positionOf[column] < system.positionOf[r])
                continue;
            const int index = system.entry(r, column);
            if (index >= 0)
                system.values()[static_cast<std::size_t>(index)] = value;
        }
    }
    return system;
}

}  // namespace kelvane
