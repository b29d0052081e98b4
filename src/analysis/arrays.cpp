#include "analysis/arrays.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace kelvane {

namespace {

// Zeroed storage straight from the system (all bits zero is 0.0f).
float *zeroedFloats(std::size_t count)
{
    if (count == 0)
        return nullptr;
    void *values = std::calloc(count, sizeof(float));
    if (!values)
        throw std::bad_alloc();
    return static_cast<float *>(values);
}

} // namespace

void FloatMatrix::Release::operator()(float *values) const noexcept
{
    std::free(values);
}

std::size_t FloatMatrix::size() const
{
    return static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns);
}

FloatMatrix::FloatMatrix(const FloatMatrix &other)
    : m_rows(other.m_rows), m_columns(other.m_columns), m_values(zeroedFloats(other.size()))
{
    if (m_values)
        std::memcpy(m_values.get(), other.m_values.get(), size() * sizeof(float));
}

FloatMatrix &FloatMatrix::operator=(const FloatMatrix &other)
{
    if (this != &other) {
        FloatMatrix copy(other);
        *this = std::move(copy);
    }
    return *this;
}

FloatMatrix::FloatMatrix(FloatMatrix &&other) noexcept
    : m_rows(std::exchange(other.m_rows, 0)), m_columns(std::exchange(other.m_columns, 0)),
      m_values(std::move(other.m_values))
{
}

FloatMatrix &FloatMatrix::operator=(FloatMatrix &&other) noexcept
{
    if (this != &other) {
        m_rows = std::exchange(other.m_rows, 0);
        m_columns = std::exchange(other.m_columns, 0);
        m_values = std::move(other.m_values);
    }
    return *this;
}

void FloatMatrix::recreate(int lastRow, int lastColumn)
{
    m_values.reset();
    m_rows = m_columns = 0;
    const int rows = lastRow + 1;
    const int columns = lastColumn + 1;
    if (rows <= 0 || columns <= 0)
        return;
    m_values.reset(
        zeroedFloats(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)));
    m_rows = rows;
    m_columns = columns;
}

} // namespace kelvane
