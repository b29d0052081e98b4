// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/mousemodes.h"

#include <gtest/gtest.h>

#include <map>

#include "display/view.h"
#include "recordingsurface.h"

namespace kelvane {
namespace {

using testing::Drawn;
using testing::makeModel;
using testing::RecordingSurface;
using testing::ScriptedMessenger;

// Stands in for the windows: records every call and edits the model the way
// the main window's addNode and AddMember do.
class FakeHost : public DisplayHost {
public:
    explicit FakeHost(TrussModel &model) : m_model(model) {}

    void addNode(float x, float y) override
    {
        calls.push_back("addNode " + std::to_string(x) + " " + std::to_string(y));
        grow(m_model.nodeCount + 1, m_model.memberCount);
        m_model.nodes(m_model.nodeCount, NODE_X) = x;
        m_model.nodes(m_model.nodeCount, NODE_Y) = y;
    }
    int AddMember(int i, int j) override
    {
        calls.push_back("AddMember " + std::to_string(i) + " " + std::to_string(j));
        if (refuseMembers)
            return 0;
        grow(m_model.nodeCount, m_model.memberCount + 1);
        m_model.members(m_model.memberCount, MEMBER_NODE_I) = static_cast<float>(i);
        m_model.members(m_model.memberCount, MEMBER_NODE_J) = static_cast<float>(j);
        return m_model.memberCount;
    }
    void gridsToModel() override { ++rebuilds; }
    void deleteNode(int n) override { calls.push_back("deleteNode " + std::to_string(n)); }
    void deleteMember(int m) override { calls.push_back("deleteMember " + std::to_string(m)); }
    void EndAnalysis(bool redraw) override
    {
        calls.push_back(redraw ? "EndAnalysis true" : "EndAnalysis false");
        m_model.analysisDone = false;
    }
    void openMemberDetails(int m) override { calls.push_back("member " + std::to_string(m)); }
    void openNodeDetails(int n) override { calls.push_back("node " + std::to_string(n)); }
    void showPopupMenu() override { ++popups; }
    void setPointer(PointerShape shape) override { pointer = shape; }
    void setStatusPanel(int index, const std::string &text) override { panels[index] = text; }
    void drawAll(bool rescale) override { redraws.push_back(rescale); }
    void processEvents() override {}

    std::vector<std::string> calls;
    std::vector<bool> redraws;
    std::map<int, std::string> panels;
    PointerShape pointer = PointerShape::Default;
    int popups = 0;
    int rebuilds = 0;
    bool refuseMembers = false;  // AddMember refuses, as for a duplicate

private:
    void grow(int nodes, int members)
    {
        TrussModel bigger = m_model;
        bigger.nodeCount = static_cast<std::int16_t>(nodes);
        bigger.memberCount = static_cast<std::int16_t>(members);
        bigger.resetTables();
        for (int n = 0; n <= m_model.nodeCount; ++n)
            for (int c = 0; c < nodeColumnCount; ++c)
                bigger.nodes(n, c) = m_model.nodes(n, c);
        for (int m = 0; m <= m_model.memberCount; ++m)
            for (int c = 0; c < memberColumnCount; ++c)
                bigger.members(m, c) = m_model.members(m, c);
        m_model = bigger;
    }
    TrussModel &m_model;
};

struct Mouse : ::testing::Test {
    TrussModel model;
    Options options;  // spacing 1 m
    DisplayState state;
    ScriptedMessenger messenger;
    RecordingSurface surface;
    FakeHost host{model};
    MouseModes mouse{host, model, options, state, messenger};

    void SetUp() override
    {
        options.snapRadius = 0.2f;
        mouse.setSurface(&surface);
    }
    // Presses take drawing coordinates: model y negated.
    void click(float x, float y, MouseButton button = MouseButton::Left)
    {
        mouse.press(button, x, -y);
        mouse.release(button, x, -y);
    }
};

TEST_F(Mouse, DrawNodeAddsOnlyNearAGridPointAndSnapsToIt)
{
    mouse.chooseMode(PopupItem::DrawNodes);
    click(2.15f, 3.1f);
    click(2.3f, 3.0f);
    ASSERT_EQ(host.calls, std::vector<std::string>{"addNode 2.000000 3.000000"});
    EXPECT_EQ(host.rebuilds, 1);
    EXPECT_EQ(model.nodeCount, 1);

    mouse.move(1.05f, -0.1f);
    EXPECT_EQ(host.pointer, PointerShape::Crosshair);
    mouse.move(1.5f, -0.1f);
    EXPECT_EQ(host.pointer, PointerShape::Default);
}

TEST_F(Mouse, DrawingAfterAnAnalysisEndsItFirst)
{
    model.analysisDone = true;
    mouse.chooseMode(PopupItem::DrawNodes);
    click(1.0f, 1.0f);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "EndAnalysis true");
    EXPECT_EQ(host.calls[1], "addNode 1.000000 1.000000");
}

TEST_F(Mouse, AnsweringYesAddsTheMissedNodeAtTheNearestGridPoint)
{
    mouse.chooseMode(PopupItem::SelectNode);
    messenger.answerYes();
    click(2.6f, 0.4f);
    ASSERT_EQ(messenger.recorded.size(), 1u);
    EXPECT_EQ(messenger.recorded[0].text,
              "Node not found: \nx: 2.6 y: 0.4\nDo you want to add this node?");
    EXPECT_TRUE(messenger.recorded[0].question);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"addNode 3.000000 0.000000", "node 1"}));

    messenger.answerNo();
    click(6.6f, 0.4f);
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(Mouse, ChainOfTwoMembersEndsWithTheRightButton)
{
    model = makeModel({{0, 0}, {1, 0}, {2, 0}});
    mouse.chooseMode(PopupItem::DrawMembers);
    mouse.press(MouseButton::Left, 0.0f, 0.0f);
    surface.drawn.clear();
    mouse.move(0.5f, -0.5f);  // rubber line, inverted, from node 1
    ASSERT_EQ(surface.lines().size(), 2u);
    EXPECT_EQ(surface.lines()[1].mode, DrawMode::Invert);
    EXPECT_FLOAT_EQ(surface.lines()[1].x2, 0.5f);
    mouse.release(MouseButton::Left, 0.5f, -0.5f);
    click(1.0f, 0.0f);
    click(2.0f, 0.05f);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"AddMember 1 2", "AddMember 2 3"}));
    EXPECT_EQ(mouse.memberClicks(), 3);

    mouse.press(MouseButton::Right, 3.0f, 0.0f);
    EXPECT_EQ(mouse.memberClicks(), 0);
    EXPECT_EQ(host.popups, 0);
    mouse.press(MouseButton::Right, 3.0f, 0.0f);
    EXPECT_EQ(host.popups, 1);
    EXPECT_EQ(host.panels[mouseModePanel], "Draw Member");
}

TEST_F(Mouse, APressWithNoChainOpenStartsOneInsteadOfAddingFromNodeZero)
{
    model = makeModel({{0, 0}, {1, 0}, {2, 0}});
    mouse.chooseMode(PopupItem::DrawMembers);
    click(5.0f, 5.0f);  // hits nothing but counts
    click(1.0f, 0.0f);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(mouse.chainStartNode(), 2);
    click(2.0f, 0.0f);
    EXPECT_EQ(host.calls, std::vector<std::string>{"AddMember 2 3"});

    // After the chain ends, a miss and a node press open a new chain rather
    // than joining the old end node.
    mouse.press(MouseButton::Right, 0.0f, 0.0f);
    click(5.0f, 5.0f);
    click(1.0f, 0.0f);
    EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(Mouse, ASecondPressOnTheChainsEndNodeAddsNoMemberToItself)
{
    model = makeModel({{0, 0}, {1, 0}});
    mouse.chooseMode(PopupItem::DrawMembers);
    click(0.0f, 0.0f);
    click(0.05f, 0.0f);  // the double click's second press
    EXPECT_TRUE(host.calls.empty());
    click(1.0f, 0.0f);
    EXPECT_EQ(host.calls, std::vector<std::string>{"AddMember 1 2"});
    click(1.0f, 0.0f);
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(mouse.chainStartNode(), 2);
}

TEST_F(Mouse, ARefusedMemberIsNotDrawnAndTheChainGoesOnFromItsEnd)
{
    model = makeModel({{0, 0}, {1, 0}, {2, 0}}, {{1, 2}});
    mouse.chooseMode(PopupItem::DrawMembers);
    click(0.0f, 0.0f);
    host.refuseMembers = true;
    surface.drawn.clear();
    click(1.0f, 0.0f);
    EXPECT_TRUE(surface.linesIn(colours::red).empty());
    EXPECT_EQ(host.rebuilds, 0);
    EXPECT_EQ(mouse.chainStartNode(), 2);
    host.refuseMembers = false;
    click(2.0f, 0.0f);
    EXPECT_EQ(host.calls.back(), "AddMember 2 3");
    EXPECT_EQ(surface.linesIn(colours::red).size(), 1u);
}

TEST_F(Mouse, DeleteTakesTheNodeBeforeAMemberThroughIt)
{
    model = makeModel({{0, 0}, {2, 0}}, {{1, 2}});
    mouse.chooseMode(PopupItem::Delete);
    click(0.05f, 0.05f);
    click(1.0f, 0.1f);
    click(1.0f, 0.5f);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"deleteNode 1", "deleteMember 1"}));
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(Mouse, CloseNodesFindTheHigherNumberAndCloseMembersTheLower)
{
    model = makeModel({{1, 1}, {1.1f, 1}, {0, 0}, {2, 0}}, {{3, 4}, {3, 4}});
    EXPECT_EQ(mouse.seekJoint(1.05f, 1.0f, false), 2);
    const Drawn highlight = surface.circles().back();
    EXPECT_EQ(highlight.pen, colours::yellow);
    EXPECT_FLOAT_EQ(highlight.x1, 1.1f);
    EXPECT_EQ(mouse.findMember(1.0f, 0.1f, false), 1);
    EXPECT_EQ(surface.lines().back().pen, colours::yellow);
}

TEST_F(Mouse, AMemberWhoseEndsCoincideIsHitAtItsNode)
{
    model = makeModel({{3, 3}, {3, 3}}, {{1, 2}});
    EXPECT_EQ(mouse.findMember(3.1f, 3.0f, false), 1);
    EXPECT_EQ(mouse.findMember(3.3f, 3.0f, false), 0);
}

TEST_F(Mouse, SelectMemberOpensItsDetailsOrSaysItWasNotFound)
{
    model = makeModel({{0, 0}, {4, 0}}, {{1, 2}});
    mouse.chooseMode(PopupItem::SelectMember);
    click(2.0f, 0.1f);
    EXPECT_EQ(host.calls, std::vector<std::string>{"member 1"});
    click(5.0f, 2.5f);
    ASSERT_EQ(messenger.recorded.size(), 1u);
    EXPECT_EQ(messenger.recorded[0].text, "\nMember not found: \nx: 5 y: 2.5");
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Information);
}

TEST_F(Mouse, PanMovesTheViewByThePointerTravelAndShowsCoordinates)
{
    surface.setFrame(0.0f, -2.0f, 8.0f, 4.0f);
    mouse.chooseMode(PopupItem::Pan);
    mouse.press(MouseButton::Left, 1.0f, -1.0f);
    mouse.move(3.0f, -1.0f);
    EXPECT_FLOAT_EQ(surface.frameLeft(), -2.0f);
    EXPECT_FLOAT_EQ(surface.frameTop(), -2.0f);
    EXPECT_EQ(host.pointer, PointerShape::Hand);
    EXPECT_EQ(host.panels[coordinatePanel], "x: 3.00   y: 1.00");
    EXPECT_EQ(host.redraws, std::vector<bool>{false});
    mouse.release(MouseButton::Left, 3.0f, -1.0f);
    EXPECT_FALSE(mouse.panning());
    mouse.move(4.0f, -1.0f);
    EXPECT_FLOAT_EQ(surface.frameLeft(), -2.0f);
}

TEST_F(Mouse, ZoomWindowFitsTheBoxThenTheModeReturns)
{
    surface.setFrame(-10.0f, -10.0f, 20.0f, 10.0f);
    mouse.chooseMode(PopupItem::Pan);
    mouse.chooseMode(PopupItem::ZoomWindow);
    EXPECT_EQ(host.panels[mouseModePanel], "Zoom Mode");

    // A release where the press was changes nothing and keeps the box going.
    mouse.press(MouseButton::Left, 1.0f, -2.0f);
    mouse.release(MouseButton::Left, 1.0f, -2.0f);
    EXPECT_FLOAT_EQ(surface.frameLeft(), -10.0f);
    EXPECT_TRUE(mouse.zoomDragging());
    EXPECT_TRUE(host.redraws.empty());

    mouse.move(3.0f, -1.0f);
    for (const Drawn &d : surface.lines()) {
        EXPECT_EQ(d.mode, DrawMode::Invert);
        EXPECT_EQ(d.lineStyle, LineStyle::Dashed);
    }
    mouse.release(MouseButton::Left, 3.0f, -1.0f);
    RecordingSurface fitted;
    setView(fitted, 1.0f, 3.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(surface.frameLeft(), fitted.frameLeft());
    EXPECT_FLOAT_EQ(surface.frameTop(), fitted.frameTop());
    EXPECT_FALSE(mouse.zoomDragging());
    EXPECT_TRUE(mouse.panMode());
    EXPECT_EQ(host.panels[mouseModePanel], "Pan Mode");
    EXPECT_EQ(surface.drawMode(), DrawMode::Copy);
}

TEST_F(Mouse, APressAfterAClickThatMadeNoBoxStartsANewBoxNotAPan)
{
    surface.setFrame(-10.0f, -10.0f, 20.0f, 10.0f);
    mouse.chooseMode(PopupItem::Pan);
    mouse.chooseMode(PopupItem::ZoomWindow);
    mouse.press(MouseButton::Left, 1.0f, -2.0f);
    mouse.release(MouseButton::Left, 1.0f, -2.0f);
    ASSERT_TRUE(mouse.zoomDragging());

    mouse.press(MouseButton::Left, 2.0f, -2.0f);
    EXPECT_FALSE(mouse.panning());
    mouse.move(4.0f, -1.0f);
    EXPECT_FLOAT_EQ(surface.frameLeft(), -10.0f) << "the move drags the box, not the view";
    mouse.release(MouseButton::Left, 4.0f, -1.0f);
    RecordingSurface fitted;
    setView(fitted, 2.0f, 4.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(surface.frameLeft(), fitted.frameLeft());
    EXPECT_FLOAT_EQ(surface.frameTop(), fitted.frameTop());
    EXPECT_FALSE(mouse.zoomDragging());
    EXPECT_FALSE(mouse.panning());
    EXPECT_TRUE(mouse.panMode());
}

TEST_F(Mouse, EachPopupItemSetsOneModeAndItsStatusText)
{
    struct Case {
        PopupItem item;
        const char *text;
    } cases[] = {
        {PopupItem::Pan, "Pan Mode"},
        {PopupItem::DrawNodes, "Draw Node"},
        {PopupItem::DrawMembers, "Draw Member"},
        {PopupItem::SelectMember, "Select Member"},
        {PopupItem::SelectNode, "Select Node"},
        {PopupItem::Delete, "Delete Mode"},
    };
    mouse.stsBarUpdate();
    EXPECT_EQ(host.panels[mouseModePanel], "Mouse Mode");
    EXPECT_EQ(host.panels[analysisPanel], "No Analysis");
    for (const Case &c : cases) {
        mouse.chooseMode(c.item);
        EXPECT_EQ(host.panels[mouseModePanel], c.text);
        const int set = mouse.panMode() + state.drawNodeMode + state.drawMemberMode +
                        mouse.selectMemberMode() + mouse.selectNodeMode() + mouse.deleteMode();
        EXPECT_EQ(set, 1) << c.text;
    }
    model.analysisDone = true;
    mouse.showAnalysisState();
    EXPECT_EQ(host.panels[analysisPanel], "Analysis Done");
}

TEST_F(Mouse, LeavingDeleteModeRestoresThePointer)
{
    mouse.chooseMode(PopupItem::Delete);
    mouse.move(0.0f, 0.0f);
    EXPECT_EQ(host.pointer, PointerShape::UpArrow);
    mouse.chooseMode(PopupItem::SelectNode);
    EXPECT_EQ(host.pointer, PointerShape::Default);
}

}  // namespace
}  // namespace kelvane
