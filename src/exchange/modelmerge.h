// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An imported model added to the open one: its joints that lie within the
// tolerance of a joint of the open model become that joint (their loads
// add to it; a support replaces a free joint's), the others follow the open
// model's joints; its members follow the open model's members, except those
// that join a pair of joints already joined. The open model's numbering
// stays as it is, so an import adds to a model and never renumbers it.

#include <string>

#include "model/truss.h"

namespace kelvane {

struct ModelMergeResult {
    bool ok = false;
    std::string error;  // the grids' limits exceeded
    TrussModel model;
    int sharedJoints = 0;    // imported joints that fell on open ones
    int droppedMembers = 0;  // imported members already in the open model
};

// tolerance: m.
ModelMergeResult addImportedModel(const TrussModel &open, const TrussModel &imported,
                                  double tolerance);

}  // namespace kelvane
