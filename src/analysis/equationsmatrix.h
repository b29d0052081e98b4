// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The global stiffness matrix of the stiffness equations window, kept
// sparsely: a truss matrix holds a few entries per row, so a model of any size
// shows, restricts and solves without an n x n array. Entries are summed in
// double as members are added and shown as 32-bit values; a row restrained by
// applyRestraints is marked, and the solver holds it at exactly zero.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "analysis/sparsesolve.h"

namespace kelvane {

class EquationsMatrix {
public:
    // Degrees of freedom 1..dofCount, every entry 0 and nothing restrained.
    void recreate(int dofCount);
    int dofCount() const { return m_dofCount; }

    // Entry (r, c) in kN/mm; 0 for an entry never written or outside 1..dofCount.
    double value(int r, int c) const;
    // The entry as the window shows it, a 32-bit value.
    float entry(int r, int c) const { return static_cast<float>(value(r, c)); }
    void add(int r, int c, double stiffness);
    // The entries ever written in row r, as (column, kN/mm) by column; empty
    // outside 1..dofCount.
    std::span<const std::pair<int, double>> rowEntries(int r) const;

    // Row and column d become 0 with 1 on the diagonal, and d is held at zero.
    void restrain(int d);
    bool isRestrained(int d) const;

    // The equations of the degrees of freedom not restrained, ordered for the
    // solver; the same system the main analysis builds for the same members.
    RestrainedSystem system() const;

private:
    using Row = std::vector<std::pair<int, double>>;  // (column, kN/mm), by column
    double *find(int r, int c);

    int m_dofCount = 0;
    std::vector<Row> m_rows;                 // 0..dofCount
    std::vector<std::int16_t> m_restrained;  // 0..dofCount, 1 when held
};

}  // namespace kelvane
