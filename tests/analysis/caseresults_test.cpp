// SPDX-License-Identifier: GPL-3.0-or-later
// The run of load cases and combinations: load case 1 exactly as the model's
// own analysis, further cases on its factor, combinations by superposition,
// the envelope with its governing combinations, and each message once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/caseresults.h"
#include "analysis/samples.h"
#include "analysis/supports.h"
#include "analysis/workspace.h"
#include "files/modelfile.h"
#include "testtrusses.h"

namespace kelvane::testing {
namespace {

// 4 m span, 2 m rise: pinned at 1, roller (y held) at 2; members 1-2, 2-3,
// 1-3; 10 kN down at the apex.
TrussModel triangle()
{
    return makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 2, 0, -10}}, {{1, 2}, {2, 3}, {1, 3}});
}

LoadCase loadCase(const std::string &name, std::vector<JointLoad> loads,
                  std::vector<InitialForce> initial = {})
{
    return {name, LoadCaseKind::Other, std::move(loads), std::move(initial), {}};
}

Combination combination(const std::string &name, const std::vector<std::pair<int, double>> &factors)
{
    Combination c{name, CombinationKind::Ultimate, {}, {}};
    for (const auto &[loadCase, factor] : factors)
        c.factors.push_back({loadCase, factor, {}});
    return c;
}

std::vector<std::string> texts(const std::vector<AnalysisMessage> &messages)
{
    std::vector<std::string> all;
    for (const AnalysisMessage &m : messages)
        all.push_back(m.text);
    return all;
}

// A one-case project runs exactly as the model's own analysis: the same
// messages, the same result columns and arrays (so the same model file),
// and its results object shows them back bit for bit.
struct OneCase {
    const char *name;
    TrussModel model;
};

void PrintTo(const OneCase &c, std::ostream *os)
{
    *os << c.name;
}

TrussModel fromExample(const std::string &name)
{
    TrussModel model;
    std::string error;
    EXPECT_TRUE(loadModelFile(examplePath(name), model, error)) << error;
    return model;
}

class OneCaseRun : public ::testing::TestWithParam<OneCase> {};

TEST_P(OneCaseRun, IsTheModelsOwnAnalysis)
{
    TrussModel alone = GetParam().model, run = GetParam().model;
    AnalysisContext aloneContext{alone, {}};
    AnalysisArrays aloneArrays;
    const AnalysisReport report = analyseModel(aloneContext, aloneArrays);

    AnalysisContext runContext{run, {}};
    AnalysisArrays runArrays;
    const CaseRun results = runLoadCases(runContext, runArrays, ProjectData{});
    EXPECT_EQ(results.outcome, report.outcome);
    EXPECT_EQ(texts(results.messages), texts(report.messages));
    EXPECT_EQ(texts(runContext.messages), texts(aloneContext.messages));
    EXPECT_EQ(modelFileBytes(run), modelFileBytes(alone));
    EXPECT_EQ(run.analysisDone, alone.analysisDone);
    EXPECT_EQ(runArrays.jointDisp, aloneArrays.jointDisp);
    EXPECT_EQ(runArrays.reactions, aloneArrays.reactions);
    EXPECT_EQ(runArrays.loadVector, aloneArrays.loadVector);
    if (!report.solved())
        return;
    ASSERT_EQ(results.cases.size(), 1u);
    EXPECT_TRUE(results.cases[0].messages.empty());
    TrussModel shown = run;
    AnalysisArrays shownArrays = runArrays;
    for (int m = 1; m <= shown.memberCount; ++m)
        shown.members(m, MEMBER_FORCE) = -1.0f;
    std::fill(shownArrays.jointDisp.begin(), shownArrays.jointDisp.end(), -1.0f);
    ASSERT_TRUE(showResults(results.cases[0], shown, shownArrays));
    EXPECT_EQ(modelFileBytes(shown), modelFileBytes(alone));
    EXPECT_EQ(shownArrays.jointDisp, aloneArrays.jointDisp);
    EXPECT_EQ(shownArrays.reactions, aloneArrays.reactions);
    EXPECT_EQ(shownArrays.loadVector, aloneArrays.loadVector);
}

TrussModel withInitialForce()
{
    TrussModel model = triangle();
    model.members(2, MEMBER_PS) = 12.5f;
    return model;
}

TrussModel withInvalidMember()
{
    TrussModel model = makeTruss({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 2, 0, -10}},
                                 {{1, 2}, {2, 3}, {1, 3}, {1, 2, -5, 1000}, {3, 3}});
    return model;
}

TrussModel withNotANumber()
{
    TrussModel model = triangle();
    model.nodes(3, NODE_FY) = std::numeric_limits<float>::quiet_NaN();
    return model;
}

INSTANTIATE_TEST_SUITE_P(
    Models, OneCaseRun,
    ::testing::Values(OneCase{"triangle", triangle()}, OneCase{"initial_force", withInitialForce()},
                      OneCase{"invalid_members", withInvalidMember()},
                      OneCase{"unstable", makeTruss({{0, 0, 0, 0, 3}, {4, 0, 5}}, {{1, 2}})},
                      OneCase{"no_joints", TrussModel{}}, OneCase{"not_a_number", withNotANumber()},
                      OneCase{"pratt_example", fromExample("pratt-girder.kvn")},
                      OneCase{"roof_example", fromExample("roof-truss.kvn")},
                      OneCase{"lattice", makeBracedLattice(9, 7)}),
    [](const ::testing::TestParamInfo<OneCase> &row) { return std::string(row.param.name); });

// A Pratt girder with three cases: the table's, joint loads of full double
// precision, and an initial force with loads; the combination takes each
// with a factor of its own, one negative.
struct Girder {
    TrussModel model;
    ProjectData project;
};

Girder girder()
{
    PrattGirderShape shape;
    shape.jointCount = 24;
    Girder g{makePrattGirder(shape), {}};
    g.project.loadCases.push_back(
        loadCase("Imposed", {{4, 0.1, -7.0 / 3.0, {}}, {9, 0, -3.3, {}}}));
    g.project.loadCases.push_back(
        loadCase("Erection", {{13, 2.5, 1.0 / 7.0, {}}}, {{5, 17.25, {}}, {11, -4.0 / 3.0, {}}}));
    g.project.combinations.push_back(combination("ULS", {{1, 1.35}, {2, 1.5}, {3, -0.9}}));
    return g;
}

double scaleOf(const std::vector<double> &values)
{
    double largest = 1.0;
    for (const double v : values)
        largest = std::max(largest, std::fabs(v));
    return largest;
}

void expectClose(const std::vector<double> &actual, const std::vector<double> &expected,
                 const char *what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    const double tolerance = 1e-12 * scaleOf(expected);
    for (std::size_t k = 0; k < actual.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << what << " " << k;
}

TEST(Combination, EqualsTheAnalysisOfItsFactoredSummedLoads)
{
    Girder g = girder();
    AnalysisContext context{g.model, {}};
    AnalysisArrays arrays;
    const CaseRun run = runLoadCases(context, arrays, g.project);
    ASSERT_EQ(run.outcome, AnalysisOutcome::solved)
        << (run.messages.empty() ? "" : run.messages[0].text);
    ASSERT_EQ(run.combinations.size(), 1u);

    // The same girder with no loads of its own, and a second case holding
    // the factored sum of the three cases' loads and initial forces.
    Girder summed = girder();
    LoadCase sum = loadCase("Sum", {});
    const Combination &uls = g.project.combinations[0];
    for (const CombinationFactor &f : uls.factors) {
        const LoadCase &c = g.project.loadCases[static_cast<std::size_t>(f.loadCase - 1)];
        if (f.loadCase == 1) {
            for (int n = 1; n <= g.model.nodeCount; ++n)
                sum.loads.push_back({n,
                                     f.factor * g.model.nodes(n, NODE_FX),
                                     f.factor * g.model.nodes(n, NODE_FY),
                                     {}});
            for (int m = 1; m <= g.model.memberCount; ++m)
                sum.initialForces.push_back({m, f.factor * g.model.members(m, MEMBER_PS), {}});
        }
        for (const JointLoad &l : c.loads)
            sum.loads.push_back({l.joint, f.factor * l.fx, f.factor * l.fy, {}});
        for (const InitialForce &p : c.initialForces)
            sum.initialForces.push_back({p.member, f.factor * p.force, {}});
    }
    for (int n = 1; n <= summed.model.nodeCount; ++n)
        summed.model.nodes(n, NODE_FX) = summed.model.nodes(n, NODE_FY) = 0.0f;
    summed.project.loadCases = {loadCase("Nothing", {}), sum};
    summed.project.combinations.clear();
    AnalysisContext summedContext{summed.model, {}};
    AnalysisArrays summedArrays;
    const CaseRun reference = runLoadCases(summedContext, summedArrays, summed.project);
    ASSERT_EQ(reference.outcome, AnalysisOutcome::solved);

    const CaseResults &combined = run.combinations[0];
    const CaseResults &direct = reference.cases[1];
    expectClose(combined.disp, direct.disp, "displacement");
    expectClose(combined.reactions, direct.reactions, "reaction");
    expectClose(combined.force, direct.force, "force");
    for (int m = 1; m <= g.model.memberCount; ++m) {
        EXPECT_NEAR(combined.stress(m), direct.stress(m),
                    1e-12 * std::fabs(direct.stress(m)) + 1e-13);
        EXPECT_NEAR(combined.stretch(m), direct.stretch(m),
                    1e-12 * std::fabs(direct.stretch(m)) + 1e-15);
    }
    EXPECT_NEAR(combined.equilibrium.reactionY, direct.equilibrium.reactionY, 1e-10);
    EXPECT_FALSE(combined.equilibrium.warned);
}

// A further case shown in the model's columns is what the model's own
// analysis gives with that case's loads in its tables: a model file saved
// with it shown is the same file.
TEST(ShownCase, IsTheModelAnalysedWithItsLoads)
{
    Girder g = girder();
    g.project.loadCases[1] =
        loadCase("Imposed", {{4, 0.5, -7.25, {}}, {9, 0, -3.0, {}}}, {{5, 17.25, {}}});
    AnalysisWorkspace workspace;
    AnalysisContext context{g.model, {}, &workspace};
    AnalysisArrays arrays;
    const CaseRun run = runLoadCases(context, arrays, g.project);
    ASSERT_TRUE(run.cases[1].solved());
    ASSERT_TRUE(showResults(run.cases[1], g.model, arrays));

    TrussModel alone = girder().model;
    for (int n = 1; n <= alone.nodeCount; ++n)
        alone.nodes(n, NODE_FX) = alone.nodes(n, NODE_FY) = 0.0f;
    alone.nodes(4, NODE_FX) = 0.5f;
    alone.nodes(4, NODE_FY) = -7.25f;
    alone.nodes(9, NODE_FY) = -3.0f;
    alone.members(5, MEMBER_PS) = 17.25f;
    AnalysisContext aloneContext{alone, {}};
    AnalysisArrays aloneArrays;
    ASSERT_TRUE(analyseModel(aloneContext, aloneArrays).solved());
    for (int m = 1; m <= alone.memberCount; ++m)
        for (const int column : {MEMBER_LENGTH, MEMBER_COS, MEMBER_SIN, MEMBER_FORCE})
            EXPECT_EQ(g.model.members(m, column), alone.members(m, column)) << m << " " << column;
    EXPECT_EQ(arrays.jointDisp, aloneArrays.jointDisp);
    EXPECT_EQ(arrays.reactions, aloneArrays.reactions);
}

// The triangle by hand, 10 kN down at the apex (Dead) and 5 kN along x at
// the apex (Wind): Dead gives 5 kN in the tie and -7.071 kN in each rafter,
// Wind 2.5 kN in the tie, -3.536 kN in rafter 2-3 and +3.536 kN in rafter
// 1-3; the roller's reaction is 5 and 2.5 kN.
TEST(Envelope, PicksTheGoverningCombination)
{
    TrussModel model = triangle();
    ProjectData project;
    project.loadCases[0].name = "Dead";
    project.loadCases.push_back(loadCase("Wind", {{3, 5.0, 0.0, {}}}));
    project.combinations = {combination("A", {{1, 1.35}, {2, 1.5}}),
                            combination("B", {{1, 1.0}, {2, -1.5}}), combination("C", {{1, 1.0}})};
    AnalysisContext context{model, {}};
    AnalysisArrays arrays;
    const CaseRun run = runLoadCases(context, arrays, project);
    ASSERT_EQ(run.outcome, AnalysisOutcome::solved);
    const double r = std::sqrt(2.0);
    const struct {
        int member;
        double max;
        const char *maxBy;
        double min;
        const char *minBy;
    } members[] = {{1, 10.5, "A", 1.25, "B"},
                   {2, -1.25 * r, "B", -10.5 * r, "A"},
                   {3, -6.75 * r + 3.75 * r, "A", -5.0 * r - 3.75 * r, "B"}};
    for (const auto &m : members) {
        const EnvelopeValue &v = run.envelope.force[static_cast<std::size_t>(m.member)];
        EXPECT_NEAR(v.max, m.max, 1e-9) << m.member;
        EXPECT_NEAR(v.min, m.min, 1e-9) << m.member;
        EXPECT_EQ(run.governing(v.maxBy), m.maxBy) << m.member;
        EXPECT_EQ(run.governing(v.minBy), m.minBy) << m.member;
    }
    const EnvelopeValue &roller = run.envelope.reactions[4];  // y at joint 2
    EXPECT_NEAR(roller.max, 6.75 + 3.75, 1e-9);
    EXPECT_EQ(run.governing(roller.maxBy), "A");
    EXPECT_NEAR(roller.min, 5.0 - 3.75, 1e-9);
    EXPECT_EQ(run.governing(roller.minBy), "B");
    EXPECT_EQ(combinationFormula(project.combinations[1], project.loadCases),
              "1 x Dead - 1.5 x Wind");

    // Without combinations the envelope is over the cases.
    project.combinations.clear();
    TrussModel again = triangle();
    AnalysisContext againContext{again, {}};
    const CaseRun cases = runLoadCases(againContext, arrays, project);
    EXPECT_EQ(cases.envelope.over, ResultKind::loadCase);
    EXPECT_EQ(cases.governing(cases.envelope.force[3].maxBy), "Wind");
    EXPECT_EQ(cases.governing(cases.envelope.force[3].minBy), "Dead");
}

// However many cases, the structure's messages come once; a case or
// combination that cannot be analysed says so, named, and the others keep
// their results.
TEST(RunMessages, ComeOnceAndNameTheirCase)
{
    {
        TrussModel unstable = makeTruss({{0, 0, 0, 0, 3}, {4, 0, 5}}, {{1, 2}, {1, 1}});
        ProjectData project;
        for (int c = 2; c <= 5; ++c)
            project.loadCases.push_back(loadCase("Case " + std::to_string(c), {{2, 1.0, 0, {}}}));
        project.combinations = {combination("All", {{1, 1}, {2, 1}})};
        AnalysisContext context{unstable, {}};
        AnalysisArrays arrays;
        const CaseRun run = runLoadCases(context, arrays, project);
        EXPECT_EQ(run.outcome, AnalysisOutcome::unstable);
        EXPECT_FALSE(run.analysed);
        ASSERT_EQ(run.messages.size(), 2u);
        EXPECT_EQ(run.messages[0].member, 2);  // no length
        EXPECT_EQ(run.messages[1].text.rfind("Structure is unstable - Aborting analysis\nFailed "
                                             "Check ",
                                             0),
                  0u);
        EXPECT_EQ(texts(context.messages), texts(run.messages));
    }
    {
        TrussModel model = withNotANumber();
        ProjectData project;
        project.loadCases.push_back(loadCase("Good", {{3, 0, -4.0, {}}}));
        project.loadCases.push_back(loadCase("Far", {{7, 0, -4.0, {}}}));
        project.combinations = {combination("Good only", {{2, 2.0}}),
                                combination("With far", {{2, 1.0}, {3, 1.0}}),
                                combination("Missing", {{4, 1.0}})};
        AnalysisContext context{model, {}};
        AnalysisArrays arrays;
        const CaseRun run = runLoadCases(context, arrays, project);
        EXPECT_EQ(run.outcome, AnalysisOutcome::refused);
        ASSERT_TRUE(run.analysed);
        EXPECT_FALSE(run.cases[0].solved());
        EXPECT_TRUE(run.cases[1].solved());
        EXPECT_FALSE(run.cases[2].solved());
        EXPECT_TRUE(run.combinations[0].solved());
        EXPECT_NEAR(run.combinations[0].force[2], 2.0 * run.cases[1].force[2], 1e-12);
        EXPECT_FALSE(run.combinations[1].solved());
        EXPECT_FALSE(run.combinations[2].solved());
        EXPECT_EQ(texts(run.messages),
                  (std::vector<std::string>{
                      "Load case \"Case 1\"\nThe load in y of joint 3 is not a finite "
                      "number\nAnalysis aborted",
                      "Load case \"Far\"\nA load names joint 7, which does not exist\nAnalysis "
                      "aborted",
                      "Combination \"With far\"\nLoad case \"Far\" has no results\nAnalysis "
                      "aborted",
                      "Combination \"Missing\"\nIt takes load case 4, which does not "
                      "exist\nAnalysis aborted"}));
        EXPECT_EQ(run.governing(run.envelope.force[1].maxBy), "Good only");
    }
}

// Support details and a case's further actions go case by case through
// the analysis that takes them; the run keeps its results and forms the
// combinations from them as from any other case.
TEST(CaseByCase, TakesSupportDetailsAndActions)
{
    TrussModel model = triangle();
    ProjectData project;
    project.supports.joints.push_back({2, std::nullopt, 5.0, std::nullopt, {}});  // spring in x
    project.loadCases.push_back(loadCase("Settle", {{3, 1.0, 0.0, {}}}));
    project.caseActions.resize(2);
    project.caseActions[1].settlements.push_back({2, std::nullopt, -1.5, {}});
    project.combinations = {combination("Both", {{1, 1.0}, {2, 2.0}})};
    AnalysisContext context{model, {}};
    AnalysisArrays arrays;
    const CaseRun run = runLoadCases(context, arrays, project);
    ASSERT_EQ(run.outcome, AnalysisOutcome::solved)
        << (run.messages.empty() ? "" : run.messages[0].text);

    TrussModel settled = triangle();
    settled.nodes(3, NODE_FX) = 1.0f;
    settled.nodes(3, NODE_FY) = 0.0f;
    AnalysisContext settledContext{settled, {}};
    AnalysisArrays settledArrays;
    ExtraResults direct;
    ASSERT_EQ(analyseTrussWith(settledContext, settledArrays, project.supports,
                               project.caseActions[1], "Settle", &direct),
              AnalysisOutcome::solved);
    const CaseResults &second = run.cases[1];
    expectClose(second.disp, direct.disp, "displacement");
    expectClose(second.force, direct.force, "force");
    for (std::size_t d = 1; d < second.disp.size(); ++d)
        EXPECT_NEAR(run.combinations[0].disp[d], run.cases[0].disp[d] + 2.0 * second.disp[d],
                    1e-12);
    // The model shows load case 1 afterwards.
    EXPECT_EQ(model.nodes(3, NODE_FY), -10.0f);
    EXPECT_FLOAT_EQ(arrays.jointDisp[1], static_cast<float>(run.cases[0].disp[1]));
}

}  // namespace
}  // namespace kelvane::testing
