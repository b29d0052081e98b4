// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The summary a checker reads first: the largest tension and compression with
// their members, the largest displacement with its joint and the span over
// that deflection, the support reactions summed against the applied loads,
// the checks the analysis passed and what deserves a second look.

#include <string>
#include <utility>
#include <vector>

#include "analysis/arrays.h"
#include "analysis/supports.h"
#include "model/truss.h"

namespace kelvane {

struct ReportSummary {
    int tensionMember = 0;  // 0: no member in tension
    double tension = 0.0;   // kN
    int compressionMember = 0;
    double compression = 0.0;  // kN, negative
    int displacementJoint = 0;
    double displacement = 0.0;  // mm, resultant
    double dx = 0.0, dy = 0.0;  // mm, of that joint
    double span = 0.0;          // m, between the outermost supports
    // Key and value lines as printed, and the warnings (empty when none).
    std::vector<std::pair<std::string, std::string>> lines;
    std::vector<std::string> warnings;
};

// After an analysis only.
// extra: the results of an analysis with support details, whose loads and
// reactions the equilibrium lines sum.
ReportSummary reportSummary(const TrussModel &model, const AnalysisArrays &arrays,
                            const ExtraResults *extra = nullptr);

}  // namespace kelvane
