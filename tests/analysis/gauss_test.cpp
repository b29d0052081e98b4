// The equation solver: small systems with known answers, the two stability
// checks, and bit-identity with the plain algorithm on random sparse matrices
// and on truss matrices numbered along the span and at random.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "analysis/calcs.h"
#include "analysis/gauss.h"
#include "analysis/samples.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

// rows 0..n, columns 0..n + 1, rows given from 1.
FloatMatrix matrixOf(std::initializer_list<std::initializer_list<float>> rows)
{
    const int n = static_cast<int>(rows.size());
    FloatMatrix k;
    k.recreate(n, n + 1);
    int r = 0;
    for (const auto &row : rows) {
        ++r;
        int c = 0;
        for (const float v : row)
            k(r, ++c) = v;
    }
    return k;
}

struct SolveCase {
    const char *name;
    FloatMatrix k;
    std::vector<float> load;     // from index 0
    std::vector<float> expected; // from index 0
};

void PrintTo(const SolveCase &c, std::ostream *os)
{
    *os << c.name;
}

class SmallSystemTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SmallSystemTest, Solves)
{
    const SolveCase &t = GetParam();
    TrussFixture f;
    FloatMatrix k = t.k;
    std::vector<float> disp(t.load.size(), 0.0f);
    ASSERT_TRUE(solveEquations(f.context, k, disp, t.load, static_cast<int>(t.load.size()) - 1));
    EXPECT_TRUE(f.messenger.recorded.empty());
    for (std::size_t i = 0; i < disp.size(); ++i)
        EXPECT_FLOAT_EQ(disp[i], t.expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SmallSystemTest,
    ::testing::Values(SolveCase{"Diagonal", matrixOf({{2, 0}, {0, 3}}), {0, 4, 9}, {0, 2, 3}},
                      SolveCase{"Pivoting", matrixOf({{1, 2}, {3, 4}}), {0, 5, 6}, {0, -4, 4.5f}},
                      SolveCase{"RestrainedDof",
                                matrixOf({{4, 0, 1}, {0, 1, 0}, {1, 0, 2}}),
                                {0, 9, 0, 8},
                                {0, 10.0f / 7, 0, 23.0f / 7}},
                      SolveCase{"SingleEquation", matrixOf({{0.5f}}), {0, 3}, {0, 6}}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(Solver, EqualMagnitudesKeepTheUpperRowAsPivot)
{
    TrussFixture f;
    FloatMatrix k = matrixOf({{1, 2}, {-1, 1}});
    std::vector<float> disp(3, 0.0f);
    ASSERT_TRUE(solveEquations(f.context, k, disp, {0, 3, 0}, 2));
    EXPECT_EQ(k(1, 1), 1);
    EXPECT_EQ(k(1, 2), 2);
    EXPECT_FLOAT_EQ(disp[1], 1);
    EXPECT_FLOAT_EQ(disp[2], 1);
}

TEST(Solver, DiagonalCheckTolerance)
{
    const struct {
        float diagonal;
        bool passes;
    } cases[] = {{0.0001f, true},
                 {-0.0001f, true},
                 {0.00009f, false},
                 {0.0f, false},
                 {std::numeric_limits<float>::quiet_NaN(), false},
                 {5.0f, true}};
    for (const auto &c : cases) {
        const FloatMatrix k = matrixOf({{1, 0}, {0, c.diagonal}});
        EXPECT_EQ(diagonalCheck(k, 2), c.passes) << c.diagonal;
    }
}

struct UnstableCase {
    const char *name;
    FloatMatrix k;
    int check;
};

void PrintTo(const UnstableCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnstableSystemTest : public ::testing::TestWithParam<UnstableCase> {};

TEST_P(UnstableSystemTest, ReportsTheFailedCheck)
{
    const UnstableCase &t = GetParam();
    TrussFixture f;
    f.model.analysisDone = true;
    FloatMatrix k = t.k;
    std::vector<float> disp = {0, 7, 7};
    EXPECT_FALSE(solveEquations(f.context, k, disp, {0, 1, 1}, 2));
    ASSERT_EQ(f.messenger.recorded.size(), 1u);
    EXPECT_EQ(f.messenger.recorded[0].text,
              "Structure is unstable - Aborting analysis\nFailed Check " + std::to_string(t.check));
    EXPECT_EQ(f.messenger.recorded[0].icon, MessageIcon::Critical);
    EXPECT_EQ(f.messenger.recorded[0].title, "Kelvane");
    EXPECT_FALSE(f.model.analysisDone);
    EXPECT_EQ(f.statusRefreshes, 1);
    EXPECT_EQ(disp, (std::vector<float>{0, 7, 7}));
    if (t.check == 1) {
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(k(r, c), t.k(r, c)) << "check 1 changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, UnstableSystemTest,
    ::testing::Values(UnstableCase{"TinyDiagonal", matrixOf({{1, 0}, {0, 0.00009f}}), 1},
                      UnstableCase{"ZeroDiagonal", matrixOf({{1, 1}, {1, 0}}), 1},
                      UnstableCase{"TinyPivotAfterElimination", matrixOf({{1, 1}, {1, 1.00009f}}),
                                   2},
                      UnstableCase{"Singular", matrixOf({{2, 4}, {1, 2}}), 2}),
    [](const auto &row) { return std::string(row.param.name); });

// The solver exactly as the method states it: every row, every column.
struct PlainSolve {
    bool ok = false;
    int exchanges = 0;
};

void plainEliminate(FloatMatrix &k, int col, int n)
{
    for (int i = col + 1; i <= n; ++i) {
        if (k(col, col) == 0.0f)
            return;
        const double factor = static_cast<double>(k(i, col)) / static_cast<double>(k(col, col));
        for (int c = col + 1; c <= n + 1; ++c)
            k(i, c) = static_cast<float>(static_cast<double>(k(i, c)) -
                                         static_cast<double>(k(col, c)) * factor);
    }
}

// With plainStep false the elimination step is the program's eliminateColumn.
PlainSolve plainGaussSolve(FloatMatrix &k, std::vector<float> &x, const std::vector<float> &f,
                           int n, bool plainStep = true)
{
    PlainSolve result;
    for (int i = 1; i <= n; ++i)
        k(i, n + 1) = f[i];
    for (int col = 1; col <= n - 1; ++col) {
        int p = col;
        float big = std::fabs(k(col, col));
        for (int i = col + 1; i <= n; ++i)
            if (std::fabs(k(i, col)) > big) {
                p = i;
                big = std::fabs(k(i, col));
            }
        if (p != col) {
            ++result.exchanges;
            for (int c = col; c <= n + 1; ++c)
                std::swap(k(col, c), k(p, c));
        }
        if (plainStep)
            plainEliminate(k, col, n);
        else
            eliminateColumn(k, col, n);
    }
    for (int i = 1; i <= n; ++i)
        if (std::fabs(k(i, i)) < 0.0001f)
            return result;
    k(n, n + 1) = k(n, n + 1) / k(n, n);
    for (int i = n - 1; i >= 1; --i) {
        double sum = 0;
        for (int c = i + 1; c <= n; ++c)
            sum = sum + static_cast<double>(k(c, n + 1)) * static_cast<double>(k(i, c));
        k(i, n + 1) = static_cast<float>((static_cast<double>(k(i, n + 1)) - sum) /
                                         static_cast<double>(k(i, i)));
    }
    for (int i = 1; i <= n; ++i)
        x[i] = k(i, n + 1);
    result.ok = true;
    return result;
}

// Solves a copy with the program and a copy with the plain algorithm and
// expects every stored value to agree (== treats the two zeros alike).
int expectSameAsPlain(const FloatMatrix &k, const std::vector<float> &load, int n)
{
    TrussFixture f;
    FloatMatrix fast = k, plain = k, stepwise = k;
    std::vector<float> fastDisp(load.size(), 0.0f), plainDisp = fastDisp, stepDisp = fastDisp;
    const bool ok = gaussSolve(f.context, fast, fastDisp, load, n);
    const PlainSolve reference = plainGaussSolve(plain, plainDisp, load, n);
    const PlainSolve viaColumns = plainGaussSolve(stepwise, stepDisp, load, n, false);
    EXPECT_EQ(ok, reference.ok);
    EXPECT_EQ(viaColumns.ok, reference.ok);
    int mismatches = 0;
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n + 1; ++c)
            mismatches += (fast(r, c) != plain(r, c)) + (stepwise(r, c) != plain(r, c));
    for (int i = 0; i <= n; ++i)
        mismatches += (fastDisp[i] != plainDisp[i]) + (stepDisp[i] != plainDisp[i]);
    EXPECT_EQ(mismatches, 0);
    return reference.exchanges;
}

TEST(SolverIdentity, RandomSparseMatricesWithPivoting)
{
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    int exchanges = 0;
    for (const int n : {3, 8, 25, 60, 140}) {
        for (const float density : {0.05f, 0.2f, 0.6f}) {
            FloatMatrix k;
            k.recreate(n, n + 1);
            std::vector<float> load(static_cast<std::size_t>(n) + 1, 0.0f);
            for (int r = 1; r <= n; ++r) {
                load[r] = chance(random) < 0.5f ? value(random) : 0.0f;
                for (int c = 1; c <= n; ++c)
                    if (r == c || chance(random) < density)
                        k(r, c) = value(random);
            }
            exchanges += expectSameAsPlain(k, load, n);
        }
    }
    EXPECT_GT(exchanges, 100);
}

// A girder's restrained system, loaded along x and y at random joints.
std::pair<FloatMatrix, std::vector<float>> girderSystem(int joints, bool shuffled,
                                                        std::uint32_t seed)
{
    PrattGirderShape shape;
    shape.jointCount = joints;
    TrussFixture f(makePrattGirder(shape));
    if (shuffled)
        shuffleNodeNumbers(f.model, seed);
    std::mt19937 random(seed);
    for (int n = 1; n <= f.model.nodeCount; n += 3)
        f.model.nodes(n, NODE_FX) = static_cast<float>(random() % 100) / 7.0f - 5.0f;
    FloatMatrix k;
    const int dof = assembleGlobalK(f.context, k);
    std::vector<float> load(static_cast<std::size_t>(dof) + 1, 0.0f), reactions = load;
    std::vector<std::int16_t> restrained(load.size(), 0);
    buildLoadVector(f.context, load);
    applyRestraints(f.model, k, load, reactions, restrained);
    return {k, load};
}

TEST(SolverIdentity, TrussMatricesBandedAndRandomlyNumbered)
{
    int exchanges = 0;
    for (const int joints : {4, 9, 40, 151}) {
        for (const bool shuffled : {false, true}) {
            const auto [k, load] =
                girderSystem(joints, shuffled, static_cast<std::uint32_t>(joints));
            exchanges += expectSameAsPlain(k, load, k.lastRow());
        }
    }
    EXPECT_GT(exchanges, 0);
}

} // namespace
} // namespace kelvane::testing
