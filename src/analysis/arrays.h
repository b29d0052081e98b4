#pragma once
// The arrays of one stiffness analysis, owned by the caller: the main
// analysis keeps one set, the stiffness equations window another.
// Degree of freedom 2n - 1 is x and 2n is y of node n; index 0 holds 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvane {

// A dense matrix of 32-bit floats with rows 0..lastRow and columns 0..lastColumn.
// A truss matrix is mostly zeros that are never written: the storage is taken
// zeroed from the system, so pages that stay zero cost neither time nor memory.
class FloatMatrix {
public:
    FloatMatrix() = default;
    FloatMatrix(const FloatMatrix &other);
    FloatMatrix &operator=(const FloatMatrix &other);
    FloatMatrix(FloatMatrix &&other) noexcept;
    FloatMatrix &operator=(FloatMatrix &&other) noexcept;
    ~FloatMatrix() = default;

    // Rows 0..lastRow, columns 0..lastColumn, every entry 0. The old storage
    // is released first, so two matrices are never held at once. Throws
    // std::bad_alloc (leaving an empty matrix) when the memory is not there.
    void recreate(int lastRow, int lastColumn);
    int lastRow() const { return m_rows - 1; }
    int lastColumn() const { return m_columns - 1; }

    float &operator()(int row, int column)
    {
        return m_values[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                        static_cast<std::size_t>(column)];
    }
    float operator()(int row, int column) const
    {
        return m_values[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                        static_cast<std::size_t>(column)];
    }
    // Row r as a contiguous span of lastColumn + 1 entries.
    float *row(int r)
    {
        return &m_values[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns)];
    }
    const float *row(int r) const
    {
        return &m_values[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns)];
    }

private:
    struct Release {
        void operator()(float *values) const noexcept;
    };

    std::size_t size() const;

    int m_rows = 0;
    int m_columns = 0;
    std::unique_ptr<float[], Release> m_values;
};

// A member stiffness matrix in kN/mm, indexed 1..4 both ways (index 0 unused):
// 1 = x at node i, 2 = y at node i, 3 = x at node j, 4 = y at node j.
using MemberMatrix = std::array<std::array<float, 5>, 5>;

struct AnalysisArrays {
    std::int16_t dofCount = 0;
    FloatMatrix globalK; // rows 0..dofCount, columns 0..dofCount + 1 (kN/mm; last column the
                         // right-hand side)
    std::vector<float> loadVector;        // 0..dofCount, kN
    std::vector<std::int16_t> restrained; // 0..dofCount, 1 = held at zero displacement
    std::vector<float> jointDisp;         // 0..dofCount, mm
    std::vector<float> reactions;         // 0..dofCount, kN
};

} // namespace kelvane
