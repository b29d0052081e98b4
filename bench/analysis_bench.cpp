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
// that of the largest case before it.
//
//   analysis-bench                every case
//   analysis-bench --quick        the 1,001-joint girders only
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
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <span>
#include <string>
#include <vector>

#include "analysis/calcs.h"
#include "analysis/equationsmatrix.h"
#include "analysis/samples.h"
#include "analysis/workspace.h"
#include "platform/headlessmessenger.h"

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
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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
    const bool written = write(pipe, &figures, sizeof figures) == sizeof figures;
    std::_Exit(written && figures.solved ? 0 : 1);
}

// Runs the case in a process of its own; false when it failed.
bool measureInChild(const Case &c, Figures &figures)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        measure(c, ends[1]);
    }
    close(ends[1]);
    const bool read_ = child > 0 && read(ends[0], &figures, sizeof figures) == sizeof figures;
    close(ends[0]);
    int status = 0;
    return read_ && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool report(const Case &c)
{
    constexpr int processes = 5;
    std::vector<double> first, again;
    Figures figures;
    long peakKb = 0;
    for (int p = 0; p < processes; ++p) {
        if (!measureInChild(c, figures)) {
            std::printf("%-26s FAILED\n", c.name.c_str());
            return false;
        }
        first.push_back(figures.first);
        again.push_back(figures.again);
        peakKb = std::max(peakKb, figures.peakKb);
    }
    std::printf("%-26s %5d %6d  %8.2f ms  %8.2f ms  %4ld MB  %s\n", c.name.c_str(), figures.joints,
                figures.members, median(first), median(again), peakKb / 1024,
                figures.warned ? "solved, equilibrium warning" : "solved");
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

// Writes the restrained stiffness matrix (both triangles, the free degrees of
// freedom in the model's own order) to STEM.mtx and the loads at the free
// degrees of freedom to STEM-load.mtx.
bool writeSystem(const Case &c, const std::string &stem)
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

    std::vector<int> freeIndex(size, 0);  // 1-based, 0 when restrained
    int free = 0;
    for (int d = 1; d <= dofCount; ++d)
        if (system.positionOf[d] >= 0)
            freeIndex[d] = ++free;
    int entries = 0;
    for (int pc = 0; pc < system.size(); ++pc)
        for (int e = columnStart[pc]; e < columnStart[pc + 1]; ++e)
            entries += rowIndex[e] == pc ? 1 : 2;

    std::ofstream matrix(stem + ".mtx");
    matrix << "%%MatrixMarket matrix coordinate real general\n"
           << free << ' ' << free << ' ' << entries << '\n'
           << std::setprecision(17);
    for (int pc = 0; pc < system.size(); ++pc) {
        for (int e = columnStart[pc]; e < columnStart[pc + 1]; ++e) {
            const int r = freeIndex[system.dofAt[rowIndex[e]]];
            const int col = freeIndex[system.dofAt[pc]];
            matrix << r << ' ' << col << ' ' << values[e] << '\n';
            if (r != col)
                matrix << col << ' ' << r << ' ' << values[e] << '\n';
        }
    }
    std::ofstream vector(stem + "-load.mtx");
    vector << "%%MatrixMarket matrix array real general\n"
           << free << " 1\n"
           << std::setprecision(17);
    for (int d = 1; d <= dofCount; ++d)
        if (freeIndex[d] > 0)
            vector << load[d] << '\n';
    return static_cast<bool>(matrix.flush()) && static_cast<bool>(vector.flush());
}

}  // namespace

int main(int argc, char **argv)
{
    const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
    const bool systems = argc == 3 && std::strcmp(argv[1], "--systems") == 0;
    if (argc > 1 && !quick && !systems) {
        std::fprintf(stderr, "usage: analysis-bench [--quick | --systems DIR]\n");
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
    std::printf("analyseTruss: median time of one analysis, first in a fresh process and again\n"
                "with the working memory kept; peak memory of the process\n");
    std::printf("%-26s %5s %6s  %11s  %11s  %7s\n", "truss", "nodes", "bars", "first", "again",
                "peak");
    std::fflush(stdout);
    int failures = 0;
    for (const Case &c : cases(quick))
        if (!report(c))
            ++failures;
    return failures == 0 ? 0 : 1;
}
