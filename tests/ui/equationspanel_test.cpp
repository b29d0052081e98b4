// SPDX-License-Identifier: GPL-3.0-or-later
// The stiffness equations panel: the method step by step on the panel's own
// arrays, the buttons' enabling, the grids' clipboard commands, the layout and
// a model large enough that only a model-backed grid copes.

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "analysis/calcs.h"
#include "fakehost.h"
#include "screenshot.h"
#include "ui/equationspanel.h"

namespace kelvane {
namespace {

using testing::FakeHost;
using testing::JointRow;
using testing::MemberRow;
using testing::saveScreenshot;

// Show Force, Add Member, Show Global K, Restrict DOFs, Solve.
using ButtonStates = std::array<bool, 5>;

class EquationsPanelTest : public ::testing::Test {
protected:
    EquationsPanelTest() : steps(host), panel(steps)
    {
        panel.resize(760, 420);
        panel.Reset(host.truss.maxNodesOrMembers);
    }

    // A 4 m bar along x from a pinned node 1 to node 2 held in y (code 1),
    // 10 kN along x at node 2: k = 200 x 1000 / 4000 = 50 kN/mm, d = 0.2 mm.
    void loadBar(float fy2 = 0.0f)
    {
        host.load({{0, 0, 0, 0, 3}, {4, 0, 10, fy2, 1}}, {{1, 2, 200, 1000, 0}});
    }
    // A triangle of three members: pinned node 1, node 2 on rollers, load at node 3.
    void loadTriangle()
    {
        host.load({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 1}, {2, 2, 5, -10, 0}},
                  {{1, 2, 200, 1000, 0}, {2, 3, 200, 1000, 0}, {1, 3, 200, 1000, 0}});
    }

    QPushButton &button(const char *name)
    {
        auto *b = panel.findChild<QPushButton *>(name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    // The caption as shown, without its access-key marker.
    QString caption(const char *name) { return button(name).text().remove(QLatin1Char('&')); }
    HeadedGridView &grid(const char *name) { return *panel.findChild<HeadedGridView *>(name); }
    void click(const char *name) { button(name).click(); }

    ButtonStates states()
    {
        return {button("btnShowForces").isEnabled(), button("btnAddMember").isEnabled(),
                button("btnShowGlobalK").isEnabled(), button("btnRestrict").isEnabled(),
                button("btnSolve").isEnabled()};
    }
    std::string k(int row, int column) const
    {
        return panel.stiffnessModel().cellText(row, column).toStdString();
    }

    FakeHost host;
    EquationSteps steps;
    EquationsPanel panel;
};

TEST_F(EquationsPanelTest, TwoNodeBarStepByStepMatchesTheMainAnalysis)
{
    loadBar();
    saveScreenshot(panel, "equations_reset");

    click("btnShowForces");
    const VectorGridModel &force = panel.forceModel();
    ASSERT_EQ(force.gridRows(), 5);
    EXPECT_EQ(force.cellText(0, 0), "DOF");
    EXPECT_EQ(force.cellText(0, 1), "Force (kN)");
    const char *dofs[] = {"1 x", "1 y", "2 x", "2 y"};
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(force.cellText(d, 0), dofs[d - 1]);
        EXPECT_EQ(k(0, d), dofs[d - 1]);
        EXPECT_EQ(k(d, 0), dofs[d - 1]);
    }
    EXPECT_EQ(force.cellText(3, 1), "10.");
    EXPECT_EQ(force.cellText(1, 1), "0.");
    EXPECT_EQ(panel.stiffnessModel().gridCols(), 5);
    EXPECT_EQ(panel.dispModel().cellText(0, 1), "Disp (mm)");
    EXPECT_EQ(k(1, 1), "");  // nothing assembled yet
    saveScreenshot(panel, "equations_showforce");

    click("btnAddMember");
    EXPECT_EQ(caption("btnAddMember"), "Clear K");
    const std::vector<std::vector<const char *>> bar = {{"50.", "0.", "-50.", "0."},
                                                        {"0.", "0.", "0.", "0."},
                                                        {"-50.", "0.", "50.", "0."},
                                                        {"0.", "0.", "0.", "0."}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(k(r, c), bar[r - 1][c - 1]) << r << "," << c;
    saveScreenshot(panel, "equations_addmember");

    click("btnRestrict");
    // Node 1 pinned, node 2 held in y: only degree of freedom 3 keeps its stiffness.
    EXPECT_EQ(k(1, 1), "1.");
    EXPECT_EQ(k(1, 3), "0.");
    EXPECT_EQ(k(3, 3), "50.");
    EXPECT_EQ(k(4, 4), "1.");
    EXPECT_EQ(force.cellText(3, 1), "10.");  // the force grid is not redrawn
    saveScreenshot(panel, "equations_restrict");

    EXPECT_TRUE(host.arrays.jointDisp.empty()) << "the main arrays are not touched";
    click("btnSolve");
    EXPECT_EQ(host.runAnalysisCalls, 1);
    EXPECT_EQ(host.cursorDuringRun, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(host.scripted.recorded.empty());
    ASSERT_TRUE(host.truss.analysisDone);
    const std::vector<float> &disp = panel.dispModel().values();
    ASSERT_EQ(disp.size(), 5u);
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(disp[d], host.arrays.jointDisp[d]) << d;
    EXPECT_FLOAT_EQ(disp[3], 0.2f);
    EXPECT_EQ(panel.dispModel().cellText(3, 1), "0.2");
    // The grid keeps the restricted equations beside their solution.
    EXPECT_EQ(k(3, 3), "50.");
    EXPECT_EQ(k(1, 1), "1.");
    saveScreenshot(panel, "equations_solve");
}

TEST_F(EquationsPanelTest, ClearKEmptiesTheMatrixAndStartsAgain)
{
    loadBar();
    click("btnShowForces");
    click("btnAddMember");
    click("btnAddMember");  // "Clear K"
    EXPECT_EQ(caption("btnAddMember"), "Add Member 1");
    EXPECT_EQ(panel.memberCounter(), 0);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(k(r, c), "0.");
    click("btnAddMember");
    EXPECT_EQ(k(1, 1), "50.");
}

TEST_F(EquationsPanelTest, ShowGlobalKMidwayAssemblesAllMembersAndRestartsTheCounter)
{
    loadTriangle();
    click("btnShowForces");
    click("btnAddMember");
    EXPECT_EQ(caption("btnAddMember"), "Add Member 2");
    click("btnShowGlobalK");
    EXPECT_EQ(panel.memberCounter(), 0);
    EXPECT_EQ(caption("btnAddMember"), "Add Member 1");

    TrussModel copy = host.truss;
    AnalysisContext context{copy, {}};
    EquationsMatrix expected;
    assembleGlobalK(context, expected);
    showMessages(host.scripted, context);
    const EquationsMatrix &shown = panel.stiffnessMatrix();
    ASSERT_EQ(shown.dofCount(), 6);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(shown.value(r, c), expected.value(r, c)) << r << "," << c;
    EXPECT_EQ(k(3, 3), formatPicture(expected.entry(3, 3), "#0.##"));

    // Adding again starts from member 1 on a fresh matrix.
    click("btnAddMember");
    EXPECT_EQ(panel.stiffnessMatrix().value(5, 5), 0.0);  // member 1 does not reach node 3
}

struct EnablingCase {
    const char *name;
    std::vector<const char *> clicks;
    ButtonStates expected;
};

class EquationsEnablingTest : public EquationsPanelTest,
                              public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(EquationsEnablingTest, ButtonsAfterClicks)
{
    loadTriangle();
    for (const char *name : GetParam().clicks)
        click(name);
    EXPECT_EQ(states(), GetParam().expected);
}

constexpr const char *SF = "btnShowForces";
constexpr const char *AM = "btnAddMember";
constexpr const char *GK = "btnShowGlobalK";
constexpr const char *RD = "btnRestrict";
constexpr const char *SV = "btnSolve";

INSTANTIATE_TEST_SUITE_P(
    Table, EquationsEnablingTest,
    ::testing::Values(
        EnablingCase{"Reset", {}, {true, false, false, false, false}},
        EnablingCase{"ShowForce", {SF}, {true, true, true, false, false}},
        EnablingCase{"AddMemberNotLast", {SF, AM, AM}, {true, true, true, false, false}},
        EnablingCase{"AddMemberLast", {SF, AM, AM, AM}, {true, true, true, true, false}},
        EnablingCase{"ClearK", {SF, AM, AM, AM, AM}, {true, true, true, false, false}},
        EnablingCase{"ShowGlobalK", {SF, GK}, {true, true, true, true, false}},
        EnablingCase{"Restrict", {SF, GK, RD}, {true, true, true, true, true}},
        EnablingCase{
            "RestrictAfterLastMember", {SF, AM, AM, AM, RD}, {true, true, true, true, true}},
        EnablingCase{"Solve", {SF, GK, RD, SV}, {true, true, true, false, false}},
        EnablingCase{"AddMemberAfterRestrict", {SF, GK, RD, AM}, {true, true, true, false, false}},
        EnablingCase{"ShowGlobalKAfterRestrict", {SF, GK, RD, GK}, {true, true, true, true, false}},
        // Show Force starts from a zero matrix: nothing is left to restrict or solve.
        EnablingCase{"ShowForceAfterRestrict", {SF, GK, RD, SF}, {true, true, true, false, false}}),
    [](const auto &row) { return std::string(row.param.name); });

// A step pressed after the model changed (a change the window was not told
// of) starts the window again from "Show Force" instead of working on the
// old matrix, and says so.
TEST_F(EquationsPanelTest, StepsAfterAModelChangeStartAgainFromShowForce)
{
    for (const char *step : {"btnAddMember", "btnShowGlobalK"}) {
        loadTriangle();
        click("btnShowForces");
        ++host.revision;
        host.scripted.clear();
        click(step);
        EXPECT_EQ(states(), (ButtonStates{true, false, false, false, false})) << step;
        ASSERT_EQ(host.scripted.recorded.size(), 1u) << step;
        EXPECT_NE(host.scripted.recorded[0].text.find("Show Force"), std::string::npos);
        EXPECT_EQ(panel.memberCounter(), 0) << step;
    }
}

TEST_F(EquationsPanelTest, ResetBlanksTheGridsAndRestartsAddMember)
{
    loadTriangle();
    click(SF);
    click(AM);
    panel.Reset(2);
    EXPECT_EQ(states(), (ButtonStates{true, false, false, false, false}));
    EXPECT_EQ(caption(AM), "Add Member 1");
    EXPECT_EQ(panel.memberCounter(), 0);
    EXPECT_EQ(panel.forceModel().gridRows(), 5);
    EXPECT_EQ(panel.stiffnessModel().gridCols(), 5);
    EXPECT_EQ(panel.forceModel().cellText(1, 1), "");
    EXPECT_EQ(k(1, 1), "");
    EXPECT_EQ(panel.forceModel().cellText(4, 0), "2 y");
}

TEST_F(EquationsPanelTest, LoadAtASupportedNodeGivesZeroDisplacementThere)
{
    loadBar(-7.0f);  // node 2 is held in y and carries 7 kN downwards
    click(SF);
    EXPECT_EQ(panel.forceModel().cellText(4, 1), "-7.");
    click(GK);
    click(RD);
    click(SV);
    const std::vector<float> &disp = panel.dispModel().values();
    ASSERT_EQ(disp.size(), 5u);
    EXPECT_EQ(disp[4], 0.0f);
    EXPECT_EQ(disp[1], 0.0f);
    EXPECT_FLOAT_EQ(disp[3], 0.2f);
    EXPECT_EQ(host.runAnalysisCalls, 1);
}

TEST_F(EquationsPanelTest, UnstableStructureLeavesTheDisplacementsAndSkipsTheAnalysis)
{
    host.load({{0, 0, 0, 0, 0}, {4, 0, 10, 0, 0}}, {{1, 2, 200, 1000, 0}});  // no supports
    host.truss.analysisDone = true;
    click(SF);
    click(GK);
    click(RD);
    click(SV);
    ASSERT_EQ(host.scripted.recorded.size(), 1u);
    EXPECT_EQ(host.scripted.recorded[0].text.rfind("Structure is unstable - Aborting analysis\n"
                                                   "Failed Check ",
                                                   0),
              0u);
    EXPECT_FALSE(host.truss.analysisDone);
    EXPECT_EQ(host.statusCalls, 1);
    EXPECT_EQ(host.runAnalysisCalls, 0);
    EXPECT_FALSE(panel.dispModel().hasValues());
    EXPECT_EQ(panel.dispModel().cellText(1, 1), "");
    EXPECT_EQ(states(), (ButtonStates{true, true, true, false, false}));
}

TEST_F(EquationsPanelTest, MemberMessagesAppearWhenMembersAreAdded)
{
    host.load({{0, 0, 0, 0, 3}, {4, 0, 0, 0, 3}}, {{1, 2, -1, 1000, 0}});
    click(SF);
    click(AM);
    EXPECT_EQ(host.scripted.texts(),
              std::vector<std::string>{"Error: member index 1 E-value\nMember ignored"});
    EXPECT_EQ(k(1, 1), "0.");
}

TEST_F(EquationsPanelTest, PopupMenuCopiesAndSelectsTheGridLastRightClicked)
{
    loadBar();
    click(SF);
    click(AM);
    HeadedGridView &force = grid("grForce");
    panel.show();
    QApplication::processEvents();

    // The right button's release opens the menu over the grid it was released on.
    QTimer::singleShot(0, [this] { panel.popupMenu()->close(); });
    const QPointF at(10, 10);
    QMouseEvent release(QEvent::MouseButtonRelease, at, force.viewport()->mapToGlobal(at),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(force.viewport(), &release);
    EXPECT_EQ(panel.activeGrid(), &force);

    panel.selectAllActiveGrid();
    panel.copyActiveGrid();
    EXPECT_EQ(host.scripted.clipboard, "0.\n0.\n10.\n0.\n");

    HeadedGridView &kGrid = grid("grK");
    panel.setActiveGrid(&kGrid);
    const auto &model = *kGrid.model();
    kGrid.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(1, 2)),
                                   QItemSelectionModel::ClearAndSelect);
    panel.copyActiveGrid();
    EXPECT_EQ(host.scripted.clipboard, "50.\t0.\t-50.\n0.\t0.\t0.\n");
    saveScreenshot(panel, "equations_selection");
}

TEST_F(EquationsPanelTest, CopiedMatrixReadsAsItsCellsShow)
{
    // The triangle's K, restrained: zeros, repeated and distinct values, a
    // diagonal 1; copied from a cell inside the grid to its last.
    loadTriangle();
    click(SF);
    click(GK);
    click(RD);
    HeadedGridView &kGrid = grid("grK");
    panel.setActiveGrid(&kGrid);
    const auto &model = *kGrid.model();
    kGrid.selectionModel()->select(QItemSelection(model.index(1, 2), model.index(5, 5)),
                                   QItemSelectionModel::ClearAndSelect);
    panel.copyActiveGrid();
    std::string expected;
    for (int r = 2; r <= 6; ++r)
        for (int c = 3; c <= 6; ++c)
            expected += k(r, c) + (c < 6 ? "\t" : "\n");
    EXPECT_EQ(host.scripted.clipboard, expected);
    EXPECT_NE(expected.find('-'), std::string::npos) << expected;
}

// The buttons keep their designed width: a caption of four-digit member
// numbers is written smaller instead of being cut off.
TEST_F(EquationsPanelTest, LongCaptionsFitTheButton)
{
    const auto fits = [this](const char *name) {
        QPushButton &b = button(name);
        return QFontMetrics(b.font()).horizontalAdvance(b.text()) <= b.width() - 8;
    };
    std::vector<JointRow> joints;
    std::vector<MemberRow> members;
    for (int n = 0; n <= 1000; ++n)
        joints.push_back({static_cast<float>(n), 0, 0, 0, n == 0 ? 3.0f : 1.0f});
    for (int m = 1; m <= 1000; ++m)
        members.push_back({static_cast<float>(m), static_cast<float>(m + 1), 200, 1000, 0});
    host.load(joints, members);
    panel.show();
    click(SF);
    const QFont designed = button(AM).font();
    for (int m = 1; m < 999; ++m)
        click(AM);
    EXPECT_EQ(caption(AM), "Add Member 999");
    EXPECT_TRUE(fits(AM));
    click(AM);
    EXPECT_EQ(caption(AM), "Add Member 1000");
    EXPECT_TRUE(fits(AM));
    EXPECT_LT(button(AM).font().pointSizeF(), designed.pointSizeF());
    for (const char *name : {SF, GK, RD, SV})
        EXPECT_TRUE(fits(name)) << name;
}

struct LayoutCase {
    const char *name;
    int width, height;                        // px
    int kLeft, kWidth, dispLeft, gridHeight;  // px
    int multiplyLeft, signTop;                // px
    int gridTop, vectorWidth, equalsLeft;     // px
    QRect solve;                              // the last button, px
};

class EquationsLayoutTest : public EquationsPanelTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EquationsLayoutTest, GridsFollowTheWindowSize)
{
    const LayoutCase &c = GetParam();
    panel.show();
    panel.resize(c.width, c.height);
    const QRect k = grid("grK").geometry();
    const QRect disp = grid("grDisp").geometry();
    EXPECT_EQ(k.left(), c.kLeft);
    EXPECT_EQ(k.width(), c.kWidth);
    EXPECT_EQ(disp.left(), c.dispLeft);
    EXPECT_EQ(k.height(), c.gridHeight);
    EXPECT_EQ(grid("grForce").geometry().top(), c.gridTop);
    EXPECT_EQ(disp.width(), c.vectorWidth);
    EXPECT_EQ(button(SV).geometry(), c.solve);
    // The signs stand between the grids, their tops at half the grid height.
    const QRect equals = panel.findChild<QLabel *>("lblEquals")->geometry();
    const QRect multiply = panel.findChild<QLabel *>("lblMultiply")->geometry();
    EXPECT_EQ(equals.left(), c.equalsLeft);
    EXPECT_EQ(multiply.left(), c.multiplyLeft);
    EXPECT_EQ(equals.top(), c.signTop);
    EXPECT_EQ(multiply.top(), c.signTop);

    // Buttons and headings stand apart, each heading's text within its own
    // room, the whole of a shortened one in its tool tip.
    std::vector<QWidget *> texts;
    for (const char *name : {SF, AM, GK, RD, SV})
        texts.push_back(&button(name));
    for (const char *name : {"lblForce", "lblGlobalK", "lblDisp"}) {
        auto *heading = panel.findChild<QLabel *>(name);
        texts.push_back(heading);
        EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()),
                  heading->contentsRect().width())
            << name;
        if (heading->text().endsWith(QChar(0x2026))) {
            EXPECT_FALSE(heading->toolTip().isEmpty()) << name;
        }
        EXPECT_LE(heading->geometry().bottom(), k.top()) << name;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i]->geometry().intersects(texts[j]->geometry()))
                << texts[i]->objectName().toStdString() << " and "
                << texts[j]->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EquationsLayoutTest,
    ::testing::Values(
        // W = 12000 twips, Hs = 9000: K 5840 wide, displacement grid at W - 2540.
        LayoutCase{"Wide", 800, 600, 205, 389, 631, 496, 595, 336, 88, 153, 169,
                   QRect(528, 16, 97, 25)},
        // W = 7695 twips: four buttons a row and the fifth below; the three
        // grids share the width.
        LayoutCase{"Half", 513, 400, 188, 136, 361, 264, 325, 252, 120, 136, 152,
                   QRect(16, 48, 97, 25)},
        // W = 4500 twips: two buttons a row; Hs = 1500 keeps the least grid
        // height of 1520 twips.
        LayoutCase{"Narrow", 300, 100, 117, 65, 219, 101, 183, 203, 152, 65, 81,
                   QRect(16, 80, 97, 25)}),
    [](const auto &row) { return std::string(row.param.name); });

// 2000 joints give a 4000 x 4000 matrix (16 million cells): the panel opens,
// scrolls to a far cell and refreshes with text made only for what is shown.
TEST_F(EquationsPanelTest, LargeModelIsShownThroughTheModel)
{
    constexpr int joints = 2000;
    std::vector<testing::JointRow> nodes;
    std::vector<testing::MemberRow> bars;
    for (int n = 1; n <= joints; ++n)  // held in y, the first one pinned
        nodes.push_back({static_cast<float>(4 * (n - 1)), 0, n == joints ? 10.0f : 0.0f, 0,
                         n == 1 ? 3.0f : 1.0f});
    for (int b = 1; b < joints; ++b)
        bars.push_back({static_cast<float>(b), static_cast<float>(b + 1), 200, 1000, 0});
    host.load(nodes, bars);
    panel.show();
    click(SF);
    click(GK);
    HeadedGridView &kGrid = grid("grK");
    EXPECT_EQ(kGrid.model()->rowCount(), 2 * joints);
    EXPECT_EQ(kGrid.model()->columnCount(), 2 * joints);
    EXPECT_EQ(kGrid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(kGrid.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    const QModelIndex far = kGrid.model()->index(2 * joints - 2, 2 * joints - 2);
    kGrid.scrollTo(far);
    QApplication::processEvents();
    EXPECT_EQ(far.data().toString(), "50.");  // the last node has one member
    EXPECT_EQ(kGrid.model()->index(2 * joints - 4, 2 * joints - 4).data().toString(), "100.");
    EXPECT_EQ(kGrid.model()->headerData(2 * joints - 1, Qt::Horizontal).toString(), "2000 y");

    // Copying all 16 million cells is refused with a notice.
    host.scripted.clipboard = "before";
    panel.setActiveGrid(&kGrid);
    panel.selectAllActiveGrid();
    panel.copyActiveGrid();
    EXPECT_EQ(host.scripted.clipboard, "before");
    ASSERT_EQ(host.scripted.recorded.size(), 1u);
    EXPECT_EQ(host.scripted.recorded[0].icon, MessageIcon::Information);
    EXPECT_NE(host.scripted.recorded[0].text.find("16000000 cells"), std::string::npos);

    click(RD);
    click(SV);
    EXPECT_EQ(host.runAnalysisCalls, 1);
    // Every bar stretches 0.2 mm under the 10 kN (within 32-bit rounding over 2000 bars).
    EXPECT_NEAR(panel.dispModel().values()[2 * joints - 1], 0.2 * (joints - 1), 2.0);
    EXPECT_EQ(panel.dispModel().values()[2 * joints - 1], host.arrays.jointDisp[2 * joints - 1]);
}

}  // namespace
}  // namespace kelvane
