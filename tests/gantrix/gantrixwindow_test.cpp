// The Gantrix window driven through its fields, actions and keys, with the
// dialogs answered by a scripted messenger and Kelvane's launch recorded.
#include "gantrix/gantrixwindow.h"

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "files/modelfile.h"
#include "gantrix/generator.h"
#include "gantrix/parameterform.h"
#include "scriptedmessenger.h"

namespace kelvane::gantrix {
namespace {

namespace fs = std::filesystem;

struct Launch {
    QString program;
    QStringList arguments;
};

// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a gtest fixture
class GantrixWindowTest : public ::testing::Test {
protected:
    GantrixWindowTest() : window(messenger)
    {
        window.setLauncher([this](const QString &program, const QStringList &arguments) {
            launches.push_back({program, arguments});
            return launcherWorks;
        });
        folder = fs::path(::testing::TempDir()) / "gantrix_window_test";
        fs::create_directories(folder);
    }
    ~GantrixWindowTest() override { fs::remove_all(folder); }

    QAction *action(const char *name)
    {
        auto *a = window.findChild<QAction *>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    template <typename T> T *field(const char *name)
    {
        auto *w = window.findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton *button(const QString &text)
    {
        for (auto *b : window.findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    std::string file(const char *name) const { return (folder / name).string(); }

    testing::ScriptedMessenger messenger;
    GantrixWindow window;
    std::vector<Launch> launches;
    bool launcherWorks = true;
    fs::path folder;
};

TEST_F(GantrixWindowTest, StartsWithAValidPrattGirderThatKelvaneAnalyses)
{
    EXPECT_EQ(window.windowTitle(), "Gantrix");
    ASSERT_TRUE(window.isValid());
    EXPECT_EQ(window.model().nodeCount, 14);
    EXPECT_EQ(window.model().memberCount, 25);
    EXPECT_EQ(field<QLabel>("counts")->text(), "14 joints, 25 members (Kelvane capacity 25)");
    EXPECT_TRUE(action("actionSaveAs")->isEnabled());
    EXPECT_TRUE(action("actionOpenInKelvane")->isEnabled());

    window.runCheck();
    EXPECT_TRUE(window.lastCheck().solved);
    EXPECT_TRUE(field<QLabel>("verdict")->text().startsWith("Kelvane analyses this truss:"));
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(GantrixWindowTest, BadValuesAreRefusedBesideTheirFieldAndBlockSaving)
{
    field<QDoubleSpinBox>("span")->setValue(0.0);
    field<QSpinBox>("panels")->setValue(5);
    EXPECT_FALSE(window.isValid());
    EXPECT_EQ(field<QLabel>("spanError")->text(), "Span must be greater than 0 m.");
    EXPECT_EQ(field<QLabel>("panelsError")->text(),
              "A Pratt girder needs an even number of panels.");
    EXPECT_TRUE(field<QLabel>("depthError")->text().isEmpty());
    EXPECT_FALSE(action("actionSaveAs")->isEnabled());
    EXPECT_FALSE(action("actionOpenInKelvane")->isEnabled());
    EXPECT_FALSE(button("Save As...")->isEnabled());
    EXPECT_FALSE(button("Open in Kelvane")->isEnabled());
    EXPECT_FALSE(window.saveAs()) << "no dialog is asked for (the messenger would fail the test)";
    EXPECT_EQ(window.model().nodeCount, 0) << "no stale truss is left to save";

    field<QDoubleSpinBox>("span")->setValue(10.0);
    field<QSpinBox>("panels")->setValue(4);
    EXPECT_TRUE(window.isValid());
    EXPECT_TRUE(field<QLabel>("spanError")->text().isEmpty());
    EXPECT_TRUE(action("actionSaveAs")->isEnabled());
    EXPECT_EQ(window.model().nodes(window.model().nodeCount, NODE_X), 10.0f);
}

TEST_F(GantrixWindowTest, ATextTheFieldCannotTakeIsRefusedNotReplacedByTheOldValue)
{
    QDoubleSpinBox *span = field<QDoubleSpinBox>("span");
    span->selectAll();
    QTest::keyClicks(span, "-");  // the field cannot take a minus: "- m"
    EXPECT_FALSE(window.isValid());
    EXPECT_EQ(field<QLabel>("spanError")->text(), "Span must be a number of metres.");
    EXPECT_FALSE(action("actionSaveAs")->isEnabled());

    span->selectAll();
    QTest::keyClicks(span, "16");
    EXPECT_TRUE(window.isValid());
}

TEST_F(GantrixWindowTest, TheFieldsDescribeTheTrussThatIsGenerated)
{
    auto *type = field<QComboBox>("type");
    type->setCurrentIndex(type->findText("Fink roof truss"));
    field<QDoubleSpinBox>("depth")->setValue(3.0);
    field<QSpinBox>("panels")->setValue(4);
    field<QDoubleSpinBox>("jointLoad")->setValue(7.5);
    field<QComboBox>("rightSupport")->setCurrentIndex(0);  // pinned
    const TrussParameters p = window.parameters();
    EXPECT_EQ(p.type, TrussType::FinkRoof);
    EXPECT_EQ(p.rightSupport, SupportKind::Pinned);

    TrussModel expected;
    ASSERT_TRUE(generateTruss(p, expected).empty());
    EXPECT_EQ(window.model(), expected);
    EXPECT_EQ(window.model().nodeCount, 7);
    EXPECT_EQ(window.model().nodes(7, NODE_SUPPORT), 3.0f);
    EXPECT_EQ(window.model().nodes(4, NODE_FY), -7.5f);
    EXPECT_EQ(field<QSpinBox>("panels")->singleStep(), 2) << "arrows step over odd counts";

    // Setting the parameters as a whole shows them in the fields.
    TrussParameters warren;
    warren.type = TrussType::WarrenGirder;
    warren.panels = 5;
    warren.loadedChord = LoadedChord::Bottom;
    window.setParameters(warren);
    EXPECT_EQ(type->currentText(), "Warren girder");
    EXPECT_EQ(window.parameters().loadedChord, LoadedChord::Bottom);
    EXPECT_EQ(window.model().nodeCount, 11);
}

TEST_F(GantrixWindowTest, SaveAsWritesAKelvaneFileThatReadsBackEqual)
{
    messenger.answerFileDialog(file("girder.kvn"));
    action("actionSaveAs")->trigger();
    ASSERT_EQ(messenger.dialogs.size(), 1u);
    const FileDialogRequest &request = messenger.dialogs[0];
    EXPECT_EQ(request.title, "Save As");
    EXPECT_EQ(request.filter, "Kelvane files|*.kvn");
    EXPECT_EQ(request.defaultSuffix, "kvn");
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_TRUE(messenger.recorded.empty());

    TrussModel back;
    std::string error;
    ASSERT_TRUE(loadModelFile(file("girder.kvn"), back, error)) << error;
    EXPECT_EQ(back, window.model());

    // The next dialog opens where the last file went; Cancel writes nothing.
    messenger.answerFileDialog(std::nullopt);
    EXPECT_FALSE(window.saveAs());
    EXPECT_EQ(fs::path(messenger.dialogs[1].initialFolder), folder);
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(GantrixWindowTest, AFailedSaveIsReportedAndStartsNothing)
{
    messenger.answerFileDialog(file("missing-folder/truss.kvn"));
    EXPECT_FALSE(window.openInKelvane());
    ASSERT_EQ(messenger.recorded.size(), 1u);
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Critical);
    EXPECT_EQ(messenger.recorded[0].title, "Gantrix");
    EXPECT_EQ(messenger.recorded[0].text.rfind(
                  "The truss could not be saved to\n" + file("missing-folder/truss.kvn") + "\n", 0),
              0u);
    EXPECT_TRUE(launches.empty());
}

TEST_F(GantrixWindowTest, OpenInKelvaneSavesThenStartsKelvaneOnTheFile)
{
    messenger.answerFileDialog(file("for kelvane.kvn"));
    action("actionOpenInKelvane")->trigger();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, QCoreApplication::applicationDirPath() + "/kelvane");
    EXPECT_EQ(launches[0].arguments, QStringList{QString::fromStdString(file("for kelvane.kvn"))});
    EXPECT_TRUE(fs::exists(file("for kelvane.kvn")));
    EXPECT_TRUE(messenger.recorded.empty());

    launcherWorks = false;
    messenger.answerFileDialog(file("again.kvn"));
    EXPECT_FALSE(window.openInKelvane());
    ASSERT_EQ(messenger.recorded.size(), 1u);
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messenger.recorded[0].text, "Kelvane could not be started:\n" +
                                              GantrixWindow::kelvaneProgram().toStdString() +
                                              "\nThe truss is saved in\n" + file("again.kvn"));
    EXPECT_TRUE(fs::exists(file("again.kvn")));
}

TEST_F(GantrixWindowTest, KeyboardSavesWithCtrlSAndQuitsWithCtrlQ)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    messenger.answerFileDialog(file("keys.kvn"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messenger.dialogs.size(), 1u);
    EXPECT_TRUE(fs::exists(file("keys.kvn")));

    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace kelvane::gantrix
