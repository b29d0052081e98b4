// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The support details and extra actions of one analysis, read and checked,
// in the form the driver assembles them: per joint its rolling direction,
// springs and settlement; per member the initial force of its temperature
// change; per degree of freedom the joint loads equivalent to the member
// loads. Known to the analysis only.

#include <string>
#include <vector>

#include "analysis/context.h"
#include "model/actions.h"

namespace kelvane {

struct SupportFrame {
    struct Joint {
        bool holdsX = false;  // by the node row's code, with no inclined roller
        bool holdsY = false;
        bool inclined = false;
        double c = 1.0, s = 0.0;              // rolling direction of an inclined roller
        double kx = 0.0, ky = 0.0;            // kN/mm
        double settleX = 0.0, settleY = 0.0;  // mm, at held directions
        bool supported() const { return holdsX || holdsY || inclined || kx > 0.0 || ky > 0.0; }
    };
    std::vector<Joint> joints;       // 0..nodeCount
    std::vector<double> heat;        // 0..members: kN, -E A alpha dT
    std::vector<double> memberLoad;  // 0..dofCount: kN, at the end joints
    std::vector<int> loadedMembers;  // in order, each once
    bool anyInclined = false;
};

// Reads and checks the details and actions into frame; the refusal's text
// (without "Analysis aborted") when one cannot be analysed, else empty.
std::string readSupportFrame(const TrussModel &model, const SupportDetails &details,
                             const ExtraActions &actions, const std::string &caseName,
                             SupportFrame &frame);

// The information message about the members whose loads went to their joints.
std::string loadedMembersMessage(const std::vector<int> &members);

}  // namespace kelvane
