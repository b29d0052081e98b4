// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The axial checks of one truss member: tension, compression and flexural
// buckling about the weakest axis, to EN 1993-1-1 or AISC 360-16, after the
// local buckling classification of the section. Each check keeps every
// number its formulas use, so that a checker can follow it by hand.
// Units: forces kN, lengths mm, stresses N/mm2.

#include <string>
#include <vector>

#include "design/material.h"
#include "design/section.h"

namespace kelvane::design {

enum class DesignCode { en1993, aisc360 };

struct DesignRules {
    DesignCode code = DesignCode::en1993;
    double gammaM0 = 1.0;  // EN 1993-1-1 6.1, recommended value
    double gammaM1 = 1.0;
    double phiTension = 0.90;                  // AISC 360-16 D2
    double phiCompression = 0.90;              // AISC 360-16 E1
    double compressionSlendernessLimit = 200;  // KL/r
    double tensionSlendernessLimit = 300;
};

// Local buckling of the section's walls or legs in compression.
struct Classification {
    int enClass = 0;       // EN 1993-1-1 Table 5.2: 1 to 4 (angles: 3 or 4)
    bool slender = false;  // class 4, or AISC Table B4.1a slender-element
    std::string element;   // the governing wall or leg, e.g. "c/t"
    double ratio = 0;      // its width-to-thickness ratio
    double limit = 0;      // the limit it is held against (class 3 or lambda_r)
    double epsilon = 0;    // EN: sqrt(235 / fy)
};

struct AxialCheck {
    bool checked = false;
    std::string refusal;  // why the member was not checked
    bool tension = false;
    DesignCode code = DesignCode::en1993;
    std::string clause;  // the rule that gives the resistance

    double A = 0;            // mm2
    double fy = 0;           // N/mm2, for the section's thickness
    double E = 0;            // N/mm2
    double length = 0;       // mm
    double factor = 1;       // buckling length factor
    double Lcr = 0;          // mm
    double I = 0;            // mm4, weakest axis
    double r = 0;            // mm, weakest axis
    double slenderness = 0;  // Lcr / r
    Classification classification;

    // EN 1993-1-1
    double Ncr = 0;  // kN
    double lambdaBar = 0;
    std::string curve;        // a0, a, b, c or d
    double imperfection = 0;  // alpha
    double Phi = 0;
    double chi = 0;
    double NplRd = 0;  // kN, 6.2.3 (a)
    double NcRd = 0;   // kN, 6.2.4
    double NbRd = 0;   // kN, 6.3.1
    // AISC 360-16
    double Fe = 0;   // N/mm2, (E3-4)
    double Fcr = 0;  // N/mm2, (E3-2) or (E3-3)
    double Pn = 0;   // kN
    double phi = 0;

    double resistance = 0;  // kN, the design resistance the force is held against
    std::vector<std::string> warnings;
};

Classification classify(const Section &section, const Material &material, DesignCode code);

// The check of a member of the given length (mm) and buckling length factor
// in tension or in compression. 'member' names it in the refusals.
AxialCheck checkAxial(const std::string &member, const Section &section, const Material &material,
                      double length, double factor, bool tension, const DesignRules &rules);

}  // namespace kelvane::design
