// SPDX-License-Identifier: GPL-3.0-or-later
// Times analyseTruss on generated trusses and prints, one line each, the
// time of one analysis and the peak memory it needs: Pratt and Warren girders
// of 1,001 and 4,999 joints numbered along the span (a banded matrix), chord
// by chord (a wide band) and at random (no structure at all), and a braced
// square lattice of about 5,000 joints.
//
// Two times per case. "first" is the first analysis of a fresh process, as
// kelvane-solve makes it: its memory comes fresh from the system. "again" is
// an analysis repeated with the working memory kept, as the desktop's Run
// Analysis does from its second run on (and as a solver timed in a loop is).
// Each is the median over five processes; "again" within a process is the
// median of up to seven analyses (fewer when one takes over a second).
//
// Every process runs one case, so that its peak memory is its own and not
// that of the largest case before it. The process is the bench started
// again (fork, then exec), not a bare fork: a forked child shares its
// parent's heap copy-on-write, and its first analysis would pay a copy of
// every page it writes, which no fresh process pays.
//
//   analysis-bench                every case
//   analysis-bench --quick        the 1,001-joint girders only
//   analysis-bench --case TEXT    the cases whose name holds TEXT
//   analysis-bench --systems DIR  writes each case's restrained stiffness
//                                 matrix and load vector to DIR in Matrix
//                                 Market form, for timing another solver on
//                                 the very same systems (scipy_spsolve.py)

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <span>
#include <string>
#include <vector>

#include <cholmod.h>

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include "analysis/calcs.h"
#include "analysis/equationsmatrix.h"
#include "analysis/samples.h"
#include "analysis/workspace.h"
#include "messages/headlessmessenger.h"

namespace {

using namespace kelvane;

// Counts the messages: an error means the analysis failed, a warning (the
// results miss equilibrium: a girder this slender is ill-conditioned) is
// shown in the table.
class CountingMessenger : public HeadlessMessenger {
public:
    void message(const std::string &, MessageIcon icon, const std::string &) override
    {
        ++(icon == MessageIcon::Warning ? warnings : errors);
    }

    int errors = 0;
    int warnings = 0;
};

enum class Numbering { alongSpan, chordByChord, random };

const char *numberingName(Numbering numbering)
{
    switch (numbering) {
    case Numbering::alongSpan:
        return "along span";
    case Numbering::chordByChord:
        return "by chord";
    case Numbering::random:
        return "random";
    }
    return "";
}

struct Case {
    std::string name;
    std::function<TrussModel()> make;
};

TrussModel numbered(TrussModel model, Numbering numbering)
{
    if (numbering == Numbering::chordByChord)
        numberChordByChord(model);
    else if (numbering == Numbering::random)
        shuffleNodeNumbers(model, 12345);
    return model;
}

std::vector<Case> cases(bool quick)
{
    std::vector<Case> all;
    for (const int joints : {1001, 4999}) {
        if (quick && joints > 1001)
            continue;
        for (const Numbering numbering :
             {Numbering::alongSpan, Numbering::chordByChord, Numbering::random}) {
            const std::string suffix = std::to_string(joints) + "  " + numberingName(numbering);
            all.push_back({"Pratt   " + suffix, [=] {
                               PrattGirderShape shape;
                               shape.jointCount = joints;
                               return numbered(makePrattGirder(shape), numbering);
                           }});
            all.push_back({"Warren  " + suffix, [=] {
                               WarrenGirderShape shape;
                               shape.jointCount = joints;
                               return numbered(makeWarrenGirder(shape), numbering);
                           }});
        }
    }
    if (!quick)
        all.push_back({"Lattice 4970  71 x 70", [] { return makeBracedLattice(71, 70); }});
    return all;
}

// What one process measured.
struct Figures {
    double first = 0.0;  // ms
    double again = 0.0;  // ms
    long peakKb = 0;
    int joints = 0;
    int members = 0;
    bool solved = false;
    bool warned = false;
    // The same restrained system solved by other libraries in the same
    // process: ordering + factorisation + solve, median of repeated runs.
    double eigen = 0.0;       // ms, Eigen's SimplicialLDLT with its AMD ordering
    double simplicial = 0.0;  // ms, CHOLMOD's simplicial LDL^T
    double supernodal = 0.0;  // ms, CHOLMOD's supernodal LL^T
    double automatic = 0.0;   // ms, CHOLMOD choosing by the factor's density
    bool autoSupernodal = false;
    double factorEntries = 0.0;  // in CHOLMOD's factor
    double flops = 0.0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void compareSolvers(const Case &c, Figures &figures);

// Runs in the child process: writes its figures to the pipe and exits.
[[noreturn]] void measure(const Case &c, int pipe)
{
    Figures figures;
    figures.solved = true;
    AnalysisWorkspace workspace;
    std::vector<double> again;  // ms
    double total = 0.0;
    for (int run = 0; run < 8 && (run < 2 || total < 1000.0); ++run) {
        TrussModel model = c.make();
        figures.joints = model.nodeCount;
        figures.members = model.memberCount;
        CountingMessenger messenger;
        AnalysisContext context{model, {}, &workspace};
        AnalysisArrays arrays;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = analyseTruss(context, arrays);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        showMessages(messenger, context);
        figures.solved = figures.solved && ok && messenger.errors == 0;
        figures.warned = figures.warned || messenger.warnings > 0;
        if (run == 0)
            figures.first = took.count();
        else
            again.push_back(took.count());
        total += took.count();
    }
    figures.again = median(again);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    figures.peakKb = usage.ru_maxrss;
    compareSolvers(c, figures);
    const bool written = write(pipe, &figures, sizeof figures) == sizeof figures;
    std::_Exit(written && figures.solved ? 0 : 1);
}

// Runs case number index of cases(false) in a fresh process of its own;
// false when it failed.
bool measureInChild(std::size_t index, Figures &figures)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const std::string caseArg = std::to_string(index), pipeArg = std::to_string(ends[1]);
        execl("/proc/self/exe", "analysis-bench", "--measure", caseArg.c_str(), pipeArg.c_str(),
              static_cast<char *>(nullptr));
        std::_Exit(127);
    }
    close(ends[1]);
    const bool read_ = child > 0 && read(ends[0], &figures, sizeof figures) == sizeof figures;
    close(ends[0]);
    int status = 0;
    return read_ && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool report(const Case &c, std::size_t index)
{
    constexpr int processes = 5;
    std::vector<double> first, again, eigen, simplicial, supernodal, automatic;
    Figures figures;
    long peakKb = 0;
    for (int p = 0; p < processes; ++p) {
        if (!measureInChild(index, figures)) {
            std::printf("%-26s FAILED\n", c.name.c_str());
            return false;
        }
        first.push_back(figures.first);
        again.push_back(figures.again);
        eigen.push_back(figures.eigen);
        simplicial.push_back(figures.simplicial);
        supernodal.push_back(figures.supernodal);
        automatic.push_back(figures.automatic);
        peakKb = std::max(peakKb, figures.peakKb);
    }
    const double ours = median(again);
    const double yardstick = std::min(median(eigen), median(automatic));
    std::printf("%-26s %5d %6d %7.2f %7.2f %4ld  %7.2f %7.2f %7.2f %7.2f%c %6.2f %6.0f  %s%s\n",
                c.name.c_str(), figures.joints, figures.members, median(first), ours, peakKb / 1024,
                median(eigen), median(simplicial), median(supernodal), median(automatic),
                figures.autoSupernodal ? 's' : ' ', ours / yardstick, figures.factorEntries / 1e3,
                figures.warned ? "equilibrium warning" : "solved",
                ours <= yardstick && median(first) <= 2 * ours ? "" : "  MISSED");
    std::fflush(stdout);
    return true;
}

// The case's name as a file name: "Warren  4999  by chord" gives
// "warren-4999-by-chord".
std::string fileStem(const std::string &name)
{
    std::string stem;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!stem.empty() && stem.back() != '-')
            stem += '-';
    }
    return stem;
}

// The restrained stiffness equations of a case with the free degrees of
// freedom numbered 0.. in the model's own order: the upper triangle as
// (row, column, value), row <= column, without the zeros the analysis keeps
// for its factor, and the loads.
struct FreeSystem {
    int size = 0;
    std::vector<int> rows, columns;
    std::vector<double> values;  // kN/mm
    std::vector<double> load;    // kN
};

FreeSystem freeSystem(const Case &c)
{
    TrussModel model = c.make();
    AnalysisContext context{model, {}};
    EquationsMatrix k;
    const int dofCount = assembleGlobalK(context, k);
    const auto size = static_cast<std::size_t>(dofCount) + 1;
    std::vector<float> shownLoad(size, 0.0f), reactions(size, 0.0f);
    std::vector<std::int16_t> restrained(size, 0);
    buildLoadVector(context, shownLoad);
    applyRestraints(model, k, shownLoad, reactions, restrained);
    std::vector<double> load(size, 0.0);
    buildLoadVector(context, load);
    const RestrainedSystem system = k.system();
    const std::span<const int> columnStart = system.columnStart();
    const std::span<const int> rowIndex = system.rowIndex();
    const std::span<const double> values = system.values();

    FreeSystem free;
    std::vector<int> freeIndex(size, -1);
    for (int d = 1; d <= dofCount; ++d)
        if (system.positionOf[d] >= 0) {
            freeIndex[d] = free.size++;
            free.load.push_back(load[d]);
        }
    for (int pc = 0; pc < system.size(); ++pc) {
        for (int e = columnStart[pc]; e < columnStart[pc + 1]; ++e) {
            const int r = freeIndex[system.dofAt[rowIndex[e]]];
            const int col = freeIndex[system.dofAt[pc]];
            if (values[e] == 0.0 && r != col)
                continue;
            free.rows.push_back(std::min(r, col));
            free.columns.push_back(std::max(r, col));
            free.values.push_back(values[e]);
        }
    }
    return free;
}

template <typename F> double timed(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Median time of Eigen's SimplicialLDLT (AMD ordering) from the matrix to
// the displacements.
double timeEigen(const FreeSystem &free)
{
    using Matrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;
    std::vector<Eigen::Triplet<double, int>> triplets;
    for (std::size_t e = 0; e < free.values.size(); ++e)
        triplets.emplace_back(free.rows[e], free.columns[e], free.values[e]);
    Matrix a(free.size, free.size);
    a.setFromTriplets(triplets.begin(), triplets.end());
    const Eigen::Map<const Eigen::VectorXd> b(free.load.data(), free.size);
    std::vector<double> times;
    double total = 0.0;
    for (int run = 0; run < 7 && (run < 2 || total < 1000.0); ++run) {
        Eigen::VectorXd x;
        const double took = timed([&] {
            Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::AMDOrdering<int>> ldlt(a);
            x = ldlt.solve(b);
        });
        if (run > 0)
            times.push_back(took);
        total += took;
    }
    return median(times);
}

// Median time of CHOLMOD's analysis (ordering and symbolic factorisation),
// numeric factorisation and solve, with the factor kind given (CHOLMOD_AUTO:
// supernodal when the factor is dense enough).
double timeCholmod(const FreeSystem &free, int kind, Figures &figures)
{
    cholmod_common common;
    cholmod_start(&common);
    common.supernodal = kind;
    cholmod_triplet *t = cholmod_allocate_triplet(static_cast<std::size_t>(free.size),
                                                  static_cast<std::size_t>(free.size),
                                                  free.values.size(), 1, CHOLMOD_REAL, &common);
    std::copy(free.rows.begin(), free.rows.end(), static_cast<int *>(t->i));
    std::copy(free.columns.begin(), free.columns.end(), static_cast<int *>(t->j));
    std::copy(free.values.begin(), free.values.end(), static_cast<double *>(t->x));
    t->nnz = free.values.size();
    cholmod_sparse *a = cholmod_triplet_to_sparse(t, t->nnz, &common);
    cholmod_dense *b =
        cholmod_allocate_dense(static_cast<std::size_t>(free.size), 1,
                               static_cast<std::size_t>(free.size), CHOLMOD_REAL, &common);
    std::copy(free.load.begin(), free.load.end(), static_cast<double *>(b->x));
    std::vector<double> times;
    double total = 0.0;
    for (int run = 0; run < 7 && (run < 2 || total < 1000.0); ++run) {
        cholmod_factor *l = nullptr;
        cholmod_dense *x = nullptr;
        const double took = timed([&] {
            l = cholmod_analyze(a, &common);
            cholmod_factorize(a, l, &common);
            x = cholmod_solve(CHOLMOD_A, l, b, &common);
        });
        if (common.status != CHOLMOD_OK)
            figures.solved = false;
        if (kind == CHOLMOD_AUTO) {
            figures.autoSupernodal = l->is_super != 0;
            figures.factorEntries = common.lnz;
            figures.flops = common.fl;
        }
        cholmod_free_dense(&x, &common);
        cholmod_free_factor(&l, &common);
        if (run > 0)
            times.push_back(took);
        total += took;
    }
    cholmod_free_dense(&b, &common);
    cholmod_free_sparse(&a, &common);
    cholmod_free_triplet(&t, &common);
    cholmod_finish(&common);
    return median(times);
}

void compareSolvers(const Case &c, Figures &figures)
{
    const FreeSystem free = freeSystem(c);
    figures.eigen = timeEigen(free);
    figures.simplicial = timeCholmod(free, CHOLMOD_SIMPLICIAL, figures);
    figures.supernodal = timeCholmod(free, CHOLMOD_SUPERNODAL, figures);
    figures.automatic = timeCholmod(free, CHOLMOD_AUTO, figures);
}

// Writes the restrained stiffness matrix (both triangles, the free degrees of
// freedom in the model's own order) to STEM.mtx and the loads at the free
// degrees of freedom to STEM-load.mtx.
bool writeSystem(const Case &c, const std::string &stem)
{
    const FreeSystem free = freeSystem(c);
    std::size_t entries = 0;
    for (std::size_t e = 0; e < free.values.size(); ++e)
        entries += free.rows[e] == free.columns[e] ? 1 : 2;
    std::ofstream matrix(stem + ".mtx");
    matrix << "%%MatrixMarket matrix coordinate real general\n"
           << free.size << ' ' << free.size << ' ' << entries << '\n'
           << std::setprecision(17);
    for (std::size_t e = 0; e < free.values.size(); ++e) {
        const int r = free.rows[e] + 1, col = free.columns[e] + 1;
        matrix << r << ' ' << col << ' ' << free.values[e] << '\n';
        if (r != col)
            matrix << col << ' ' << r << ' ' << free.values[e] << '\n';
    }
    std::ofstream vector(stem + "-load.mtx");
    vector << "%%MatrixMarket matrix array real general\n"
           << free.size << " 1\n"
           << std::setprecision(17);
    for (const double value : free.load)
        vector << value << '\n';
    return static_cast<bool>(matrix.flush()) && static_cast<bool>(vector.flush());
}

}  // namespace

int main(int argc, char **argv)
{
    // CHOLMOD, its BLAS and OpenMP read their thread counts when they are
    // loaded: set them to one and start again.
    if (const char *threads = std::getenv("OMP_NUM_THREADS");
        !threads || std::strcmp(threads, "1") != 0) {
        setenv("OMP_NUM_THREADS", "1", 1);
        setenv("OPENBLAS_NUM_THREADS", "1", 1);
        execv("/proc/self/exe", argv);
    }
    if (argc == 4 && std::strcmp(argv[1], "--measure") == 0) {
        const std::vector<Case> all = cases(false);
        const auto index = std::strtoul(argv[2], nullptr, 10);
        if (index >= all.size())
            return 64;
        measure(all[index], std::atoi(argv[3]));
    }
    const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
    const bool systems = argc == 3 && std::strcmp(argv[1], "--systems") == 0;
    const bool only = argc == 3 && std::strcmp(argv[1], "--case") == 0;
    if (argc > 1 && !quick && !systems && !only) {
        std::fprintf(stderr, "usage: analysis-bench [--quick | --case TEXT | --systems DIR]\n");
        return 64;
    }
    if (systems) {
        for (const Case &c : cases(false)) {
            const std::string stem = std::string(argv[2]) + "/" + fileStem(c.name);
            if (!writeSystem(c, stem)) {
                std::fprintf(stderr, "analysis-bench: cannot write %s.mtx\n", stem.c_str());
                return 1;
            }
            std::printf("%s.mtx\n", stem.c_str());
        }
        return 0;
    }
    std::printf(
        "analyseTruss: median time (ms) of one analysis, first in a fresh process and again\n"
        "with the working memory kept; peak memory of the process (MB). Then the same\n"
        "restrained system ordered, factorised and solved, one thread each: Eigen's\n"
        "SimplicialLDLT with AMD, CHOLMOD simplicial, supernodal and its own choice by the\n"
        "factor's density (s: it chose supernodal). ratio: again / the faster of Eigen and\n"
        "CHOLMOD's choice; L: entries of CHOLMOD's factor (thousands). MISSED: again is\n"
        "slower than that, or first is over twice again.\n");
    std::printf("%-26s %5s %6s %7s %7s %4s  %7s %7s %7s %7s  %6s %6s\n", "truss", "nodes", "bars",
                "first", "again", "peak", "Eigen", "simpl", "super", "CHOLMOD", "ratio", "L");
    std::fflush(stdout);
    int failures = 0;
    // The quick cases lead the whole list, so a case's number is the same in both.
    const std::vector<Case> all = cases(false);
    const std::size_t count = cases(quick).size();
    for (std::size_t i = 0; i < count; ++i) {
        const Case &c = all[i];
        const bool wanted = !only || c.name.find(argv[2]) != std::string::npos;
        if (wanted && !report(c, i))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
