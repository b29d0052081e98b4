// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/truss.h"

#include <cmath>

#include "model/numbertext.h"

namespace kelvane {

FloatTable::FloatTable(int columnCount)
    : m_columnCount(columnCount), m_values(static_cast<std::size_t>(columnCount), 0.0f)
{
}

void FloatTable::recreate(int lastRow)
{
    // Row 0 always exists; a negative last row would size the table absurdly.
    m_rowCount = lastRow < 0 ? 1 : lastRow + 1;
    m_values.assign(static_cast<std::size_t>(m_rowCount) * static_cast<std::size_t>(m_columnCount),
                    0.0f);
}

void TrussModel::resetTables()
{
    nodes.recreate(nodeCount < 0 ? 0 : nodeCount);
    members.recreate(memberCount < 0 ? 0 : memberCount);
}

int nodeIndex(float storedNodeNumber)
{
    // Explicit halves-to-even, independent of the floating-point rounding mode.
    const double rounded = roundHalfEven(static_cast<double>(storedNodeNumber));
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        return -1;
    return static_cast<int>(rounded);
}

bool isExistingNode(const TrussModel &model, int node)
{
    return node >= 1 && node <= model.nodeCount;
}

}  // namespace kelvane
