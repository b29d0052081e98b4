#include "gantrix/trusscheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/calcs.h"
#include "platform/headlessmessenger.h"

namespace kelvane::gantrix {

namespace {

// Keeps the first message of the analysis instead of showing it.
class QuietMessenger : public HeadlessMessenger {
public:
    void message(const std::string &text, MessageIcon, const std::string &) override
    {
        if (m_first.empty())
            m_first = text;
    }

    const std::string &first() const { return m_first; }

private:
    std::string m_first;
};

}  // namespace

TrussCheck checkTruss(const TrussModel &model)
{
    TrussModel copy = model;
    copy.analysisDone = true;
    QuietMessenger messenger;
    AnalysisContext context{copy, messenger, {}};
    AnalysisArrays arrays;
    TrussCheck check;
    check.solved = analyseTruss(context, arrays);
    if (!check.solved || !messenger.first().empty()) {
        check.solved = false;
        check.problem = messenger.first();
        return check;
    }

    double loadX = 0.0, loadY = 0.0, sumX = 0.0, sumY = 0.0;  // kN
    check.reactions.reserve(2 * static_cast<std::size_t>(copy.nodeCount));
    for (int n = 1; n <= copy.nodeCount; ++n) {
        const double fx = copy.nodes(n, NODE_FX), fy = copy.nodes(n, NODE_FY);
        const double dy = arrays.jointDisp[2 * n];
        const double rx = arrays.reactions[2 * n - 1], ry = arrays.reactions[2 * n];
        check.reactions.push_back(rx);
        check.reactions.push_back(ry);
        loadX += fx;
        loadY += fy;
        sumX += fx + rx;
        sumY += fy + ry;
        check.largestVerticalDeflection = std::max(check.largestVerticalDeflection, std::abs(dy));
    }
    for (int m = 1; m <= copy.memberCount; ++m) {
        const double force = copy.members(m, MEMBER_FORCE);
        check.memberForces.push_back(force);
        check.largestTension = std::max(check.largestTension, force);
        check.largestCompression = std::max(check.largestCompression, -force);
    }
    check.totalLoad = std::hypot(loadX, loadY);
    check.equilibriumError = std::hypot(sumX, sumY);
    return check;
}

bool balances(const TrussCheck &check)
{
    return check.equilibriumError <= 0.001 * check.totalLoad;
}

}  // namespace kelvane::gantrix
