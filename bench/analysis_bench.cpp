// Times analyseTruss on generated trusses and prints, one line each, the
// time of one analysis and the peak memory it needs: Pratt and Warren girders
// of 1,001 and 4,999 joints numbered along the span (a banded matrix), chord
// by chord (a wide band) and at random (no structure at all), and a braced
// square lattice of about 5,000 joints.
//
// Every case runs in a process of its own, so that its peak memory is its
// own and not that of the largest case before it. The time is the median of
// up to seven analyses (fewer when one takes over a second).
//
//   analysis-bench          every case
//   analysis-bench --quick  the 1,001-joint girders only

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/calcs.h"
#include "analysis/samples.h"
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

// Runs in the child process: prints one line and exits.
[[noreturn]] void measure(const Case &c)
{
    std::vector<double> times;  // ms
    bool solved = true;
    bool warned = false;
    int members = 0;
    int joints = 0;
    double total = 0.0;
    while (times.size() < 7 && (times.size() < 1 || total < 1000.0)) {
        TrussModel model = c.make();
        joints = model.nodeCount;
        members = model.memberCount;
        CountingMessenger messenger;
        AnalysisContext context{model, messenger, {}};
        AnalysisArrays arrays;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = analyseTruss(context, arrays);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        solved = solved && ok && messenger.errors == 0;
        warned = warned || messenger.warnings > 0;
        times.push_back(took.count());
        total += took.count();
    }
    std::sort(times.begin(), times.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-26s %5d %6d  %10.2f ms  %6ld MB  %s\n", c.name.c_str(), joints, members,
                times[times.size() / 2], usage.ru_maxrss / 1024,
                !solved  ? "FAILED"
                : warned ? "solved, equilibrium warning"
                         : "solved");
    std::fflush(stdout);
    std::_Exit(solved ? 0 : 1);
}

}  // namespace

int main(int argc, char **argv)
{
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    if (argc > 1 && !quick) {
        std::fprintf(stderr, "usage: analysis-bench [--quick]\n");
        return 64;
    }
    std::printf("analyseTruss: median time of one analysis, peak memory of its process\n");
    std::printf("%-26s %5s %6s  %13s  %9s\n", "truss", "nodes", "bars", "time", "peak");
    std::fflush(stdout);
    int failures = 0;
    for (const Case &c : cases(quick)) {
        const pid_t child = fork();
        if (child == 0)
            measure(c);
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
