// SPDX-License-Identifier: GPL-3.0-or-later
// The supports and actions of the node and member details: their lines, a
// command taken for the one joint or member, and a refused one.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "fakehost.h"
#include "model/actioncommands.h"
#include "screenshot.h"
#include "ui/actionspanel.h"
#include "ui/detaildialogs.h"
#include "ui/frmmemberdetails.h"
#include "ui/frmnodedetails.h"

namespace kelvane {
namespace {

using testing::FakeHost;

class ActionsPanelTest : public ::testing::Test {
protected:
    // A 4 m bar from a pinned node 1 to node 2 on rollers (code 1).
    ActionsPanelTest() : dialogs(host)
    {
        host.load({{0, 0, 0, 0, 3}, {4, 0, 10, 0, 1}}, {{1, 2, 200, 1000, 0}});
    }
    void command(QWidget &dialog, const char *text)
    {
        auto *box = dialog.findChild<QLineEdit *>("txtAction");
        ASSERT_NE(box, nullptr);
        box->setText(QString::fromLatin1(text));
        dialog.findChild<QPushButton *>("cmdAction")->click();
    }
    std::string lines(QWidget &dialog)
    {
        return dialog.findChild<QLabel *>("lblActions")->text().toStdString();
    }

    FakeHost host;
    DetailDialogs dialogs;
};

TEST_F(ActionsPanelTest, NodeDetailsTakeACommandForTheirJoint)
{
    frmNodeDetails &node = dialogs.showNode(2);
    EXPECT_EQ(lines(node), "None beyond the table row");
    command(node, "roller 30");
    command(node, "ky 8");
    EXPECT_EQ(lines(node), "Inclined roller at 30 deg\nSpring in y of 8 kN/mm");
    EXPECT_EQ(host.supports.joints, (std::vector<JointSupport>{{2, 30.0, {}, 8.0, {}}}));
    EXPECT_TRUE(node.findChild<QLineEdit *>("txtAction")->text().isEmpty());
    testing::saveScreenshot(node, "node-details-supports");
    // A settlement of an inclined roller's joint is refused by name; the box
    // keeps what was typed.
    command(node, "settle dy -5");
    ASSERT_EQ(host.scripted.texts().size(), 1u);
    EXPECT_NE(host.scripted.texts()[0].find("joint 2"), std::string::npos);
    EXPECT_EQ(node.findChild<QLineEdit *>("txtAction")->text(), "settle dy -5");
    EXPECT_TRUE(host.actions.empty());
}

TEST_F(ActionsPanelTest, MemberDetailsSayTheBendingIsNotAnalysed)
{
    frmMemberDetails &member = dialogs.showMember(1);
    command(member, "udl y -2");
    EXPECT_EQ(lines(member), std::string("Uniform load of -2 kN/m in y in load case \"Case 1\"\n") +
                                 memberBendingNote);
    testing::saveScreenshot(member, "member-details-loads");
}

}  // namespace
}  // namespace kelvane
