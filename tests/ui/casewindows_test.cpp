// SPDX-License-Identifier: GPL-3.0-or-later
// The Load Cases and Combinations windows driven through their actions,
// fields and table cells, on a host that keeps the project and records each
// step it is asked to make.
#include "ui/frmcombinations.h"
#include "ui/frmloadcases.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <vector>

#include "accessnames.h"
#include "screenshot.h"
#include "scriptedmessenger.h"

namespace kelvane {
namespace {

class FakeCaseHost : public CaseHost {
public:
    const ProjectData &project() override { return data; }
    Messenger &messenger() override { return messages; }
    CaseSelection selection() override { return shown; }
    void select(const CaseSelection &selection) override
    {
        shown = selection;
        if (selection.kind == ShownKind::LoadCase)
            inTables = selection.number;
    }
    int shownCase() override { return inTables; }
    void editCases(const std::string &step, const std::function<void(ProjectData &)> &edit) override
    {
        ProjectData edited = data;
        edit(edited);
        if (edited == data)
            return;
        data = std::move(edited);
        steps.push_back(step);
    }
    int duplicateLoadCase(int number) override
    {
        steps.push_back("Duplicate Load Case");
        return kelvane::duplicateLoadCase(data, TrussModel{}, LoadCase{}, 0, number);
    }
    bool deleteLoadCase(int number) override
    {
        if (inTables == number) {
            shown = {};
            inTables = 1;
        }
        steps.push_back("Delete Load Case");
        return kelvane::deleteLoadCase(data, number);
    }

    ProjectData data;
    CaseSelection shown;
    int inTables = 1;
    std::vector<std::string> steps;
    testing::ScriptedMessenger messages;
};

void trigger(QWidget &window, const char *name)
{
    auto *action = window.findChild<QAction *>(name);
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
}

bool enabled(QWidget &window, const char *name)
{
    auto *action = window.findChild<QAction *>(name);
    return action && action->isEnabled();
}

// Types text into a cell of the table as the user does: F2, the text, Return.
void typeIntoCell(QTableWidget *table, int row, int column, const QString &text)
{
    // Editors closed before are deleted first, so the one found is the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    table->setCurrentCell(row, column);
    QTest::keyClick(table, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits in a queued call
}

TEST(CaseWindowsTest, LoadCasesWindowEditsTheCases)
{
    FakeCaseHost host;
    frmLoadCases window(host);
    auto *table = window.findChild<QTableWidget *>("tblLoadCases");
    auto *name = window.findChild<QLineEdit *>("txtCaseName");
    auto *kind = window.findChild<QComboBox *>("cboCaseKind");
    ASSERT_TRUE(table && name && kind);
    EXPECT_EQ(testing::unnamedControls(window), std::vector<std::string>{});
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_FALSE(enabled(window, "actDeleteLoadCase"));  // case 1 is the model's own

    trigger(window, "actAddLoadCase");
    ASSERT_EQ(host.data.loadCases.size(), 2u);
    EXPECT_EQ(window.currentCase(), 2);
    EXPECT_EQ(name->text(), QStringLiteral("Case 2"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Wind from the left"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(host.data.loadCases[1].name, "Wind from the left");
    kind->setCurrentIndex(3);
    emit kind->activated(3);
    EXPECT_EQ(host.data.loadCases[1].kind, LoadCaseKind::Wind);
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("Wind"));

    // A name taken by another case is refused and nothing changes.
    window.setCurrentCase(1);
    name->setText(QStringLiteral("Wind from the left"));
    trigger(window, "actRenameLoadCase");
    EXPECT_EQ(host.data.loadCases[0].name, "Case 1");
    EXPECT_EQ(host.messages.texts(),
              std::vector<std::string>{"There is a load case named Wind from the left already."});
    EXPECT_EQ(name->text(), QStringLiteral("Case 1"));

    window.setCurrentCase(2);
    trigger(window, "actDuplicateLoadCase");
    EXPECT_EQ(host.data.loadCases.at(2).name, "Wind from the left (copy)");
    EXPECT_EQ(host.data.loadCases[2].kind, LoadCaseKind::Wind);
    EXPECT_EQ(window.currentCase(), 3);

    trigger(window, "actShowLoadCase");
    EXPECT_EQ(host.shown, (CaseSelection{ShownKind::LoadCase, 3}));
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("3 (shown)"));

    host.messages.answerNo();
    trigger(window, "actDeleteLoadCase");
    EXPECT_EQ(host.data.loadCases.size(), 3u);
    host.messages.answerYes();
    trigger(window, "actDeleteLoadCase");
    EXPECT_EQ(host.data.loadCases.size(), 2u);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"Add Load Case", "Rename Load Case", "Load Case Kind",
                                        "Duplicate Load Case", "Delete Load Case"}));
    window.show();
    testing::saveScreenshot(window, "loadcases");
}

TEST(CaseWindowsTest, CombinationsWindowGeneratesAndEdits)
{
    FakeCaseHost host;
    host.data.loadCases[0] = {"Dead", LoadCaseKind::Permanent, {}, {}, {}};
    addLoadCase(host.data, "Imposed", LoadCaseKind::Imposed);
    addLoadCase(host.data, "Wind", LoadCaseKind::Wind);
    frmCombinations window(host);
    auto *table = window.findChild<QTableWidget *>("tblCombinations");
    auto *rule = window.findChild<QComboBox *>("cboCombinationRule");
    auto *kind = window.findChild<QComboBox *>("cboCombinationKind");
    ASSERT_TRUE(table && rule && kind);
    EXPECT_EQ(testing::unnamedControls(window), std::vector<std::string>{});
    EXPECT_FALSE(enabled(window, "actDeleteCombination"));

    trigger(window, "actGenerateCombinations");  // EN 1990 6.10 first
    ASSERT_EQ(host.data.combinations.size(), 3u);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), frmCombinations::factorColumn + 3);
    EXPECT_EQ(table->horizontalHeaderItem(frmCombinations::factorColumn + 2)->text(),
              QStringLiteral("3: Wind"));
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("EN 1990 6.10, Imposed leading"));
    EXPECT_EQ(table->item(0, frmCombinations::factorColumn + 2)->text(), QStringLiteral("0.9"));
    EXPECT_EQ(table->item(2, frmCombinations::factorColumn + 1)->text(), QString());

    // A factor typed in, a cell emptied, a text that is no number.
    typeIntoCell(table, 0, frmCombinations::factorColumn + 2, QStringLiteral("1.05"));
    EXPECT_EQ(combinationFactor(host.data.combinations[0], 3), 1.05);
    typeIntoCell(table, 0, frmCombinations::factorColumn + 1, QString());
    EXPECT_EQ(combinationFactor(host.data.combinations[0], 2), 0.0);
    typeIntoCell(table, 0, frmCombinations::factorColumn, QStringLiteral("x"));
    EXPECT_EQ(combinationFactor(host.data.combinations[0], 1), 1.35);
    EXPECT_EQ(table->item(0, frmCombinations::factorColumn)->text(), QStringLiteral("1.35"));
    EXPECT_EQ(host.messages.texts(),
              std::vector<std::string>{"A factor is a number, such as 1.35."});
    typeIntoCell(table, 1, 0, QStringLiteral("ULS wind"));
    EXPECT_EQ(host.data.combinations[1].name, "ULS wind");

    window.setCurrentCombination(2);
    emit kind->activated(1);
    EXPECT_EQ(host.data.combinations[1].kind, CombinationKind::Serviceability);
    trigger(window, "actShowCombination");
    EXPECT_EQ(host.shown, (CaseSelection{ShownKind::Combination, 2}));

    rule->setCurrentIndex(3);  // ASCE 7
    trigger(window, "actGenerateCombinations");
    EXPECT_EQ(host.data.combinations.size(), 3u + 4u);  // 1, 2, 4 and 6
    EXPECT_EQ(host.data.combinations[3].name, "ASCE 7 LRFD 1: 1.4D");
    trigger(window, "actAddCombination");
    EXPECT_EQ(host.data.combinations.back().name, "Combination 8");
    EXPECT_EQ(host.data.combinations.back().factors.size(), 3u);
    window.setCurrentCombination(1);
    trigger(window, "actDeleteCombination");
    EXPECT_EQ(host.data.combinations.front().name, "ULS wind");
    EXPECT_EQ(host.steps, (std::vector<std::string>{"Generate Combinations", "Combination Factor",
                                                    "Combination Factor", "Rename Combination",
                                                    "Combination Kind", "Generate Combinations",
                                                    "Add Combination", "Delete Combination"}));
    window.show();
    testing::saveScreenshot(window, "combinations");
}

}  // namespace
}  // namespace kelvane
