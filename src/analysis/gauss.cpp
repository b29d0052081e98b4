// Gaussian elimination with partial pivoting and back substitution on the
// full matrix, with the right-hand side in column n + 1.
//
// A truss matrix is mostly zeros, so the work is limited to what can change a
// value: a row whose entry in the pivot column is exactly 0 has factor 0 and
// is left alone; within a row only the columns where the pivot row is non-zero
// change; back substitution skips zero terms. gaussSolve also bounds the rows
// it visits: a row that starts (first non-zero column) after column k, and has
// never been touched, cannot hold a non-zero in columns up to k. Every value
// stored is the one the plain algorithm stores, apart from the sign of a zero.

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/gauss.h"

namespace kelvane {

namespace {

// Stability tolerance for a diagonal entry, kN/mm.
constexpr float diagonalTolerance = 0.0001f;

bool fitsMatrix(const FloatMatrix &globalK, const std::vector<float> &jointDisp,
                const std::vector<float> &loadVector, int n)
{
    const auto size = static_cast<std::size_t>(n) + 1;
    return n >= 0 && globalK.lastRow() >= n && globalK.lastColumn() >= n + 1 &&
           jointDisp.size() >= size && loadVector.size() >= size;
}

// Eliminates column k from rows k + 1..lastRow; rows below lastRow must hold
// 0 in column k.
void eliminateRows(FloatMatrix &globalK, int k, int lastRow, int n)
{
    const float *pivotRow = globalK.row(k);
    const float pivot = pivotRow[k];
    if (pivot == 0.0f)
        return;
    std::vector<int> columns;
    for (int c = k + 1; c <= n + 1; ++c)
        if (pivotRow[c] != 0.0f)
            columns.push_back(c);
    for (int i = k + 1; i <= lastRow; ++i) {
        float *row = globalK.row(i);
        if (row[k] == 0.0f)
            continue;
        const double factor = static_cast<double>(row[k]) / static_cast<double>(pivot);
        for (const int c : columns)
            row[c] = static_cast<float>(static_cast<double>(row[c]) -
                                        static_cast<double>(pivotRow[c]) * factor);
    }
}

// For each column k, the last row that can hold a non-zero in columns 1..k
// during elimination: the last row whose first non-zero is at or before k
// (and at least k itself). Elimination and row exchanges at step k touch only
// rows up to this bound, so rows past it keep their original zeros.
std::vector<int> rowReach(const FloatMatrix &globalK, int n)
{
    std::vector<int> reach(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        const float *row = globalK.row(i);
        int first = 1;
        while (first <= n && row[first] == 0.0f)
            ++first;
        if (first <= n)
            reach[first] = std::max(reach[first], i);
    }
    for (int k = 1; k <= n; ++k)
        reach[k] = std::max({reach[k], reach[k - 1], k});
    return reach;
}

} // namespace

bool diagonalCheck(const FloatMatrix &globalK, int n)
{
    for (int i = 1; i <= n; ++i)
        if (!(std::fabs(globalK(i, i)) >= diagonalTolerance))
            return false;
    return true;
}

void reportUnstable(AnalysisContext &context, int check)
{
    context.messenger.message("Structure is unstable - Aborting analysis\nFailed Check " +
                                  std::to_string(check),
                              MessageIcon::Critical);
    context.model.analysisDone = false;
    if (context.statusChanged)
        context.statusChanged();
}

bool solveEquations(AnalysisContext &context, FloatMatrix &globalK, std::vector<float> &jointDisp,
                    const std::vector<float> &loadVector, int n)
{
    if (!fitsMatrix(globalK, jointDisp, loadVector, n))
        return false;
    if (!diagonalCheck(globalK, n)) {
        reportUnstable(context, 1);
        return false;
    }
    return gaussSolve(context, globalK, jointDisp, loadVector, n);
}

bool gaussSolve(AnalysisContext &context, FloatMatrix &globalK, std::vector<float> &jointDisp,
                const std::vector<float> &loadVector, int n)
{
    if (!fitsMatrix(globalK, jointDisp, loadVector, n))
        return false;
    for (int i = 1; i <= n; ++i)
        globalK(i, n + 1) = loadVector[i];

    const std::vector<int> reach = rowReach(globalK, n);
    for (int k = 1; k <= n - 1; ++k) {
        const int lastRow = std::min(reach[k], n);
        int p = k;
        float big = std::fabs(globalK(k, k));
        for (int i = k + 1; i <= lastRow; ++i) {
            const float candidate = std::fabs(globalK(i, k));
            if (candidate > big) {
                p = i;
                big = candidate;
            }
        }
        if (p != k)
            std::swap_ranges(globalK.row(k) + k, globalK.row(k) + n + 2, globalK.row(p) + k);
        eliminateRows(globalK, k, lastRow, n);
    }

    if (!diagonalCheck(globalK, n)) {
        reportUnstable(context, 2);
        return false;
    }
    backSubstitute(globalK, n);
    for (int i = 1; i <= n; ++i)
        jointDisp[i] = globalK(i, n + 1);
    return true;
}

void eliminateColumn(FloatMatrix &globalK, int k, int n)
{
    if (k < 1 || k > n || globalK.lastRow() < n || globalK.lastColumn() < n + 1)
        return;
    eliminateRows(globalK, k, n, n);
}

void backSubstitute(FloatMatrix &globalK, int n)
{
    if (n < 1 || globalK.lastRow() < n || globalK.lastColumn() < n + 1)
        return;
    const int rhs = n + 1;
    // The solution so far, kept contiguous beside the matrix column it mirrors.
    std::vector<float> solution(static_cast<std::size_t>(n) + 1, 0.0f);
    globalK(n, rhs) = globalK(n, rhs) / globalK(n, n);
    solution[n] = globalK(n, rhs);
    for (int i = n - 1; i >= 1; --i) {
        const float *row = globalK.row(i);
        double sum = 0.0;
        for (int c = i + 1; c <= n; ++c)
            if (row[c] != 0.0f)
                sum += static_cast<double>(solution[c]) * static_cast<double>(row[c]);
        globalK(i, rhs) =
            static_cast<float>((static_cast<double>(row[rhs]) - sum) / static_cast<double>(row[i]));
        solution[i] = globalK(i, rhs);
    }
}

} // namespace kelvane
