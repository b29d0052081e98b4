// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <tuple>

namespace kelvane::design {

namespace {

constexpr double pi = std::numbers::pi;

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The nominal yield strength, for the thinnest product: picks the grade.
double nominalYield(const Material &material)
{
    return material.yieldSteps.empty() ? 0 : material.yieldSteps.front().fy;
}

// EN 1993-1-1 Table 6.2 and the imperfection factors of Table 6.1.
std::pair<std::string, double> bucklingCurve(const Section &section, const Material &material)
{
    const bool s460 = nominalYield(material) >= 460;
    switch (section.shape) {
    case SectionShape::circularHollow:
    case SectionShape::rectangularHollow:
        if (section.forming == Forming::coldFormed)
            return {"c", 0.49};
        return s460 ? std::pair<std::string, double>{"a0", 0.13}
                    : std::pair<std::string, double>{"a", 0.21};
    case SectionShape::angle:
        return {"b", 0.34};
    case SectionShape::user:
        break;
    }
    return {"c", 0.49};  // a user section's form is unknown: the lower of the hollow curves
}

// The widest flat wall of a rectangular hollow section, as both rule sets
// take it where the corner radii are not used: the outside dimension less 3t.
double flatWidth(const Section &s)
{
    return s.h - 3 * s.t;
}

Classification classifyEn(const Section &s, double fy)
{
    Classification c;
    c.epsilon = std::sqrt(235 / fy);
    const double e = c.epsilon;
    auto grade = [&](double ratio, double l1, double l2, double l3) {
        c.ratio = ratio;
        c.limit = l3;
        c.enClass = ratio <= l1 ? 1 : ratio <= l2 ? 2 : ratio <= l3 ? 3 : 4;
    };
    switch (s.shape) {
    case SectionShape::circularHollow:
        c.element = "d/t";
        grade(s.h / s.t, 50 * e * e, 70 * e * e, 90 * e * e);
        break;
    case SectionShape::rectangularHollow:
        c.element = "c/t";
        grade(flatWidth(s) / s.t, 33 * e, 38 * e, 42 * e);
        break;
    case SectionShape::angle: {
        // Angles reach class 3 at best: both the leg and the mean of the legs.
        const double leg = s.h / s.t, mean = (s.h + s.b) / (2 * s.t);
        const bool legFails = leg / (15 * e) >= mean / (11.5 * e);
        c.element = legFails ? "h/t" : "(b+h)/2t";
        c.ratio = legFails ? leg : mean;
        c.limit = legFails ? 15 * e : 11.5 * e;
        c.enClass = leg <= 15 * e && mean <= 11.5 * e ? 3 : 4;
        break;
    }
    case SectionShape::user:
        c.element = "not classified (user section)";
        break;
    }
    c.slender = c.enClass == 4;
    return c;
}

Classification classifyAisc(const Section &s, double E, double fy)
{
    Classification c;
    switch (s.shape) {
    case SectionShape::circularHollow:
        c.element = "D/t";
        c.ratio = s.h / s.t;
        c.limit = 0.11 * E / fy;
        break;
    case SectionShape::rectangularHollow:
        c.element = "b/t";
        c.ratio = flatWidth(s) / s.t;
        c.limit = 1.40 * std::sqrt(E / fy);
        break;
    case SectionShape::angle:
        c.element = "b/t";
        c.ratio = s.h / s.t;
        c.limit = 0.45 * std::sqrt(E / fy);
        break;
    case SectionShape::user:
        c.element = "not classified (user section)";
        return c;
    }
    c.slender = c.ratio > c.limit;
    return c;
}

}  // namespace

Classification classify(const Section &section, const Material &material, DesignCode code)
{
    const double fy = material.yieldStrength(section.t);
    return code == DesignCode::en1993 ? classifyEn(section, fy)
                                      : classifyAisc(section, material.E, fy);
}

AxialCheck checkAxial(const std::string &member, const Section &section, const Material &material,
                      double length, double factor, bool tension, const DesignRules &rules)
{
    AxialCheck c;
    c.tension = tension;
    c.code = rules.code;
    c.length = length;
    c.factor = factor;
    auto refuse = [&](const std::string &why) {
        c.refusal = member + ": " + why;
        return c;
    };
    if (material.family != MaterialFamily::steel)
        return refuse("material \"" + material.name +
                      "\" is not steel; the steel rules do not "
                      "apply to it");
    if (!std::isfinite(factor) || factor <= 0)
        return refuse("the buckling length factor must be above 0");
    if (!std::isfinite(length) || length <= 0)
        return refuse("the member has no length");
    c.A = section.A;
    c.E = material.E;
    c.fy = material.yieldStrength(section.t);
    if (c.fy <= 0)
        return refuse("material \"" + material.name +
                      "\" gives no yield strength for t = " + fixed(section.t, 1) + " mm");
    c.Lcr = factor * length;
    c.I = section.Iv;
    c.r = section.iv;
    c.slenderness = c.Lcr / c.r;
    c.classification = classify(section, material, rules.code);

    const double limit =
        tension ? rules.tensionSlendernessLimit : rules.compressionSlendernessLimit;
    if (c.slenderness > limit)
        c.warnings.push_back(member + ": KL/r = " + fixed(c.slenderness, 0) + " exceeds " +
                             fixed(limit, 0) + (tension ? " in tension" : " in compression"));

    if (rules.code == DesignCode::en1993) {
        c.NplRd = c.A * c.fy / rules.gammaM0 / 1000;
        if (tension) {
            c.clause = "EN 1993-1-1 6.2.3";
            c.resistance = c.NplRd;
            c.checked = true;
            return c;
        }
        if (c.classification.slender)
            return refuse("section \"" + section.name + "\" is class 4 in compression (" +
                          c.classification.element + " = " + fixed(c.classification.ratio, 1) +
                          " > " + fixed(c.classification.limit, 1) +
                          "); class 4 sections are not checked");
        c.NcRd = c.NplRd;
        const double Ncr = pi * pi * c.E * c.I / (c.Lcr * c.Lcr);  // N
        c.Ncr = Ncr / 1000;
        c.lambdaBar = std::sqrt(c.A * c.fy / Ncr);
        std::tie(c.curve, c.imperfection) = bucklingCurve(section, material);
        c.Phi = 0.5 * (1 + c.imperfection * (c.lambdaBar - 0.2) + c.lambdaBar * c.lambdaBar);
        c.chi = std::min(1.0, 1 / (c.Phi + std::sqrt(c.Phi * c.Phi - c.lambdaBar * c.lambdaBar)));
        c.NbRd = c.chi * c.A * c.fy / rules.gammaM1 / 1000;
        c.resistance = std::min(c.NcRd, c.NbRd);
        c.clause = c.NbRd < c.NcRd ? "EN 1993-1-1 6.3.1" : "EN 1993-1-1 6.2.4";
        c.checked = true;
        return c;
    }

    if (tension) {
        c.phi = rules.phiTension;
        c.Pn = c.fy * c.A / 1000;
        c.clause = "AISC 360-16 D2(a)";
    } else {
        if (c.classification.slender)
            return refuse("section \"" + section.name + "\" has slender elements in compression (" +
                          c.classification.element + " = " + fixed(c.classification.ratio, 1) +
                          " > " + fixed(c.classification.limit, 1) +
                          "); slender-element sections are not checked");
        c.phi = rules.phiCompression;
        c.Fe = pi * pi * c.E / (c.slenderness * c.slenderness);
        const bool inelastic = c.fy / c.Fe <= 2.25;
        c.Fcr = inelastic ? std::pow(0.658, c.fy / c.Fe) * c.fy : 0.877 * c.Fe;
        c.Pn = c.Fcr * c.A / 1000;
        c.clause = inelastic ? "AISC 360-16 E3 (E3-2)" : "AISC 360-16 E3 (E3-3)";
    }
    c.resistance = c.phi * c.Pn;
    c.checked = true;
    return c;
}

}  // namespace kelvane::design
