// SPDX-License-Identifier: GPL-3.0-or-later
// The member and node details dialogs: what they show, deleting through them,
// the single instance, and the node load by force and angle.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakehost.h"
#include "screenshot.h"
#include "ui/detaildialogs.h"

namespace kelvane {
namespace {

using testing::FakeHost;
using testing::saveScreenshot;

// Deleted-on-close dialogs go at the next deferred delete.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DetailsTest : public ::testing::Test {
protected:
    // A 4 m bar along x from a pinned node 1 to node 2 on rollers (code 1).
    DetailsTest() : dialogs(host)
    {
        host.load({{0, 0, 0, 0, 3}, {4, 0, 10, 0, 1}}, {{1, 2, 200, 1000, 0}});
    }

    template <typename Widget> Widget &child(QWidget &dialog, const char *name)
    {
        auto *w = dialog.findChild<Widget *>(name);
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }

    FakeHost host;
    DetailDialogs dialogs;
};

std::string cell(const TextGridModel &grid, int row, int column)
{
    return grid.cellText(row, column).toStdString();
}

// Column `column` of rows 1..last.
std::vector<std::string> column(const TextGridModel &grid, int column)
{
    std::vector<std::string> texts;
    for (int r = 1; r < grid.gridRows(); ++r)
        texts.push_back(cell(grid, r, column));
    return texts;
}

TEST_F(DetailsTest, MemberDetailsOfAHorizontalMember)
{
    frmMemberDetails &dialog = dialogs.showMember(1);
    EXPECT_EQ(dialog.windowTitle(), "Member Details");
    const TextGridModel &p = dialog.properties();
    EXPECT_EQ(column(p, 0), (std::vector<std::string>{"Mbr No.", "Node i", "Node j", "Cos", "Sin",
                                                      "E", "A", "L", "PS"}));
    EXPECT_EQ(column(p, 1),
              (std::vector<std::string>{"1", "1", "2", "1.0", "0.0", "200", "1000", "4.0", "0"}));
    EXPECT_EQ(column(p, 2),
              (std::vector<std::string>{"", "", "", "", "", "kN/mm2", "mm2", "m", "kN"}));
    EXPECT_EQ(cell(p, 0, 1), "Value");
    EXPECT_EQ(cell(p, 0, 2), "Units");

    const TextGridModel &k = dialog.stiffnessMatrix();
    EXPECT_EQ(cell(k, 0, 3), "DOF j x");
    EXPECT_EQ(cell(k, 2, 0), "DOF i y");
    const char *expected[4][4] = {{"50.0", "0.0", "-50.0", "0.0"},
                                  {"0.0", "0.0", "0.0", "0.0"},
                                  {"-50.0", "0.0", "50.0", "0.0"},
                                  {"0.0", "0.0", "0.0", "0.0"}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(cell(k, r, c), expected[r - 1][c - 1]) << r << "," << c;
    // Showing the matrix records the member's geometry in the table.
    EXPECT_EQ(host.truss.members(1, MEMBER_LENGTH), 4000.0f);

    // No analysis yet: the results grid holds its headings only.
    const TextGridModel &results = dialog.results();
    EXPECT_EQ(column(results, 0),
              (std::vector<std::string>{"Force", "T or C", "Stretch", "Stress"}));
    EXPECT_EQ(column(results, 1), (std::vector<std::string>(4, "")));
    EXPECT_EQ(column(results, 2), (std::vector<std::string>{"kN", "", "mm", "N/mm2"}));
    EXPECT_TRUE(host.scripted.recorded.empty());
    saveScreenshot(dialog, "member_details");
}

TEST_F(DetailsTest, MemberResultsOnlyWhileAnAnalysisIsShown)
{
    host.runAnalysis();
    ASSERT_TRUE(host.truss.analysisDone);
    frmMemberDetails &dialog = dialogs.showMember(1);
    EXPECT_EQ(column(dialog.results(), 1), (std::vector<std::string>{"10.0", "T", "0.2", "10.0"}));
    saveScreenshot(dialog, "member_details_results");

    // After the analysis ends, a refill shows no stale results.
    host.EndAnalysis(false);
    dialogs.showMember(1);
    EXPECT_EQ(column(dialog.results(), 1), (std::vector<std::string>(4, "")));
}

TEST_F(DetailsTest, SingleInstanceRefilledUntilDiscarded)
{
    host.load({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {4, 3, 0, 0, 0}},
              {{1, 2, 200, 1000, 0}, {2, 3, 200, 1000, 0}});
    frmMemberDetails *first = &dialogs.showMember(1);
    frmMemberDetails *again = &dialogs.showMember(2);
    EXPECT_EQ(first, again);
    EXPECT_EQ(cell(again->properties(), 4, 1), "0.0");  // member 2 is vertical
    EXPECT_EQ(cell(again->properties(), 5, 1), "1.0");
    EXPECT_EQ(cell(again->properties(), 8, 1), "3.0");

    child<QPushButton>(*first, "cmdOK").click();
    EXPECT_FALSE(first->isVisible());
    flushDeletes();
    EXPECT_EQ(dialogs.memberDetails(), nullptr);
    EXPECT_NE(&dialogs.showMember(1), nullptr);
    EXPECT_NE(dialogs.memberDetails(), nullptr);
}

TEST_F(DetailsTest, DeleteMemberAnsweredNoClosesAndKeepsTheMember)
{
    frmMemberDetails &dialog = dialogs.showMember(1);
    host.scripted.answerNo();
    child<QPushButton>(dialog, "cmdDelete").click();
    EXPECT_EQ(host.scripted.texts(),
              std::vector<std::string>{"Are you sure you want to delete member 1?"});
    flushDeletes();
    EXPECT_EQ(dialogs.memberDetails(), nullptr);
    EXPECT_EQ(host.truss.memberCount, 1);
}

TEST_F(DetailsTest, DeleteNodeAnsweredYesRemovesNodeAndMembers)
{
    frmNodeDetails &dialog = dialogs.showNode(2);
    host.scripted.answerYes();
    child<QPushButton>(dialog, "cmdDelete").click();
    EXPECT_EQ(host.scripted.texts(),
              std::vector<std::string>{
                  "Are you sure you want to delete node 2 and all connecting members?"});
    flushDeletes();
    EXPECT_EQ(dialogs.nodeDetails(), nullptr);
    EXPECT_EQ(host.truss.nodeCount, 1);
    EXPECT_EQ(host.truss.memberCount, 0);
}

TEST_F(DetailsTest, NodeDetailsShowPropertiesAndDisplacements)
{
    frmNodeDetails &dialog = dialogs.showNode(2);
    EXPECT_EQ(dialog.windowTitle(), "Node Details");
    const TextGridModel &p = dialog.properties();
    EXPECT_EQ(column(p, 0),
              (std::vector<std::string>{"Node No.", "x", "y", "Fx", "Fy", "Sup. X", "Sup. Y"}));
    EXPECT_EQ(column(p, 1),
              (std::vector<std::string>{"2", "4", "0", "10", "0", "No (code 1)", "Yes (code 1)"}));
    EXPECT_EQ(column(p, 2), (std::vector<std::string>{"", "m", "m", "kN", "kN", "", ""}));
    EXPECT_EQ(column(dialog.results(), 1), (std::vector<std::string>{"", ""}));

    host.runAnalysis();
    dialogs.showNode(2);
    EXPECT_EQ(column(dialog.results(), 0), (std::vector<std::string>{"x def.", "y def."}));
    EXPECT_EQ(column(dialog.results(), 1), (std::vector<std::string>{"0.2", "0.0"}));
    EXPECT_EQ(column(dialog.results(), 2), (std::vector<std::string>{"mm", "mm"}));
    saveScreenshot(dialog, "node_details");
}

struct SupportCase {
    const char *name;
    const char *code;
    const char *supX;
    const char *supY;
};

class SupportRowsTest : public DetailsTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(SupportRowsTest, CodeHoldsTheDirections)
{
    host.jointsGrid.setText(1, 5, GetParam().code);
    host.gridsToModel();
    const TextGridModel &p = dialogs.showNode(1).properties();
    EXPECT_EQ(cell(p, 6, 1), GetParam().supX);
    EXPECT_EQ(cell(p, 7, 1), GetParam().supY);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SupportRowsTest,
    ::testing::Values(SupportCase{"Free", "0", "No (code 0)", "No (code 0)"},
                      SupportCase{"YOnly", "1", "No (code 1)", "Yes (code 1)"},
                      SupportCase{"XOnly", "2", "Yes (code 2)", "No (code 2)"},
                      SupportCase{"Pinned", "3", "Yes (code 3)", "Yes (code 3)"},
                      SupportCase{"Fraction", "1.5", "Yes (code 1.5)", "Yes (code 1.5)"},
                      SupportCase{"Negative", "-1", "Yes (code -1)", "Yes (code -1)"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(DetailsTest, InclinedRollerRowsSayWhatTheRollerHolds)
{
    // Node 2's code 1 would read "holds y only"; the roller at 30 degrees
    // holds the joint normal to its rolling direction instead.
    host.supports.joints.push_back(JointSupport{2, 30.0, {}, {}, {}});
    const TextGridModel &p = dialogs.showNode(2).properties();
    EXPECT_EQ(cell(p, 6, 1), "Roller at 30 degrees");
    EXPECT_EQ(cell(p, 7, 1), "Holds normal to it only");
    // A joint with springs but no roller keeps the code's meaning.
    host.supports.joints[0].rollerAngle.reset();
    host.supports.joints[0].kx = 5.0;
    const TextGridModel &q = dialogs.showNode(2).properties();
    EXPECT_EQ(cell(q, 6, 1), "No (code 1)");
    EXPECT_EQ(cell(q, 7, 1), "Yes (code 1)");
}

class NodeLoadTest : public DetailsTest {
protected:
    frmNodeDetails &open(int node) { return dialogs.showNode(node); }
    void apply(frmNodeDetails &dialog, const char *force, const char *angle, bool add = false)
    {
        child<QLineEdit>(dialog, "txtForce").setText(force);
        child<QLineEdit>(dialog, "txtAngle").setText(angle);
        dialog.optForce(add ? 1 : 0)->click();
        child<QPushButton>(dialog, "cmdApply").click();
    }
    std::string load(int node, int column) { return host.jointsGrid.text(node, column); }
};

TEST_F(NodeLoadTest, StartsWithTenKilonewtonsAtFortyFiveDegreesOverwriting)
{
    frmNodeDetails &dialog = open(2);
    EXPECT_EQ(child<QLineEdit>(dialog, "txtForce").text(), "10");
    EXPECT_EQ(child<QLineEdit>(dialog, "txtAngle").text(), "45");
    EXPECT_TRUE(dialog.optForce(0)->isChecked());
    EXPECT_EQ(dialog.optForce(0)->text(), "Overwrite previous loads");
    EXPECT_EQ(dialog.optForce(1)->text(), "Add to previous loads");
    EXPECT_TRUE(dialog.overwrite());

    host.jointsGrid.setCurrentCell(5, 2);
    child<QPushButton>(dialog, "cmdApply").click();
    EXPECT_EQ(load(2, 3), "7.071068");
    EXPECT_EQ(load(2, 4), "7.071068");
    EXPECT_EQ(host.jointsGrid.row(), 5);  // the user's cell is kept
    EXPECT_EQ(host.jointsGrid.col(), 2);
    EXPECT_EQ(host.truss.nodes(2, NODE_FY), 7.071068f);  // the model took the load
    EXPECT_EQ(cell(dialog.properties(), 5, 1), "7.071068");
    EXPECT_TRUE(host.scripted.recorded.empty());
    saveScreenshot(dialog, "node_details_applied");
}

struct AngleCase {
    const char *name;
    const char *force;
    const char *angle;
    const char *fx;
    const char *fy;
};

class NodeLoadAngleTest : public NodeLoadTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(NodeLoadAngleTest, OverwritesWithTheComponents)
{
    apply(open(2), GetParam().force, GetParam().angle);
    EXPECT_EQ(load(2, 3), GetParam().fx);
    EXPECT_EQ(load(2, 4), GetParam().fy);
}

INSTANTIATE_TEST_SUITE_P(Angles, NodeLoadAngleTest,
                         ::testing::Values(
                             // 2 pi held as a float leaves a tiny x component at 90 degrees.
                             AngleCase{"Ninety", "10", "90", "-4.371139e-07", "10"},
                             AngleCase{"Zero", "10", "0", "10", "0"},
                             AngleCase{"NegativeForce", "-10", "0", "-10", "0"},
                             AngleCase{"Blanks", " 5 ", " 180", "-5", "-4.371139e-07"}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(NodeLoadTest, AddModeAccumulates)
{
    frmNodeDetails &dialog = open(1);
    apply(dialog, "10", "270", true);
    apply(dialog, "10", "270", true);
    EXPECT_FALSE(dialog.overwrite());
    EXPECT_EQ(load(1, 4), "-20");
    EXPECT_EQ(host.truss.nodes(1, NODE_FY), -20.0f);

    // A load cell that holds no number counts as 0.
    host.jointsGrid.setText(1, 3, "abc");
    apply(dialog, "3", "0", true);
    EXPECT_EQ(load(1, 3), "3");
}

TEST_F(NodeLoadTest, NonNumericForceAndAngleApplyNothing)
{
    frmNodeDetails &dialog = open(2);
    apply(dialog, "ten", "4 5");
    ASSERT_EQ(host.scripted.recorded.size(), 2u);
    EXPECT_EQ(host.scripted.recorded[0].text,
              "Force is not numeric: ten\nNo force will be applied.");
    EXPECT_EQ(host.scripted.recorded[1].text,
              "Angle is not numeric: 4 5\nNo force will be applied.");
    for (const auto &m : host.scripted.recorded)
        EXPECT_EQ(m.icon, MessageIcon::Critical);
    EXPECT_EQ(load(2, 3), "10");
    EXPECT_EQ(load(2, 4), "0");
    EXPECT_TRUE(host.endAnalysisCalls.empty());
    EXPECT_EQ(host.gridsToModelCalls, 0);
    EXPECT_TRUE(host.drawAllCalls.empty());

    host.scripted.clear();
    apply(dialog, "10", "");
    EXPECT_EQ(host.scripted.texts(),
              std::vector<std::string>{"Angle is not numeric: \nNo force will be applied."});
}

TEST_F(NodeLoadTest, ForcesBeyondAFloatAreRefused)
{
    frmNodeDetails &dialog = open(2);
    apply(dialog, "1e39", "0");
    host.jointsGrid.setText(2, 3, "3e38");
    apply(dialog, "3e38", "0", true);  // the sum is beyond a float
    EXPECT_EQ(host.scripted.texts(),
              (std::vector<std::string>{
                  "Force is not numeric: 1e39\nNo force will be applied.",
                  "Force is too large: the load on node 2 would exceed the largest number Kelvane "
                  "can hold.\nNo force will be applied."}));
    EXPECT_EQ(load(2, 3), "3e38");
    EXPECT_TRUE(host.endAnalysisCalls.empty());
}

TEST_F(NodeLoadTest, ANodeDeletedWhileTheDialogIsOpenTakesNoLoad)
{
    frmNodeDetails &dialog = open(2);
    host.scripted.answerYes();
    host.deleteNode(2);  // from the display, with the dialog still open
    host.scripted.clear();
    apply(dialog, "10", "45");
    EXPECT_EQ(load(2, 3), "");
    EXPECT_EQ(load(2, 4), "");
    EXPECT_EQ(host.truss.nodeCount, 1);
    EXPECT_TRUE(host.scripted.recorded.empty());
}

TEST_F(NodeLoadTest, ApplyDiscardsTheShownAnalysisAndRedraws)
{
    host.runAnalysis();
    frmNodeDetails &dialog = open(2);
    EXPECT_EQ(cell(dialog.results(), 1, 1), "0.2");
    apply(dialog, "10", "45");
    EXPECT_EQ(host.endAnalysisCalls, std::vector<bool>{false});
    EXPECT_FALSE(host.truss.analysisDone);
    EXPECT_EQ(host.gridsToModelCalls, 1);
    EXPECT_EQ(host.drawAllCalls, std::vector<bool>{false});
    EXPECT_EQ(cell(dialog.results(), 1, 1), "");
    EXPECT_TRUE(dialog.isVisible());  // the dialog stays open
}

}  // namespace
}  // namespace kelvane
