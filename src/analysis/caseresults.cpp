// SPDX-License-Identifier: GPL-3.0-or-later
// The run of every load case on one factorisation, the combinations by
// superposition and the envelope.
//
// Load case 1 goes through the analysis of the model as it stands, so its
// results and messages are those of a model file. Its factor stays in the
// workspace, and each further case is one more solve on it: the loads (and
// the initial forces' pairs) make the right-hand side, and the member forces
// and reactions are worked out from the displacements as the analysis does.

#include "analysis/caseresults.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>

#include "analysis/factored.h"
#include "analysis/freshpages.h"
#include "analysis/memberrows.h"
#include "analysis/supports.h"
#include "analysis/workspace.h"

namespace kelvane {

double CaseResults::stress(int m) const
{
    if (!members || m < 1 || static_cast<std::size_t>(m) >= force.size() ||
        static_cast<std::size_t>(m) >= members->stressPerForce.size())
        return 0.0;
    return force[static_cast<std::size_t>(m)] *
           members->stressPerForce[static_cast<std::size_t>(m)];
}

double CaseResults::stretch(int m) const
{
    if (!members || m < 1 || static_cast<std::size_t>(m) >= force.size() ||
        static_cast<std::size_t>(m) >= members->stretchPerForce.size())
        return 0.0;
    return force[static_cast<std::size_t>(m)] *
           members->stretchPerForce[static_cast<std::size_t>(m)];
}

double EquilibriumCheck::miss() const
{
    return std::hypot(loadX + reactionX, loadY + reactionY);
}

const CaseResults *CaseRun::find(ResultKind kind, const std::string &name) const
{
    for (const CaseResults &results : kind == ResultKind::loadCase ? cases : combinations)
        if (results.name == name)
            return &results;
    return nullptr;
}

const std::vector<CaseResults> &CaseRun::enveloped() const
{
    return envelope.over == ResultKind::combination ? combinations : cases;
}

std::string CaseRun::governing(int index) const
{
    const std::vector<CaseResults> &list = enveloped();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return {};
    return list[static_cast<std::size_t>(index)].name;
}

namespace {

std::string kiloNewtons(double value)
{
    std::ostringstream text;
    text.precision(3);
    text << value;
    return text.str();
}

std::string factorText(double value)
{
    std::ostringstream text;
    text.precision(6);
    text << value;
    return text.str();
}

std::size_t memberSlots(const TrussModel &model)
{
    return static_cast<std::size_t>(std::max(lastMemberRow(model), 0)) + 1;
}

// What turns each member's force into its stress and stretch.
std::shared_ptr<const MemberFactors> memberFactors(const TrussModel &model)
{
    auto factors = std::make_shared<MemberFactors>();
    const std::size_t members = memberSlots(model);
    factors->stressPerForce.assign(members, 0.0);
    factors->stretchPerForce.assign(members, 0.0);
    for (std::size_t m = 1; m < members; ++m) {
        const double e = model.members(static_cast<int>(m), MEMBER_E);  // kN/mm2
        const double a = model.members(static_cast<int>(m), MEMBER_A);  // mm2
        if (!(a > 0.0))
            continue;
        factors->stressPerForce[m] = 1000.0 / a;
        double c = 0.0, s = 0.0, lengthMm = 0.0;
        if (e > 0.0 && exactGeometry(model, static_cast<int>(m), c, s, lengthMm))
            factors->stretchPerForce[m] = lengthMm / (e * a);
    }
    return factors;
}

// A vector of count zeros whose fresh pages are mapped in at once.
void zeros(std::vector<double> &vector, std::size_t count)
{
    reservePopulated(vector, count);
    vector.assign(count, 0.0);
}

// The heading a message of one case or combination gets in a run of more
// than one result.
std::string heading(const CaseResults &results)
{
    return std::string(results.kind == ResultKind::loadCase ? "Load case \"" : "Combination \"") +
           results.name + "\"";
}

void refuseResults(CaseResults &results, const std::string &why)
{
    results.outcome = AnalysisOutcome::refused;
    results.messages.push_back(
        {heading(results) + "\n" + why + "\nAnalysis aborted", MessageIcon::Critical});
}

// What the run keeps of the analysed structure for the further cases.
struct Structure {
    const TrussModel &model;
    FactoredAnalysis factored;
    std::vector<std::int16_t> restrained;  // 0..dofCount
    int dofCount = 0;
    // Read once for all cases: whether each analysed member carries force
    // (E and A above 0), by its place in factored.members; whether each
    // joint is supported; and the largest force of each member whose force,
    // stress and stretch a 32-bit value holds.
    std::vector<char> carries;
    std::vector<char> supported;     // 0..nodeCount
    std::vector<double> forceLimit;  // 0..memberCount, kN
};

void prepare(Structure &structure, const MemberFactors &factors)
{
    const TrussModel &model = structure.model;
    for (const AnalysedMember &member : structure.factored.members)
        structure.carries.push_back(model.members(member.m, MEMBER_E) > 0.0f &&
                                    model.members(member.m, MEMBER_A) > 0.0f);
    structure.supported.assign(static_cast<std::size_t>(std::max(lastNodeRow(model), 0)) + 1, 0);
    for (int n = 1; n <= lastNodeRow(model); ++n)
        structure.supported[static_cast<std::size_t>(n)] = model.nodes(n, NODE_SUPPORT) != 0.0f;
    structure.forceLimit.assign(factors.stressPerForce.size(), FLT_MAX);
    for (std::size_t m = 0; m < structure.forceLimit.size(); ++m)
        structure.forceLimit[m] =
            FLT_MAX / std::max({1.0, factors.stressPerForce[m], factors.stretchPerForce[m]});
}

// Loads and initial forces of one case, by degree of freedom and member.
struct CaseLoads {
    std::vector<double> load;     // kN, joint loads and the initial forces' pairs
    std::vector<double> initial;  // kN by member
    double loadX = 0.0, loadY = 0.0, magnitude = 0.0;  // of the joint loads alone
};

// Adds the pairs of loads along their members that the initial forces make,
// as buildLoadVector does for the model's own.
void addInitialForcePairs(const TrussModel &model, CaseLoads &loads)
{
    for (int m = 1; m <= lastMemberRow(model); ++m) {
        const double p = loads.initial[static_cast<std::size_t>(m)];
        if (p == 0.0)
            continue;
        const int i = memberNodeI(model, m), j = memberNodeJ(model, m);
        if (!isAnalysedNode(model, i) || !isAnalysedNode(model, j))
            continue;
        double c = 0.0, s = 0.0, lengthMm = 0.0;
        if (!(memberLength(model, m) > 0.0f) || !exactGeometry(model, i, j, c, s, lengthMm))
            continue;
        const double px = c * p, py = s * p;
        auto &f = loads.load;
        f[static_cast<std::size_t>(2 * j - 1)] -= px;
        f[static_cast<std::size_t>(2 * j)] -= py;
        f[static_cast<std::size_t>(2 * i - 1)] += px;
        f[static_cast<std::size_t>(2 * i)] += py;
    }
}

// Load case 1 from the model's tables.
CaseLoads tableLoads(AnalysisContext &context, int dofCount)
{
    const TrussModel &model = context.model;
    CaseLoads loads;
    loads.load.assign(static_cast<std::size_t>(dofCount) + 1, 0.0);
    loads.initial.assign(memberSlots(model), 0.0);
    for (int m = 1; m <= lastMemberRow(model); ++m)
        loads.initial[static_cast<std::size_t>(m)] = model.members(m, MEMBER_PS);
    AnalysisContext quiet{context.model, {}};
    buildLoadVector(quiet, loads.load);
    for (int n = 1; n <= lastNodeRow(model); ++n) {
        const double fx = model.nodes(n, NODE_FX), fy = model.nodes(n, NODE_FY);
        loads.loadX += fx;
        loads.loadY += fy;
        loads.magnitude += std::fabs(fx) + std::fabs(fy);
    }
    return loads;
}

// A further load case's loads; false, with the reason, for one that names a
// joint or member the model does not have or holds a value that is not a
// number.
bool caseLoads(const TrussModel &model, const LoadCase &loadCase, int dofCount, CaseLoads &loads,
               std::string &why)
{
    zeros(loads.load, static_cast<std::size_t>(dofCount) + 1);
    for (const JointLoad &l : loadCase.loads) {
        if (!isAnalysedNode(model, l.joint)) {
            why = "A load names joint " + std::to_string(l.joint) + ", which does not exist";
            return false;
        }
        if (!std::isfinite(l.fx) || !std::isfinite(l.fy)) {
            why = "The load in " + std::string(std::isfinite(l.fx) ? "y" : "x") + " of joint " +
                  std::to_string(l.joint) + " is not a finite number";
            return false;
        }
        loads.load[static_cast<std::size_t>(2 * l.joint - 1)] += l.fx;
        loads.load[static_cast<std::size_t>(2 * l.joint)] += l.fy;
        loads.loadX += l.fx;
        loads.loadY += l.fy;
        loads.magnitude += std::fabs(l.fx) + std::fabs(l.fy);
    }
    // Most cases have no initial forces: they keep no vector for them.
    if (loadCase.initialForces.empty())
        return true;
    loads.initial.assign(memberSlots(model), 0.0);
    for (const InitialForce &f : loadCase.initialForces) {
        const std::string member = "member " + std::to_string(f.member);
        if (!hasMemberRow(model, f.member)) {
            why = "An initial force names " + member + ", which does not exist";
            return false;
        }
        if (!std::isfinite(f.force)) {
            why = "The initial force of " + member + " is not a finite number";
            return false;
        }
        loads.initial[static_cast<std::size_t>(f.member)] += f.force;
    }
    addInitialForcePairs(model, loads);
    return true;
}

// The first result that a 32-bit value cannot hold, named; empty when all fit.
std::string tooLarge(const CaseResults &results)
{
    const auto fits = [](double value) { return std::fabs(value) <= FLT_MAX; };
    bool all = true;
    for (std::size_t d = 1; d < results.disp.size(); ++d)
        all = all && fits(results.disp[d]) && fits(results.reactions[d]);
    const MemberFactors *factors = results.members.get();
    for (std::size_t m = 1; m < results.force.size(); ++m)
        all = all && fits(results.force[m]) &&
              (!factors || (fits(results.force[m] * factors->stressPerForce[m]) &&
                            fits(results.force[m] * factors->stretchPerForce[m])));
    if (all)
        return {};
    for (std::size_t d = 1; d < results.disp.size(); ++d) {
        const char *what = !fits(results.disp[d])        ? "displacement"
                           : !fits(results.reactions[d]) ? "reaction"
                                                         : nullptr;
        if (what)
            return "The " + std::string(what) + " in " + (d % 2 == 1 ? "x" : "y") + " of joint " +
                   std::to_string((d + 1) / 2) + " is too large to be held";
    }
    for (std::size_t m = 1; m < results.force.size(); ++m) {
        const int member = static_cast<int>(m);
        const char *what = !fits(results.force[m])          ? "force"
                           : !fits(results.stress(member))  ? "stress"
                           : !fits(results.stretch(member)) ? "stretch"
                                                            : nullptr;
        if (what)
            return "The " + std::string(what) + " of member " + std::to_string(m) +
                   " is too large to be held";
    }
    return {};
}

void sumEquilibrium(CaseResults &results, const std::vector<std::int16_t> &restrained, double loadX,
                    double loadY, double magnitude)
{
    EquilibriumCheck &check = results.equilibrium;
    check = {};
    check.loadX = loadX;
    check.loadY = loadY;
    check.loads = magnitude;
    for (std::size_t d = 1; d < restrained.size() && d < results.reactions.size(); ++d)
        if (restrained[d] == 1)
            (d % 2 == 1 ? check.reactionX : check.reactionY) += results.reactions[d];
}

// The sums of loads and reactions, with the warning or the refusal the
// analysis gives for a miss.
void checkEquilibrium(CaseResults &results, const std::vector<std::int16_t> &restrained,
                      double loadX, double loadY, double magnitude)
{
    sumEquilibrium(results, restrained, loadX, loadY, magnitude);
    EquilibriumCheck &check = results.equilibrium;
    const double miss = check.miss();
    if (miss > equilibriumRefusal(magnitude)) {
        refuseResults(results, "The results miss equilibrium by " + kiloNewtons(miss) +
                                   " kN, of the order of the loads of " + kiloNewtons(magnitude) +
                                   " kN\nThe structure is too close to a mechanism, or its "
                                   "initial forces too large, for results");
        return;
    }
    if (miss > equilibriumTolerance(magnitude)) {
        check.warned = true;
        results.messages.push_back(
            {heading(results) + "\nWarning: the results miss equilibrium by " + kiloNewtons(miss) +
                 " kN\nThe reactions do not balance the loads of " + kiloNewtons(magnitude) +
                 " kN; the structure may be too close to a mechanism, or its initial forces "
                 "too large, for these results",
             MessageIcon::Warning});
    }
}

// A case's right-hand side by position, and its reactions seeded with
// minus the loads in held directions.
void startCase(const Structure &structure, const CaseLoads &loads, CaseResults &results,
               double *rhs)
{
    const RestrainedSystem &system = structure.factored.system;
    const auto size = static_cast<std::size_t>(structure.dofCount) + 1;
    zeros(results.reactions, size);
    for (std::size_t d = 1; d < size; ++d)
        if (structure.restrained[d] == 1)
            results.reactions[d] = -loads.load[d];
    for (int p = 0; p < system.size(); ++p)
        rhs[p] = loads.load[static_cast<std::size_t>(system.dofAt[static_cast<std::size_t>(p)])];
}

// The displacements from the solved right-hand side, and the member forces
// and reactions worked out from them as the analysis works them out.
void finishCase(const Structure &structure, CaseLoads &loads, CaseResults &results,
                const double *solution)
{
    const TrussModel &model = structure.model;
    const RestrainedSystem &system = structure.factored.system;
    const auto size = static_cast<std::size_t>(structure.dofCount) + 1;
    zeros(results.disp, size);
    for (int p = 0; p < system.size(); ++p)
        results.disp[static_cast<std::size_t>(system.dofAt[static_cast<std::size_t>(p)])] =
            solution[p];
    results.load = std::move(loads.load);

    const std::vector<double> &disp = results.disp;
    std::vector<double> &reactions = results.reactions;
    zeros(results.force, memberSlots(model));
    const std::vector<AnalysedMember> &members = structure.factored.members;
    bool fits = true;
    for (std::size_t k = 0; k < members.size(); ++k) {
        const AnalysedMember &member = members[k];
        const auto m = static_cast<std::size_t>(member.m);
        const double p = loads.initial.empty() ? 0.0 : loads.initial[m];
        const double c = member.c, s = member.s;
        const auto i = static_cast<std::size_t>(member.i), j = static_cast<std::size_t>(member.j);
        double force = 0.0;
        if (structure.carries[k]) {
            const double dx = disp[2 * j - 1] - disp[2 * i - 1];  // mm
            const double dy = disp[2 * j] - disp[2 * i];
            force = (c * dx + s * dy) * member.stiffness + p;
        }
        results.force[m] = force;
        fits = fits && std::fabs(force) <= structure.forceLimit[m];
        // The member pulls joint i along its direction and joint j the other
        // way; a support's reaction balances what its joint receives.
        const double t = force - p;
        if (structure.supported[i]) {
            reactions[2 * i - 1] += t * -1.0 * c;
            reactions[2 * i] += t * -1.0 * s;
        }
        if (structure.supported[j]) {
            reactions[2 * j - 1] += t * 1.0 * c;
            reactions[2 * j] += t * 1.0 * s;
        }
    }
    for (std::size_t d = 1; d < size && fits; ++d)
        fits = std::fabs(disp[d]) <= FLT_MAX && std::fabs(reactions[d]) <= FLT_MAX;
    if (!fits) {
        if (const std::string overflow = tooLarge(results); !overflow.empty()) {
            refuseResults(results, overflow);
            return;
        }
    }
    checkEquilibrium(results, structure.restrained, loads.loadX, loads.loadY, loads.magnitude);
}

// Load case 1 alone, solved as the analysis solved it, to the same bits.
void solveCase(const Structure &structure, CaseLoads &loads, CaseResults &results)
{
    std::vector<double> x(static_cast<std::size_t>(structure.factored.system.size()));
    startCase(structure, loads, results, x.data());
    structure.factored.solver.solveFactored(structure.factored.system, x);
    finishCase(structure, loads, results, x.data());
}

// Further cases, as many at a time as keep their right-hand sides small, in
// one pass over the factor each.
struct CaseBatch {
    static constexpr std::size_t size = 32;
    std::vector<CaseResults *> results;
    std::vector<CaseLoads> loads;
};

void solveBatch(const Structure &structure, CaseBatch &batch, std::vector<double> &block)
{
    const auto n = static_cast<std::size_t>(structure.factored.system.size());
    const std::size_t count = batch.results.size();
    if (count == 0)
        return;
    reservePopulated(block, n * CaseBatch::size);
    block.assign(n * count, 0.0);
    for (std::size_t k = 0; k < count; ++k)
        startCase(structure, batch.loads[k], *batch.results[k], block.data() + k * n);
    structure.factored.solver.solveFactored(structure.factored.system, block,
                                            static_cast<int>(count));
    for (std::size_t k = 0; k < count; ++k)
        finishCase(structure, batch.loads[k], *batch.results[k], block.data() + k * n);
    batch.results.clear();
    batch.loads.clear();
}

// The sum of the factored cases' results; refused when a case it takes does
// not exist or has no results.
void combine(const std::vector<CaseResults> &cases, const Combination &combination,
             const std::vector<std::int16_t> &restrained, std::size_t memberCount,
             CaseResults &results)
{
    double loadX = 0.0, loadY = 0.0, magnitude = 0.0;
    bool first = true;
    for (const CombinationFactor &f : combination.factors) {
        if (f.loadCase < 1 || static_cast<std::size_t>(f.loadCase) > cases.size()) {
            refuseResults(results, "It takes load case " + std::to_string(f.loadCase) +
                                       ", which does not exist");
            return;
        }
        if (!std::isfinite(f.factor)) {
            refuseResults(results, "The factor of load case " + std::to_string(f.loadCase) +
                                       " is not a finite number");
            return;
        }
        const CaseResults &c = cases[static_cast<std::size_t>(f.loadCase - 1)];
        results.members = c.members;
        if (!c.solved()) {
            refuseResults(results, "Load case \"" + c.name + "\" has no results");
            return;
        }
        const double k = f.factor;
        const auto add = [&](std::vector<double> &into, const std::vector<double> &from) {
            if (first) {
                reservePopulated(into, from.size());
                into.resize(from.size());
                for (std::size_t e = 0; e < from.size(); ++e)
                    into[e] = k * from[e];
                return;
            }
            for (std::size_t e = 0; e < from.size(); ++e)
                into[e] += k * from[e];
        };
        add(results.load, c.load);
        add(results.disp, c.disp);
        add(results.reactions, c.reactions);
        add(results.force, c.force);
        first = false;
        loadX += k * c.equilibrium.loadX;
        loadY += k * c.equilibrium.loadY;
        magnitude += std::fabs(k) * c.equilibrium.loads;
    }
    if (first) {
        // No factor: every result 0.
        for (std::vector<double> *dofs : {&results.load, &results.disp, &results.reactions})
            dofs->assign(restrained.size(), 0.0);
        results.force.assign(memberCount + 1, 0.0);
        results.members = cases.front().members;
    }
    if (const std::string overflow = tooLarge(results); !overflow.empty()) {
        refuseResults(results, overflow);
        return;
    }
    checkEquilibrium(results, restrained, loadX, loadY, magnitude);
}

void envelopeOf(const std::vector<CaseResults> &list, const MemberFactors &factors,
                Envelope &envelope)
{
    const auto fold = [&](std::vector<EnvelopeValue> &into, const std::vector<double> &from,
                          int index) {
        if (into.size() < from.size())
            into.resize(from.size());
        for (std::size_t e = 0; e < from.size(); ++e) {
            EnvelopeValue &v = into[e];
            if (v.maxBy < 0 || from[e] > v.max) {
                v.max = from[e];
                v.maxBy = index;
            }
            if (v.minBy < 0 || from[e] < v.min) {
                v.min = from[e];
                v.minBy = index;
            }
        }
    };
    for (std::size_t k = 0; k < list.size(); ++k) {
        const CaseResults &r = list[k];
        if (!r.solved())
            continue;
        const int index = static_cast<int>(k);
        fold(envelope.force, r.force, index);
        fold(envelope.disp, r.disp, index);
        fold(envelope.reactions, r.reactions, index);
    }
    // A stress is the force times a factor of 0 or more: its extremes are
    // the force's, governed by the same results.
    envelope.stress = envelope.force;
    for (std::size_t m = 0; m < envelope.stress.size() && m < factors.stressPerForce.size(); ++m) {
        envelope.stress[m].max *= factors.stressPerForce[m];
        envelope.stress[m].min *= factors.stressPerForce[m];
    }
}

// A case's results from an analysis with its support details and actions.
void fromExtraResults(const TrussModel &model, const AnalysisArrays &arrays,
                      const ExtraResults &extra, CaseResults &results)
{
    results.disp = extra.disp;
    results.reactions = extra.reactions;
    results.force = extra.force;
    results.force.resize(memberSlots(model), 0.0);
    results.load.assign(arrays.loadVector.begin(), arrays.loadVector.end());
    results.members = memberFactors(model);
}

// Each case by analyseTrussWith, on a model whose tables hold its loads;
// load case 1 on the context's own model, last, so that it is what the
// model shows afterwards.
void runCaseByCase(AnalysisContext &context, AnalysisArrays &arrays, const ProjectData &project,
                   CaseRun &run)
{
    TrussModel &model = context.model;
    const auto actionsOf = [&](std::size_t c) {
        return c < project.caseActions.size() ? project.caseActions[c] : ExtraActions{};
    };
    const auto named = [&](std::size_t c) {
        return c < project.loadCases.size() ? project.loadCases[c].name
                                            : std::string(firstLoadCaseName);
    };
    const std::size_t caseCount = std::max<std::size_t>(project.loadCases.size(), 1);
    run.cases.resize(caseCount);
    const std::size_t first = context.messages.size();
    ExtraResults extra;
    const AnalysisOutcome outcome =
        analyseTrussWith(context, arrays, project.supports, actionsOf(0), named(0), &extra);
    run.report.outcome = outcome;
    run.report.messages.assign(context.messages.begin() + static_cast<std::ptrdiff_t>(first),
                               context.messages.end());
    context.messages.resize(first);
    run.messages = run.report.messages;
    const bool structural =
        outcome == AnalysisOutcome::unstable || outcome == AnalysisOutcome::tooLarge;
    if (structural)
        return;
    run.analysed = true;
    run.dofCount = 2 * model.nodeCount;
    const AnalysisArrays shown = arrays;
    const TrussModel shownModel = model;
    for (std::size_t c = 0; c < caseCount; ++c) {
        CaseResults &results = run.cases[c];
        results.number = static_cast<int>(c) + 1;
        results.name = named(c);
        if (c == 0) {
            results.outcome = outcome;
            if (outcome == AnalysisOutcome::solved) {
                fromExtraResults(model, arrays, extra, results);
                const CaseLoads loads = tableLoads(context, run.dofCount);
                sumEquilibrium(results, arrays.restrained, loads.loadX, loads.loadY,
                               loads.magnitude);
            }
            continue;
        }
        TrussModel copy = shownModel;
        CaseLoads loads;
        std::string why;
        if (!caseLoads(copy, project.loadCases[c], run.dofCount, loads, why)) {
            refuseResults(results, why);
            continue;
        }
        for (int n = 1; n <= lastNodeRow(copy); ++n) {
            copy.nodes(n, NODE_FX) = 0.0f;
            copy.nodes(n, NODE_FY) = 0.0f;
        }
        for (const JointLoad &l : project.loadCases[c].loads) {
            copy.nodes(l.joint, NODE_FX) += static_cast<float>(l.fx);
            copy.nodes(l.joint, NODE_FY) += static_cast<float>(l.fy);
        }
        for (int m = 1; m <= lastMemberRow(copy); ++m)
            copy.members(m, MEMBER_PS) =
                loads.initial.empty()
                    ? 0.0f
                    : static_cast<float>(loads.initial[static_cast<std::size_t>(m)]);
        AnalysisContext caseContext{copy, {}};
        AnalysisArrays caseArrays;
        results.outcome = analyseTrussWith(caseContext, caseArrays, project.supports, actionsOf(c),
                                           results.name, &extra);
        // Only what this case alone has to tell: the members' messages came
        // with case 1.
        for (const AnalysisMessage &message : caseContext.messages) {
            const bool told =
                std::any_of(run.report.messages.begin(), run.report.messages.end(),
                            [&](const AnalysisMessage &m) { return m.text == message.text; });
            if (!told)
                results.messages.push_back(
                    {heading(results) + "\n" + message.text, message.icon, message.member});
        }
        if (results.solved()) {
            fromExtraResults(copy, caseArrays, extra, results);
            sumEquilibrium(results, caseArrays.restrained, loads.loadX, loads.loadY,
                           loads.magnitude);
        }
    }
    arrays = shown;
    model = shownModel;
}

}  // namespace

CaseRun runLoadCases(AnalysisContext &context, AnalysisArrays &arrays, const ProjectData &project)
{
    CaseRun run;
    TrussModel &model = context.model;
    const std::size_t first = context.messages.size();
    const std::size_t caseCount = std::max<std::size_t>(project.loadCases.size(), 1);
    const bool several = caseCount > 1 || !project.combinations.empty();
    const auto caseName = [&](std::size_t c) {
        return c < project.loadCases.size() ? project.loadCases[c].name
                                            : std::string(firstLoadCaseName);
    };
    const bool extras = !project.supports.empty() ||
                        std::any_of(project.caseActions.begin(), project.caseActions.end(),
                                    [](const ExtraActions &a) { return !a.empty(); });

    AnalysisWorkspace ownWorkspace;
    AnalysisWorkspace &workspace = context.workspace ? *context.workspace : ownWorkspace;
    if (extras) {
        runCaseByCase(context, arrays, project, run);
    } else {
        AnalysisContext inner{model, context.statusChanged, &workspace};
        run.report = analyseModel(inner, arrays);
        run.messages = run.report.messages;
    }

    // The structure, analysed without loads when case 1's own were refused:
    // the other cases may still have results.
    TrussModel unloaded;
    AnalysisWorkspace unloadedWorkspace;
    AnalysisWorkspace *factorIn = &workspace;
    bool caseOneRefused = false;
    if (!extras && run.report.outcome == AnalysisOutcome::refused && several) {
        unloaded = model;
        for (int n = 1; n <= lastNodeRow(unloaded); ++n)
            unloaded.nodes(n, NODE_FX) = unloaded.nodes(n, NODE_FY) = 0.0f;
        for (int m = 1; m <= lastMemberRow(unloaded); ++m)
            unloaded.members(m, MEMBER_PS) = 0.0f;
        AnalysisContext quiet{unloaded, {}, &unloadedWorkspace};
        AnalysisArrays scratch;
        caseOneRefused = analyseModel(quiet, scratch).solved();
        factorIn = &unloadedWorkspace;
    }
    if (!extras) {
        run.analysed = run.report.solved() || caseOneRefused;
        run.dofCount = 2 * model.nodeCount;
    }
    if (!run.analysed) {
        run.outcome = run.report.outcome;
        context.messages.resize(first);
        context.messages.insert(context.messages.end(), run.messages.begin(), run.messages.end());
        return run;
    }

    if (!extras) {
        Structure structure{caseOneRefused ? unloaded : model,
                            factoredAnalysis(*factorIn),
                            restrainedDofs(model, run.dofCount),
                            run.dofCount,
                            {},
                            {},
                            {}};
        const std::shared_ptr<const MemberFactors> factors = memberFactors(model);
        prepare(structure, *factors);
        run.cases.resize(caseCount);
        CaseBatch batch;
        std::vector<double> block;
        for (std::size_t c = 0; c < caseCount; ++c) {
            CaseResults &results = run.cases[c];
            results.number = static_cast<int>(c) + 1;
            results.name = caseName(c);
            results.members = factors;
            if (c == 0) {
                if (caseOneRefused) {
                    results.outcome = AnalysisOutcome::refused;
                    continue;
                }
                CaseLoads loads = tableLoads(context, run.dofCount);
                solveCase(structure, loads, results);
                // Case 1's messages are the analysis's own, already told.
                results.messages.clear();
                results.outcome = run.report.outcome;
                continue;
            }
            CaseLoads loads;
            std::string why;
            if (!caseLoads(model, project.loadCases[c], run.dofCount, loads, why)) {
                refuseResults(results, why);
                continue;
            }
            batch.results.push_back(&results);
            batch.loads.push_back(std::move(loads));
            if (batch.results.size() == CaseBatch::size)
                solveBatch(structure, batch, block);
        }
        solveBatch(structure, batch, block);
    }

    // Case 1's own warnings and refusal, named after it when the run has
    // more than one result.
    if (several) {
        CaseResults &one = run.cases.front();
        for (AnalysisMessage &message : run.messages) {
            const bool own = std::find(run.report.warnings.begin(), run.report.warnings.end(),
                                       message.text) != run.report.warnings.end() ||
                             (caseOneRefused && message.text == run.report.refusal);
            if (own) {
                message.text = heading(one) + "\n" + message.text;
                one.messages.push_back(message);
            }
        }
    }
    for (const CaseResults &c : run.cases)
        if (c.number > 1)
            run.messages.insert(run.messages.end(), c.messages.begin(), c.messages.end());

    const std::vector<std::int16_t> restrained = restrainedDofs(model, run.dofCount);
    run.combinations.resize(project.combinations.size());
    for (std::size_t k = 0; k < project.combinations.size(); ++k) {
        CaseResults &results = run.combinations[k];
        results.kind = ResultKind::combination;
        results.number = static_cast<int>(k) + 1;
        results.name = project.combinations[k].name;
        combine(run.cases, project.combinations[k], restrained, memberSlots(model) - 1, results);
        run.messages.insert(run.messages.end(), results.messages.begin(), results.messages.end());
    }
    run.envelope.over = run.combinations.empty() ? ResultKind::loadCase : ResultKind::combination;
    if (!run.cases.empty() && run.cases.front().members)
        envelopeOf(run.enveloped(), *run.cases.front().members, run.envelope);

    run.outcome = AnalysisOutcome::solved;
    for (const std::vector<CaseResults> *list : {&run.cases, &run.combinations})
        for (const CaseResults &r : *list)
            if (!r.solved() && run.outcome == AnalysisOutcome::solved)
                run.outcome = r.outcome;
    context.messages.resize(first);
    context.messages.insert(context.messages.end(), run.messages.begin(), run.messages.end());
    return run;
}

bool showResults(const CaseResults &results, TrussModel &model, AnalysisArrays &arrays)
{
    const auto dofs = static_cast<std::size_t>(model.nodeCount > 0 ? 2 * model.nodeCount : 0);
    if (!results.solved() || results.disp.size() != dofs + 1 ||
        results.force.size() != memberSlots(model) || arrays.restrained.size() != dofs + 1)
        return false;
    arrays.dofCount = static_cast<std::int16_t>(dofs);
    arrays.jointDisp.assign(dofs + 1, 0.0f);
    arrays.reactions.assign(dofs + 1, 0.0f);
    arrays.loadVector.assign(dofs + 1, 0.0f);
    for (std::size_t d = 0; d <= dofs; ++d) {
        arrays.jointDisp[d] = static_cast<float>(results.disp[d]);
        arrays.reactions[d] = static_cast<float>(results.reactions[d]);
        arrays.loadVector[d] =
            arrays.restrained[d] == 1 ? 0.0f : static_cast<float>(results.load[d]);
    }
    for (std::size_t m = 1; m < results.force.size(); ++m)
        model.members(static_cast<int>(m), MEMBER_FORCE) = static_cast<float>(results.force[m]);
    return true;
}

std::string combinationFormula(const Combination &combination,
                               const std::vector<LoadCase> &loadCases)
{
    std::string text;
    for (const CombinationFactor &f : combination.factors) {
        const bool known =
            f.loadCase >= 1 && static_cast<std::size_t>(f.loadCase) <= loadCases.size();
        const std::string name = known ? loadCases[static_cast<std::size_t>(f.loadCase - 1)].name
                                       : "load case " + std::to_string(f.loadCase);
        if (!text.empty())
            text += f.factor < 0.0 ? " - " : " + ";
        else if (f.factor < 0.0)
            text += "-";
        text += factorText(std::fabs(f.factor)) + " x " + name;
    }
    return text;
}

}  // namespace kelvane
