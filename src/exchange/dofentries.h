// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bounds-checked reads of an analysis's per-degree-of-freedom arrays, for the
// tables, checks and figures, which may meet arrays shorter than the model
// (before a solution, or after one refused).

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/arrays.h"

namespace kelvane {

// Entry dof of a per-degree-of-freedom array; nothing when the array holds
// no such entry.
inline std::optional<float> dofEntry(const std::vector<float> &values, int dof)
{
    if (dof < 0 || static_cast<std::size_t>(dof) >= values.size())
        return std::nullopt;
    return values[static_cast<std::size_t>(dof)];
}

// True when degree of freedom dof exists and is held at zero displacement.
inline bool isRestrainedDof(const AnalysisArrays &arrays, int dof)
{
    return dof >= 0 && static_cast<std::size_t>(dof) < arrays.restrained.size() &&
           arrays.restrained[static_cast<std::size_t>(dof)] == 1;
}

}  // namespace kelvane
