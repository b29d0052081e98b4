// Times analyseTruss on generated Pratt girders numbered along the span
// (banded stiffness matrix) and at random (the solver's worst case), and
// prints each time with the peak memory of the process.
//
//   analysis-bench          girders of 100 and 1000 joints, 1000 at random
//   analysis-bench --all    also the largest model, 4999 joints (about 400 MB)

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/calcs.h"
#include "analysis/samples.h"
#include "platform/headlessmessenger.h"

namespace {

using namespace kelvane;

// Counts messages instead of showing them; a girder raises none.
class CountingMessenger : public HeadlessMessenger {
public:
    void message(const std::string &, MessageIcon, const std::string &) override { ++count; }

    int count = 0;
};

long peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // ru_maxrss is in kB on Linux
}

void run(int joints, bool shuffled)
{
    PrattGirderShape shape;
    shape.jointCount = joints;
    TrussModel model = makePrattGirder(shape);
    if (shuffled)
        shuffleNodeNumbers(model, 12345);
    CountingMessenger messenger;
    AnalysisContext context{model, messenger, {}};
    AnalysisArrays arrays;

    const auto start = std::chrono::steady_clock::now();
    const bool ok = analyseTruss(context, arrays);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%5d joints %5d members  %-8s  %9.1f ms  peak %5ld MB  %s\n", joints,
                model.memberCount, shuffled ? "random" : "banded", 1000 * seconds.count(),
                peakMemoryMb(), ok && messenger.count == 0 ? "solved" : "FAILED");
}

} // namespace

int main(int argc, char **argv)
{
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    if (argc > 1 && !all) {
        std::fprintf(stderr, "usage: analysis-bench [--all]\n");
        return 64;
    }
    std::printf("analyseTruss on Pratt girders (peak memory of the whole run so far)\n");
    run(100, false);
    run(1000, false);
    run(1000, true);
    if (all) {
        run(4999, false);
        run(4999, true);
    }
    return 0;
}
