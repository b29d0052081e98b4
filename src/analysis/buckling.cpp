#include "analysis/buckling.h"

#include <Eigen/Dense>
#include <Spectra/SymGEigsSolver.h>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "analysis/factored.h"
#include "analysis/memberrows.h"
#include "analysis/workspace.h"

namespace kelvane {

namespace {

// One member's part in the products: its degrees of freedom by position (-1
// restrained), direction, E A / L and N / L, both kN/mm.
struct Bar {
    int position[4] = {-1, -1, -1, -1};  // xi, yi, xj, yj
    double c = 0.0;
    double s = 0.0;
    double axial = 0.0;
    double geometric = 0.0;
};

// y = K x and y = G x, with G = -K_G, from the members one by one: a girder's
// products cost a pass over its members, with no matrix assembled beside the
// factor. The problem solved is G phi = mu K phi, mu = 1 / lambda, whose
// largest mu are the lowest positive factors.
class Products {
public:
    explicit Products(std::vector<Bar> bars, int size) : m_bars(std::move(bars)), m_size(size) {}

    int size() const { return m_size; }

    void stiffness(const double *x, double *y) const { apply(x, y, false); }
    void geometric(const double *x, double *y) const { apply(x, y, true); }

private:
    void apply(const double *x, double *y, bool geometricPart) const
    {
        std::fill_n(y, m_size, 0.0);
        for (const Bar &bar : m_bars) {
            const auto at = [&](int k) { return bar.position[k] >= 0 ? x[bar.position[k]] : 0.0; };
            const double dx = at(2) - at(0), dy = at(3) - at(1);
            double fx = 0.0, fy = 0.0;  // what node j receives
            const double along = bar.c * dx + bar.s * dy;
            if (geometricPart) {
                // The part of the relative movement across the member.
                const double scale = -bar.geometric;
                fx = scale * (dx - along * bar.c);
                fy = scale * (dy - along * bar.s);
            } else {
                fx = bar.axial * along * bar.c;
                fy = bar.axial * along * bar.s;
            }
            const double f[4] = {-fx, -fy, fx, fy};
            for (int k = 0; k < 4; ++k)
                if (bar.position[k] >= 0)
                    y[bar.position[k]] += f[k];
        }
    }

    std::vector<Bar> m_bars;
    int m_size = 0;
};

// The operators Spectra's regular inverse mode asks for: A = G by products,
// B = K by products and by the analysis's factor.
struct GeometricOp {
    using Scalar = double;
    const Products &products;
    Eigen::Index rows() const { return products.size(); }
    Eigen::Index cols() const { return products.size(); }
    void perform_op(const double *x, double *y) const { products.geometric(x, y); }
};

struct StiffnessOp {
    using Scalar = double;
    const Products &products;
    FactoredAnalysis factored;
    mutable std::vector<double> work;
    Eigen::Index rows() const { return products.size(); }
    Eigen::Index cols() const { return products.size(); }
    void solve(const double *x, double *y) const
    {
        work.assign(x, x + products.size());
        factored.solver.solveFactored(factored.system, work);
        std::copy(work.begin(), work.end(), y);
    }
    void perform_op(const double *x, double *y) const { products.stiffness(x, y); }
};

// Below this many free degrees of freedom the problem is solved densely: the
// Krylov solver needs more vectors than such a model has.
constexpr int denseLimit = 40;

std::string factorText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The eigenvalues mu (largest first) and their vectors by position.
bool solveDense(const Products &products, std::vector<double> &mu, Eigen::MatrixXd &vectors)
{
    const int n = products.size();
    Eigen::MatrixXd k(n, n), g(n, n);
    Eigen::VectorXd unit = Eigen::VectorXd::Zero(n);
    for (int c = 0; c < n; ++c) {
        unit[c] = 1.0;
        products.stiffness(unit.data(), k.col(c).data());
        products.geometric(unit.data(), g.col(c).data());
        unit[c] = 0.0;
    }
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(g, k);
    if (solver.info() != Eigen::Success)
        return false;
    mu.clear();
    vectors.resize(n, n);
    for (int c = n - 1; c >= 0; --c) {  // ascending: largest last
        mu.push_back(solver.eigenvalues()[c]);
        vectors.col(n - 1 - c) = solver.eigenvectors().col(c);
    }
    return true;
}

bool solveSparse(const Products &products, FactoredAnalysis factored, int count,
                 std::vector<double> &mu, Eigen::MatrixXd &vectors)
{
    const int n = products.size();
    GeometricOp a{products};
    StiffnessOp b{products, factored, {}};
    const int nev = std::min(count, n - 1);
    const int ncv = std::min(n, std::max(2 * nev + 1, 20));
    Spectra::SymGEigsSolver<GeometricOp, StiffnessOp, Spectra::GEigsMode::RegularInverse> solver(
        a, b, nev, ncv);
    solver.init();
    solver.compute(Spectra::SortRule::LargestAlge, 1000, 1e-10, Spectra::SortRule::LargestAlge);
    if (solver.info() != Spectra::CompInfo::Successful)
        return false;
    const Eigen::VectorXd values = solver.eigenvalues();
    mu.assign(values.data(), values.data() + values.size());
    vectors = solver.eigenvectors();
    return true;
}

BucklingResult failed(AnalysisContext &context, BucklingResult result, BucklingOutcome outcome,
                      std::string message)
{
    result.outcome = outcome;
    result.message = std::move(message);
    context.messages.push_back({result.message, MessageIcon::Information});
    return result;
}

BucklingResult solveBuckling(AnalysisContext &context, AnalysisArrays &arrays,
                             AnalysisWorkspace &workspace, const BucklingOptions &options)
{
    BucklingResult result;
    result.analysis = analyseModel(context, arrays);
    if (!result.analysis.solved()) {
        result.outcome = BucklingOutcome::notAnalysed;
        return result;
    }
    const TrussModel &model = context.model;
    const FactoredAnalysis factored = factoredAnalysis(workspace);
    const RestrainedSystem &system = factored.system;

    std::vector<Bar> bars;
    bool compressed = false;
    for (const AnalysedMember &member : factored.members) {
        double c = 0.0, s = 0.0, lengthMm = 0.0;
        if (member.stiffness <= 0.0 || !exactGeometry(model, member.m, c, s, lengthMm))
            continue;
        const std::size_t row = static_cast<std::size_t>(member.m);
        const double force =
            options.memberForces.empty()
                ? static_cast<double>(model.members(member.m, MEMBER_FORCE))
                : (row < options.memberForces.size() ? options.memberForces[row] : 0.0);
        Bar bar;
        bar.position[0] = system.positionOf[2 * member.i - 1];
        bar.position[1] = system.positionOf[2 * member.i];
        bar.position[2] = system.positionOf[2 * member.j - 1];
        bar.position[3] = system.positionOf[2 * member.j];
        bar.c = member.c;
        bar.s = member.s;
        bar.axial = member.stiffness;
        bar.geometric = force / lengthMm;
        // Below the zero-bar tolerance a member counts as carrying nothing.
        compressed = compressed || force < -0.0001;
        bars.push_back(bar);
    }
    if (!compressed)
        return failed(context, std::move(result), BucklingOutcome::noCompression,
                      "No member is in compression: the structure has no buckling load factor");

    const Products products(std::move(bars), system.size());
    const int count = std::max(options.count, 1);
    std::vector<double> mu;
    Eigen::MatrixXd vectors;
    const bool solved = products.size() <= denseLimit
                            ? solveDense(products, mu, vectors)
                            : solveSparse(products, factored, count, mu, vectors);
    if (!solved)
        return failed(context, std::move(result), BucklingOutcome::notConverged,
                      "The buckling load factors could not be found");

    for (std::size_t k = 0; k < mu.size() && static_cast<int>(result.modes.size()) < count; ++k) {
        if (!(mu[k] * options.limit >= 1.0))
            break;  // the rest are larger factors, or not positive
        BucklingMode mode;
        mode.factor = 1.0 / mu[k];
        mode.shape.assign(static_cast<std::size_t>(system.dofCount) + 1, 0.0);
        const auto column = vectors.col(static_cast<Eigen::Index>(k));
        Eigen::Index largest = 0;
        column.cwiseAbs().maxCoeff(&largest);
        const double scale = column.size() > 0 ? 1.0 / column[largest] : 0.0;
        for (int p = 0; p < system.size(); ++p)
            mode.shape[static_cast<std::size_t>(system.dofAt[p])] = column[p] * scale;
        result.modes.push_back(std::move(mode));
    }
    if (result.modes.empty())
        return failed(context, std::move(result), BucklingOutcome::aboveLimit,
                      "The lowest buckling load factor is above " + factorText(options.limit));
    result.outcome = BucklingOutcome::found;
    return result;
}

}  // namespace

BucklingResult bucklingFactors(AnalysisContext &context, AnalysisArrays &arrays,
                               const BucklingOptions &options)
{
    if (context.workspace)
        return solveBuckling(context, arrays, *context.workspace, options);
    AnalysisWorkspace workspace;
    AnalysisWorkspace *const previous = context.workspace;
    context.workspace = &workspace;
    BucklingResult result = solveBuckling(context, arrays, workspace, options);
    context.workspace = previous;
    return result;
}

}  // namespace kelvane
