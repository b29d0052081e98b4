// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the stability and moving-load studies draw over the truss: a path of
// joints the user picks for influence lines and load trains, and a load
// train standing at one position on it (the governing position of a value
// of its envelope). A buckling mode is drawn as drawModeShape draws one.

#include <vector>

#include "analysis/influence.h"
#include "display/displaystate.h"
#include "display/surface.h"

namespace kelvane {

// The colour of a path and of a train on it: one the truss and its results
// do not use.
inline constexpr Colour studyPathColour{230, 120, 0};

// The path as a wide line through its joints, each joint a dot; joints that
// are not in the model are left out, a path of no joint draws nothing.
void drawStudyPath(const TrussModel &model, DrawingSurface &surface, const std::vector<int> &path);

// Where chainage c (m) of the path lies in the model (m); false off the path
// or for a path shorter than one joint.
bool pathPoint(const TrussModel &model, const std::vector<int> &path,
               const std::vector<double> &chainage, double c, float &x, float &y);

// The train with its first axle at chainage at, running towards larger
// chainages for direction +1: each axle on the path an arrow down onto it,
// 60 px for the heaviest axle and shorter for lighter ones, with its load.
void drawTrainAt(const TrussModel &model, DrawingSurface &surface, const std::vector<int> &path,
                 const std::vector<double> &chainage, const LoadTrain &train, double at,
                 int direction);

}  // namespace kelvane
