// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: its texts, the build's version, and OK discarding the box.
#include "ui/frmabout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace kelvane {
namespace {

QString labelText(const QWidget &box, const char *name)
{
    const auto *label = box.findChild<QLabel *>(name);
    return label ? label->text() : QString("<no %1>").arg(name);
}

TEST(AboutBox, ShowsTheProgramAndItsVersion)
{
    frmAbout box;
    EXPECT_EQ(box.windowTitle(), "About Kelvane");
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(labelText(box, "lblTitle"), "Kelvane");
    EXPECT_EQ(labelText(box, "lblVersion"), "Version 3.0.0");
    EXPECT_EQ(labelText(box, "lblDescription"),
              "Kelvane is a program for the analysis of pin jointed trusses. It features a "
              "graphical user interface for input and results, but gives the engineer direct "
              "access to the numerical data before and after an analysis.");
    EXPECT_EQ(labelText(box, "lblFeatures"),
              "Kelvane 3.0 features viewing of the stiffness matrix analysis method as it "
              "procedues through solution - particularly useful for students.");
    EXPECT_EQ(labelText(box, "lblFeedback"),
              "Feedback, good and bad, is welcome and forms this program's future.");
    EXPECT_TRUE(labelText(box, "lblDisclaimer").contains("warranty"));
    EXPECT_TRUE(labelText(box, "lblDisclaimer").contains("liability"));
    const auto *icon = box.findChild<QLabel *>("picIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());  // the compiled-in program icon
    EXPECT_EQ(box.findChild<QPushButton *>("cmdOK")->text(), "OK");
}

TEST(AboutBox, EachShowingIsANewBoxThatOkDiscards)
{
    QPointer<frmAbout> first = frmAbout::showAbout();
    QPointer<frmAbout> second = frmAbout::showAbout();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible());

    first->findChild<QPushButton *>("cmdOK")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

}  // namespace
}  // namespace kelvane
