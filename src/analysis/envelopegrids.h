// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results grids for the envelope of a run: per member the largest
// tension and the largest compression, each with the combination that
// governs it; per joint the two extremes of each displacement and reaction
// ("max / min"). The headings say so; resultHeadings puts the grids' own
// headings back for the results of a case or combination.

#include "analysis/caseresults.h"
#include "model/grid.h"

namespace kelvane {

void envelopeGrids(const CaseRun &run, int nodeCount, int memberCount, Grid &jointResults,
                   Grid &memberResults);
void resultHeadings(Grid &jointResults, Grid &memberResults);

// "12.5 / -3.25": an envelope value's extremes with the picture.
std::string extremesText(const EnvelopeValue &value, const char *picture);

}  // namespace kelvane
