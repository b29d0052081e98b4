#include "gantrix/parameters.h"

#include <cmath>

#include "model/numbertext.h"

namespace kelvane::gantrix {

namespace {

// Coordinates are stored as 32-bit floats: beyond 10 km a millimetre is lost,
// and below a millimetre two joints are as good as one.
constexpr double largestLength = 10000.0;  // m
constexpr double shortestLength = 0.001;   // m
// Bounds that keep every stiffness term E A / L (kN/mm) well inside a float.
constexpr double largestModulus = 100000.0;  // kN/mm2
constexpr double largestArea = 1.0e8;        // mm2
constexpr double largestLoad = 1.0e9;        // kN

// Whole numbers in full ("100000000", not "1e+08"), others in Kelvane's float text.
std::string number(double value)
{
    if (std::fabs(value) < 1.0e15 && value == std::trunc(value))
        return intText(static_cast<long long>(value));
    return floatText(static_cast<float>(value));
}

// The message for a length (span or depth) that cannot be used, or "".
std::string lengthProblem(const std::string &name, double value)
{
    if (!std::isfinite(value))
        return name + " must be a number of metres.";
    if (value <= 0.0)
        return name + " must be greater than 0 m.";
    if (value < shortestLength)
        return name + " must be at least " + number(shortestLength) + " m.";
    if (value > largestLength)
        return name + " must be at most " + number(largestLength) + " m.";
    return {};
}

std::string positiveProblem(const std::string &name, double value, double largest,
                            const std::string &unit)
{
    if (!std::isfinite(value) || value <= 0.0)
        return name + " must be greater than 0 " + unit + ".";
    if (value > largest)
        return name + " must be at most " + number(largest) + " " + unit + ".";
    return {};
}

std::string panelProblem(const TrussParameters &p, bool spanValid)
{
    const std::string name = trussTypeName(p.type);
    const std::string article = "A ";  // every type name starts with a consonant
    if (p.panels < minimumPanels(p.type))
        return article + name + " needs at least " + intText(minimumPanels(p.type)) +
               (minimumPanels(p.type) == 1 ? " panel." : " panels.");
    if (needsEvenPanels(p.type) && p.panels % 2 != 0)
        return article + name + " needs an even number of panels.";
    const TrussCounts counts = trussCounts(p.type, p.panels);
    if (counts.nodes > largestCount || counts.members > largestCount)
        return intText(p.panels) + " panels make " + intText(counts.nodes) + " joints and " +
               intText(counts.members) + " members; Kelvane takes at most " +
               intText(largestCount) + " of each.";
    if (spanValid) {
        // A Fink truss has fewer bottom-chord panels than top-chord panels, so
        // its shortest chord segment is the top one: span / panels holds for all.
        const double panelLength = p.span / static_cast<double>(p.panels);
        if (panelLength < shortestLength)
            return "Panels of " + number(panelLength) + " m are too short: each must be at least " +
                   number(shortestLength) + " m.";
    }
    return {};
}

}  // namespace

std::string trussTypeName(TrussType type)
{
    switch (type) {
    case TrussType::PrattGirder: return "Pratt girder";
    case TrussType::HoweGirder: return "Howe girder";
    case TrussType::WarrenGirder: return "Warren girder";
    case TrussType::FinkRoof: return "Fink roof truss";
    case TrussType::HoweRoof: return "Howe roof truss";
    }
    return "truss";
}

std::string trussTypeDescription(TrussType type)
{
    switch (type) {
    case TrussType::PrattGirder:
        return "Parallel chords, verticals, diagonals falling towards mid-span (in tension under "
               "gravity loads).";
    case TrussType::HoweGirder:
        return "Parallel chords, verticals, diagonals rising towards mid-span (in compression "
               "under gravity loads).";
    case TrussType::WarrenGirder:
        return "Parallel chords, no verticals: diagonals alternate to form equal triangles.";
    case TrussType::FinkRoof:
        return "Pitched rafters braced by W-shaped webs. Panels count along the rafters; the tie "
               "has one fewer.";
    case TrussType::HoweRoof:
        return "Pitched rafters, verticals with a king post at the apex, diagonals falling "
               "towards mid-span.";
    }
    return {};
}

bool isRoofTruss(TrussType type)
{
    return type == TrussType::FinkRoof || type == TrussType::HoweRoof;
}

std::string depthName(TrussType type)
{
    return isRoofTruss(type) ? "Rise" : "Depth";
}

int minimumPanels(TrussType type)
{
    switch (type) {
    case TrussType::WarrenGirder: return 1;
    case TrussType::FinkRoof: return 4;
    case TrussType::PrattGirder:
    case TrussType::HoweGirder:
    case TrussType::HoweRoof: break;
    }
    return 2;
}

bool needsEvenPanels(TrussType type)
{
    // Pratt and Howe diagonals change direction at mid-span, and the roof
    // trusses need a joint at the apex.
    return type != TrussType::WarrenGirder;
}

TrussCounts trussCounts(TrussType type, long long n)
{
    switch (type) {
    case TrussType::PrattGirder:
    case TrussType::HoweGirder: return {2 * n + 2, 4 * n + 1};
    case TrussType::WarrenGirder: return {2 * n + 1, 4 * n - 1};
    case TrussType::FinkRoof: return {2 * n - 1, 4 * n - 5};
    case TrussType::HoweRoof: return {2 * n, 4 * n - 3};
    }
    return {};
}

std::vector<FieldError> validateParameters(const TrussParameters &p)
{
    std::vector<FieldError> errors;
    auto add = [&errors](Field field, const std::string &message) {
        if (!message.empty())
            errors.push_back({field, message});
    };
    const std::string spanProblem = lengthProblem("Span", p.span);
    add(Field::Span, spanProblem);
    add(Field::Depth, lengthProblem(depthName(p.type), p.depth));
    add(Field::Panels, panelProblem(p, spanProblem.empty()));
    add(Field::ElasticModulus, positiveProblem("E", p.elasticModulus, largestModulus, "kN/mm2"));
    add(Field::Area, positiveProblem("A", p.area, largestArea, "mm2"));
    if (!std::isfinite(p.jointLoad))
        add(Field::JointLoad, "The joint load must be a number of kN.");
    else if (std::fabs(p.jointLoad) > largestLoad)
        add(Field::JointLoad, "The joint load must lie between -" + number(largestLoad) + " and " +
                                  number(largestLoad) + " kN.");
    if (p.leftSupport == SupportKind::Roller && p.rightSupport == SupportKind::Roller)
        add(Field::Supports, "At least one support must be pinned, or the truss slides sideways.");
    return errors;
}

}  // namespace kelvane::gantrix
