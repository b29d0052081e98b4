#include "analysis/arrays.h"

namespace kelvane {

void FloatMatrix::recreate(int lastRow, int lastColumn)
{
    m_rows = lastRow + 1;
    m_columns = lastColumn + 1;
    if (m_rows < 0 || m_columns < 0)
        m_rows = m_columns = 0;
    m_values.assign(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns), 0.0f);
}

} // namespace kelvane
