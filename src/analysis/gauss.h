#pragma once
// Gaussian elimination with partial pivoting on the full restrained matrix,
// the load vector appended as column n + 1, then back substitution. The two
// stability checks are one diagonal test run before and after elimination.

#include <vector>

#include "analysis/arrays.h"
#include "analysis/context.h"

namespace kelvane {

// Check 1, then gaussSolve. True when solved; jointDisp is written only then.
bool solveEquations(AnalysisContext &context, FloatMatrix &globalK, std::vector<float> &jointDisp,
                    const std::vector<float> &loadVector, int n);
bool gaussSolve(AnalysisContext &context, FloatMatrix &globalK, std::vector<float> &jointDisp,
                const std::vector<float> &loadVector, int n);
void eliminateColumn(FloatMatrix &globalK, int k, int n);
void backSubstitute(FloatMatrix &globalK, int n);
// True when |K(i,i)| >= 0.0001 (as 32-bit floats) for every i in 1..n.
bool diagonalCheck(const FloatMatrix &globalK, int n);
// "Structure is unstable - Aborting analysis\nFailed Check <n>", analysisDone
// cleared, status hook called.
void reportUnstable(AnalysisContext &context, int check);

}  // namespace kelvane
