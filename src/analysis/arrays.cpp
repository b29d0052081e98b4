// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/arrays.h"

namespace kelvane {

bool hasMechanism(const AnalysisArrays &arrays)
{
    return arrays.mechanismDof >= 1 &&
           static_cast<std::size_t>(arrays.mechanismDof) < arrays.mechanism.size();
}

float mechanismShape(const AnalysisArrays &arrays, int n, std::string_view axis)
{
    const int dof = axis == "x" ? 2 * n - 1 : 2 * n;
    if (dof < 1 || static_cast<std::size_t>(dof) >= arrays.mechanism.size())
        return 0.0f;
    return arrays.mechanism[static_cast<std::size_t>(dof)];
}

}  // namespace kelvane
