// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/loadcases.h"

#include <algorithm>
#include <map>

#include "model/numbertext.h"

namespace kelvane {

namespace {

std::size_t at(int number)
{
    return static_cast<std::size_t>(number - 1);
}

bool validCase(const ProjectData &project, int number)
{
    return number >= 1 && static_cast<std::size_t>(number) <= project.loadCases.size();
}

template <typename List> bool nameTaken(const List &list, const std::string &name, int number)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<int>(i) + 1 != number && list[i].name == name)
            return true;
    return false;
}

}  // namespace

std::string freeLoadCaseName(const ProjectData &project)
{
    for (std::size_t n = project.loadCases.size() + 1;; ++n) {
        std::string name = "Case " + std::to_string(n);
        if (loadCaseNameFree(project, name))
            return name;
    }
}

bool loadCaseNameFree(const ProjectData &project, const std::string &name, int number)
{
    return !name.empty() && !nameTaken(project.loadCases, name, number);
}

int addLoadCase(ProjectData &project, const std::string &name, LoadCaseKind kind)
{
    LoadCase added;
    added.name = name;
    added.kind = kind;
    project.loadCases.push_back(std::move(added));
    return static_cast<int>(project.loadCases.size());
}

int duplicateLoadCase(ProjectData &project, const TrussModel &tables, const LoadCase &parked,
                      int shown, int number)
{
    if (!validCase(project, number))
        return 0;
    LoadCase copy = project.loadCases[at(number)];
    if (number == shown) {
        copy.loads.clear();
        copy.initialForces.clear();
        takeTableLoads(tables, copy);
    } else if (number == 1) {
        copy.loads = parked.loads;
        copy.initialForces = parked.initialForces;
    }
    for (JointLoad &load : copy.loads)
        load.unknown = {};
    for (InitialForce &force : copy.initialForces)
        force.unknown = {};
    copy.unknown = {};
    std::string stem = copy.name + " (copy)";
    copy.name = stem;
    for (int n = 2; !loadCaseNameFree(project, copy.name); ++n)
        copy.name = stem.substr(0, stem.size() - 1) + " " + std::to_string(n) + ")";
    project.loadCases.push_back(std::move(copy));
    const int added = static_cast<int>(project.loadCases.size());
    if (project.caseActions.size() >= static_cast<std::size_t>(number)) {
        project.caseActions.resize(at(added) + 1);
        project.caseActions[at(added)] = project.caseActions[at(number)];
    }
    return added;
}

bool deleteLoadCase(ProjectData &project, int number)
{
    if (number < 2 || !validCase(project, number))
        return false;
    project.loadCases.erase(project.loadCases.begin() + static_cast<long>(at(number)));
    if (project.caseActions.size() > at(number))
        project.caseActions.erase(project.caseActions.begin() + static_cast<long>(at(number)));
    for (Combination &combination : project.combinations) {
        auto &factors = combination.factors;
        factors.erase(
            std::remove_if(factors.begin(), factors.end(),
                           [&](const CombinationFactor &f) { return f.loadCase == number; }),
            factors.end());
        for (CombinationFactor &f : factors)
            if (f.loadCase > number)
                --f.loadCase;
    }
    return true;
}

std::string freeCombinationName(const ProjectData &project, const std::string &stem)
{
    if (combinationNameFree(project, stem) && stem != "Combination")
        return stem;
    for (std::size_t n = stem == "Combination" ? project.combinations.size() + 1 : 2;; ++n) {
        std::string name = stem + " " + std::to_string(n);
        if (combinationNameFree(project, name))
            return name;
    }
}

bool combinationNameFree(const ProjectData &project, const std::string &name, int number)
{
    return !name.empty() && !nameTaken(project.combinations, name, number);
}

double combinationFactor(const Combination &combination, int loadCase)
{
    double sum = 0.0;
    for (const CombinationFactor &f : combination.factors)
        if (f.loadCase == loadCase)
            sum += f.factor;
    return sum;
}

void setCombinationFactor(Combination &combination, int loadCase, double factor)
{
    auto &factors = combination.factors;
    auto found = std::find_if(factors.begin(), factors.end(),
                              [&](const CombinationFactor &f) { return f.loadCase == loadCase; });
    if (factor == 0.0) {
        if (found != factors.end())
            factors.erase(found);
        return;
    }
    if (found != factors.end()) {
        found->factor = factor;
        return;
    }
    CombinationFactor entry;
    entry.loadCase = loadCase;
    entry.factor = factor;
    auto before = std::find_if(factors.begin(), factors.end(),
                               [&](const CombinationFactor &f) { return f.loadCase > loadCase; });
    factors.insert(before, entry);
}

namespace {

// The number a row has after the deletion of `rows` (sorted), 0 when it went.
int numberAfter(int number, const std::vector<int> &rows)
{
    int below = 0;
    for (const int r : rows) {
        if (r == number)
            return 0;
        if (r < number)
            ++below;
    }
    return number - below;
}

template <typename Entry, typename Number>
void renumber(std::vector<Entry> &entries, const std::vector<int> &rows, Number number)
{
    std::erase_if(entries, [&](Entry &entry) {
        const int now = numberAfter(number(entry), rows);
        number(entry) = now;
        return now == 0;
    });
}

}  // namespace

void dropRows(LoadCase &loadCase, bool joints, const std::vector<int> &rows)
{
    if (joints)
        renumber(loadCase.loads, rows, [](JointLoad &l) -> int & { return l.joint; });
    else
        renumber(loadCase.initialForces, rows, [](InitialForce &f) -> int & { return f.member; });
}

void dropProjectRows(ProjectData &project, bool joints, const std::vector<int> &rows)
{
    if (joints) {
        renumber(project.supports.joints, rows, [](JointSupport &s) -> int & { return s.joint; });
        for (ExtraActions &actions : project.caseActions)
            renumber(actions.settlements, rows, [](Settlement &s) -> int & { return s.joint; });
        return;
    }
    renumber(project.supports.expansion, rows,
             [](MemberExpansion &e) -> int & { return e.member; });
    for (ExtraActions &actions : project.caseActions) {
        renumber(actions.temperatures, rows,
                 [](TemperatureChange &t) -> int & { return t.member; });
        renumber(actions.memberLoads, rows, [](MemberLoad &l) -> int & { return l.member; });
    }
    renumber(project.design.members, rows, [](SectionAssignment &a) -> int & { return a.member; });
}

void takeTableLoads(const TrussModel &tables, LoadCase &into)
{
    std::map<int, UnknownFields> jointUnknown;
    for (JointLoad &load : into.loads)
        if (!load.unknown.empty())
            jointUnknown[load.joint] = std::move(load.unknown);
    std::map<int, UnknownFields> memberUnknown;
    for (InitialForce &force : into.initialForces)
        if (!force.unknown.empty())
            memberUnknown[force.member] = std::move(force.unknown);
    into.loads.clear();
    into.initialForces.clear();
    for (int r = 1; r <= tables.nodeCount; ++r) {
        const float fx = tables.nodes(r, NODE_FX);
        const float fy = tables.nodes(r, NODE_FY);
        auto unknown = jointUnknown.find(r);
        if (fx == 0.0f && fy == 0.0f && unknown == jointUnknown.end())
            continue;
        JointLoad load;
        load.joint = r;
        load.fx = fx;
        load.fy = fy;
        if (unknown != jointUnknown.end())
            load.unknown = std::move(unknown->second);
        into.loads.push_back(std::move(load));
    }
    for (int r = 1; r <= tables.memberCount; ++r) {
        const float ps = tables.members(r, MEMBER_PS);
        auto unknown = memberUnknown.find(r);
        if (ps == 0.0f && unknown == memberUnknown.end())
            continue;
        InitialForce force;
        force.member = r;
        force.force = ps;
        if (unknown != memberUnknown.end())
            force.unknown = std::move(unknown->second);
        into.initialForces.push_back(std::move(force));
    }
}

void putTableLoads(const LoadCase &from, TrussModel &tables)
{
    for (int r = 1; r <= tables.nodeCount; ++r) {
        tables.nodes(r, NODE_FX) = 0.0f;
        tables.nodes(r, NODE_FY) = 0.0f;
    }
    for (int r = 1; r <= tables.memberCount; ++r)
        tables.members(r, MEMBER_PS) = 0.0f;
    for (const JointLoad &load : from.loads)
        if (load.joint >= 1 && load.joint <= tables.nodeCount) {
            tables.nodes(load.joint, NODE_FX) += static_cast<float>(load.fx);
            tables.nodes(load.joint, NODE_FY) += static_cast<float>(load.fy);
        }
    for (const InitialForce &force : from.initialForces)
        if (force.member >= 1 && force.member <= tables.memberCount)
            tables.members(force.member, MEMBER_PS) += static_cast<float>(force.force);
}

void showLoadCase(TrussModel &tables, ProjectData &project, LoadCase &parked, int shown, int next)
{
    if (shown == next || !validCase(project, next))
        return;
    if (shown == 1)
        takeTableLoads(tables, parked);
    else if (validCase(project, shown))
        takeTableLoads(tables, project.loadCases[at(shown)]);
    putTableLoads(next == 1 ? parked : project.loadCases[at(next)], tables);
    if (next == 1)
        parked = {};
}

void loadsToGrids(const TrussModel &tables, Grid &joints, Grid &members)
{
    joints.beginBatch();
    for (int r = 1; r <= tables.nodeCount && r < joints.rows(); ++r) {
        joints.setText(r, NODE_FX, floatText(tables.nodes(r, NODE_FX)));
        joints.setText(r, NODE_FY, floatText(tables.nodes(r, NODE_FY)));
    }
    joints.endBatch();
    members.beginBatch();
    for (int r = 1; r <= tables.memberCount && r < members.rows(); ++r)
        members.setText(r, MEMBER_PS, floatText(tables.members(r, MEMBER_PS)));
    members.endBatch();
}

Project withFirstCaseInTables(const TrussModel &tables, const ProjectData &project,
                              const LoadCase &parked, int shown)
{
    Project whole = projectOf(tables, project);
    if (shown != 1 && validCase(project, shown)) {
        takeTableLoads(tables, whole.loadCases[at(shown)]);
        putTableLoads(parked, whole.model);
    }
    return whole;
}

std::vector<SelectorEntry> selectorEntries(const ProjectData &project)
{
    std::vector<SelectorEntry> entries;
    for (std::size_t c = 0; c < project.loadCases.size(); ++c)
        entries.push_back(
            {{ShownKind::LoadCase, static_cast<int>(c) + 1}, project.loadCases[c].name});
    for (std::size_t c = 0; c < project.combinations.size(); ++c)
        entries.push_back(
            {{ShownKind::Combination, static_cast<int>(c) + 1}, project.combinations[c].name});
    if (!project.combinations.empty())
        entries.push_back({{ShownKind::Envelope, 0}, "Envelope"});
    return entries;
}

bool selectionExists(const ProjectData &project, const CaseSelection &selection)
{
    switch (selection.kind) {
    case ShownKind::LoadCase:
        return validCase(project, selection.number);
    case ShownKind::Combination:
        return selection.number >= 1 &&
               static_cast<std::size_t>(selection.number) <= project.combinations.size();
    case ShownKind::Envelope:
        break;
    }
    return !project.combinations.empty();
}

// --- generated combinations ---

namespace {

bool isVariable(LoadCaseKind kind)
{
    return kind != LoadCaseKind::Permanent && kind != LoadCaseKind::Accidental;
}

// EN 1990 Table A1.1, buildings: imposed (category A/B) 0.7, snow (sites
// up to 1000 m) 0.5, wind 0.6.
double psi0(LoadCaseKind kind)
{
    switch (kind) {
    case LoadCaseKind::Imposed:
        return 0.7;
    case LoadCaseKind::Snow:
        return 0.5;
    case LoadCaseKind::Wind:
        return 0.6;
    default:
        return 1.0;
    }
}

// Factors of ASCE 7 by the letter of the action: D, L (imposed and other),
// S (snow), W (wind).
char asceLetter(LoadCaseKind kind)
{
    switch (kind) {
    case LoadCaseKind::Permanent:
        return 'D';
    case LoadCaseKind::Snow:
        return 'S';
    case LoadCaseKind::Wind:
        return 'W';
    case LoadCaseKind::Accidental:
        return 'A';
    default:
        return 'L';
    }
}

class Generator {
public:
    Generator(const ProjectData &project, CombinationKind kind) : m_project(project), m_kind(kind)
    {
    }

    // factorOf(case number, kind) gives each case's factor.
    template <typename Factor> void add(const std::string &name, Factor factorOf)
    {
        Combination combination;
        combination.kind = m_kind;
        for (std::size_t c = 0; c < m_project.loadCases.size(); ++c) {
            const int number = static_cast<int>(c) + 1;
            const double factor = factorOf(number, m_project.loadCases[c].kind);
            if (factor != 0.0)
                setCombinationFactor(combination, number, factor);
        }
        if (combination.factors.empty())
            return;
        for (const Combination &made : m_made)
            if (made.factors == combination.factors)
                return;
        ProjectData names = m_project;
        names.combinations.insert(names.combinations.end(), m_made.begin(), m_made.end());
        combination.name = freeCombinationName(names, name);
        m_made.push_back(std::move(combination));
    }
    std::vector<Combination> take() { return std::move(m_made); }

private:
    const ProjectData &m_project;
    CombinationKind m_kind;
    std::vector<Combination> m_made;
};

std::vector<int> variableCases(const ProjectData &project)
{
    std::vector<int> cases;
    for (std::size_t c = 0; c < project.loadCases.size(); ++c)
        if (isVariable(project.loadCases[c].kind))
            cases.push_back(static_cast<int>(c) + 1);
    return cases;
}

void en1990(const ProjectData &project, Generator &make, const std::string &stem, double gammaG,
            double gammaQ, bool allPsi0)
{
    const std::vector<int> variables = variableCases(project);
    if (variables.empty() || allPsi0) {
        make.add(stem, [&](int, LoadCaseKind kind) {
            if (kind == LoadCaseKind::Permanent)
                return gammaG;
            return isVariable(kind) ? gammaQ * psi0(kind) : 0.0;
        });
        return;
    }
    for (const int leading : variables) {
        const std::string name = stem + ", " + project.loadCases[at(leading)].name + " leading";
        make.add(name, [&](int number, LoadCaseKind kind) {
            if (kind == LoadCaseKind::Permanent)
                return gammaG;
            if (!isVariable(kind))
                return 0.0;
            return number == leading ? gammaQ : gammaQ * psi0(kind);
        });
        // Wind lifting a light roof: the permanent cases favourable and the
        // other variable actions left out.
        if (gammaG > 1.0 && gammaQ > 1.0 &&
            project.loadCases[at(leading)].kind == LoadCaseKind::Wind)
            make.add(name + ", permanent favourable", [&](int number, LoadCaseKind kind) {
                if (kind == LoadCaseKind::Permanent)
                    return 1.0;
                return number == leading ? gammaQ : 0.0;
            });
    }
}

void asce7(const ProjectData &project, Generator &make)
{
    std::string letters;  // of the actions the project has
    for (const LoadCase &loadCase : project.loadCases)
        letters += asceLetter(loadCase.kind);
    const auto has = [&](char letter) { return letters.find(letter) != std::string::npos; };
    using Factors = std::map<char, double>;
    auto add = [&](const std::string &name, const Factors &factors) {
        make.add("ASCE 7 LRFD " + name, [&](int, LoadCaseKind kind) {
            auto found = factors.find(asceLetter(kind));
            return found == factors.end() ? 0.0 : found->second;
        });
    };
    add("1: 1.4D", {{'D', 1.4}});
    add("2: 1.2D + 1.6L + 0.5S", {{'D', 1.2}, {'L', 1.6}, {'S', 0.5}});
    if (has('S')) {
        add("3: 1.2D + 1.6S + L", {{'D', 1.2}, {'S', 1.6}, {'L', 1.0}});
        if (has('W'))
            add("3: 1.2D + 1.6S + 0.5W", {{'D', 1.2}, {'S', 1.6}, {'W', 0.5}});
    }
    if (has('W')) {
        add("4: 1.2D + 1.0W + L + 0.5S", {{'D', 1.2}, {'W', 1.0}, {'L', 1.0}, {'S', 0.5}});
        add("6: 0.9D + 1.0W", {{'D', 0.9}, {'W', 1.0}});
    }
}

}  // namespace

std::vector<Combination> generatedCombinations(const ProjectData &project, CombinationRule rule)
{
    const CombinationKind kind = rule == CombinationRule::En1990Character
                                     ? CombinationKind::Serviceability
                                     : CombinationKind::Ultimate;
    Generator make(project, kind);
    switch (rule) {
    case CombinationRule::En1990Eq610:
        en1990(project, make, "EN 1990 6.10", 1.35, 1.5, false);
        break;
    case CombinationRule::En1990Eq610ab:
        en1990(project, make, "EN 1990 6.10a", 1.35, 1.5, true);
        en1990(project, make, "EN 1990 6.10b", 1.15, 1.5, false);
        break;
    case CombinationRule::En1990Character:
        en1990(project, make, "EN 1990 characteristic", 1.0, 1.0, false);
        break;
    case CombinationRule::Asce7Lrfd:
        asce7(project, make);
        break;
    }
    return make.take();
}

const char *combinationRuleName(CombinationRule rule)
{
    switch (rule) {
    case CombinationRule::En1990Eq610:
        return "EN 1990, equation 6.10";
    case CombinationRule::En1990Eq610ab:
        return "EN 1990, equations 6.10a and 6.10b";
    case CombinationRule::En1990Character:
        return "EN 1990, characteristic (serviceability)";
    case CombinationRule::Asce7Lrfd:
        break;
    }
    return "ASCE 7, LRFD basic combinations";
}

}  // namespace kelvane
