// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands without windows: dialogs answered by a scripted
// messenger, the windows' parts recorded through the hooks.
#include "files/filecommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

#include "files/modelfile.h"
#include "files/projectfile.h"
#include "scriptedmessenger.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

TrussModel twoNodeModel()
{
    TrussModel model;
    model.nodeCount = 2;
    model.memberCount = 1;
    model.resetTables();
    model.nodes(2, NODE_X) = 3.0f;
    model.nodes(1, NODE_SUPPORT) = 3.0f;
    model.nodes(2, NODE_FY) = -10.0f;
    model.members(1, MEMBER_NODE_I) = 1.0f;
    model.members(1, MEMBER_NODE_J) = 2.0f;
    model.members(1, MEMBER_E) = 200.0f;
    model.members(1, MEMBER_A) = 1000.0f;
    return model;
}

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("kelvane_filecommands_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        model = twoNodeModel();
        context.dataFolder = (folder / "data").string();
        context.hooks.gridsToModel = [this] { ++gridsToModelCalls; };
        context.hooks.refreshAfterOpen = [this] { ++refreshCalls; };
        context.hooks.addRecentFile = [this](const std::string &path) { recent.push_back(path); };
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string &name) const { return (folder / name).string(); }

    fs::path folder;
    TrussModel model;
    std::string currentFileName;
    testing::ScriptedMessenger messenger;
    FileContext context{model, currentFileName, messenger, {}, {}, {}};
    int gridsToModelCalls = 0;
    int refreshCalls = 0;
    std::vector<std::string> recent;
};

TEST_F(FileCommandsTest, DialogsCarryTheirTitlesFiltersAndChecks)
{
    context.dialogFolder = "/somewhere/KVN";
    const auto saveAs = saveAsDialog(context);
    EXPECT_EQ(saveAs.title, "Save As");
    EXPECT_EQ(saveAs.filter, "Kelvane files|*.kvn|Kelvane projects|*.kvnp|All files|*.*");
    EXPECT_EQ(saveAs.defaultSuffix, "kvn");
    EXPECT_TRUE(saveAs.confirmOverwrite);
    EXPECT_FALSE(saveAs.mustExist);
    EXPECT_EQ(saveAs.initialFolder, "/somewhere/KVN");
    const auto open = openDialog(context);
    EXPECT_EQ(open.title, "Open");
    EXPECT_EQ(open.filter, "Kelvane files and projects|*.kvn *.kvnp|Kelvane files|*.kvn|"
                           "Kelvane projects|*.kvnp|All files|*.*");
    EXPECT_FALSE(open.confirmOverwrite);
    EXPECT_TRUE(open.mustExist);
    const auto picture = savePictureDialog(context);
    EXPECT_EQ(picture.title, "Save Truss Display As");
    EXPECT_EQ(picture.filter, "Bitmap files|*.bmp|All files|*.*");
    EXPECT_EQ(picture.defaultSuffix, "bmp");
    EXPECT_TRUE(picture.confirmOverwrite);
}

TEST_F(FileCommandsTest, SaveWithoutANameAsksAndCancelChangesNothing)
{
    messenger.answerFileDialog(std::nullopt);
    saveModel(context, true);
    ASSERT_EQ(messenger.dialogs.size(), 1u);
    EXPECT_EQ(messenger.dialogs[0].title, "Save As");
    EXPECT_TRUE(currentFileName.empty());
    EXPECT_EQ(gridsToModelCalls, 0);
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(FileCommandsTest, EmptyNameAsksAgainThenSavesTheWholeFile)
{
    messenger.answerFileDialog(std::string());
    messenger.answerFileDialog(path("bridge.kvn"));
    saveModel(context, false);
    ASSERT_EQ(messenger.texts(), std::vector<std::string>{"Please Name a File"});
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Information);
    EXPECT_EQ(currentFileName, path("bridge.kvn"));
    EXPECT_EQ(gridsToModelCalls, 1);
    std::ifstream in(currentFileName, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, modelFileBytes(model));

    // Save to the current name goes without a dialog.
    saveModel(context, true);
    EXPECT_EQ(messenger.dialogs.size(), 2u);
    EXPECT_EQ(gridsToModelCalls, 2);
}

TEST_F(FileCommandsTest, FailedSaveAsKeepsTheNewNameAndReportsTheReason)
{
    const std::string name = path("missing/bridge.kvn");
    messenger.answerFileDialog(name);
    saveModel(context, false);
    EXPECT_EQ(currentFileName, name);
    ASSERT_EQ(messenger.recorded.size(), 1u);
    const auto &shown = messenger.recorded[0];
    EXPECT_EQ(shown.icon, MessageIcon::None);
    const std::string head = "Error while saving file " + name + "\n";
    EXPECT_EQ(shown.text.substr(0, head.size()), head);
    EXPECT_GT(shown.text.size(), head.size());
}

TEST_F(FileCommandsTest, SaveInAFolderThatCannotBeWrittenSaysSoAndKeepsTheFile)
{
    const fs::path locked = folder / "locked";
    fs::create_directories(locked);
    const std::string name = (locked / "bridge.kvn").string();
    std::ofstream(name, std::ios::binary) << "previous model";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (std::ofstream(locked / "probe")) {
        fs::permissions(locked, fs::perms::owner_all);
        GTEST_SKIP() << "this user may write in read-only folders";
    }
    currentFileName = name;
    saveModel(context, true);
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(messenger.texts(),
              std::vector<std::string>{
                  "Error while saving file " + name + "\nThe folder " + locked.string() +
                  " cannot be written to (Permission denied), so the file cannot be replaced "
                  "safely and has been left as it was; save the model into another folder with "
                  "Save As"});
    std::ifstream in(name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous model");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

TEST_F(FileCommandsTest, FailureOnTheWayToTheFileIsTheSaveMessage)
{
    // An exception must end the command with its message, never leave it.
    currentFileName = path("bridge.kvn");
    context.hooks.gridsToModel = [] { throw std::runtime_error("grid rebuild failed"); };
    saveModel(context, true);
    EXPECT_EQ(messenger.texts(),
              std::vector<std::string>{"Error while saving file " + path("bridge.kvn") +
                                       "\ngrid rebuild failed"});
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::None);
    EXPECT_EQ(currentFileName, path("bridge.kvn"));

    messenger.clear();
    context.hooks.savePicture = [](const std::string &) -> std::string {
        throw std::runtime_error("no surface");
    };
    messenger.answerFileDialog(path("view.bmp"));
    saveDisplayPicture(context);
    EXPECT_EQ(messenger.texts(), std::vector<std::string>{"Error while saving file " +
                                                          path("view.bmp") + "\nno surface"});
}

TEST_F(FileCommandsTest, OpenReplacesTheModelAndRefreshes)
{
    std::string error;
    ASSERT_TRUE(saveModelFile(path("bridge.kvn"), model, error));
    TrussModel empty;
    empty.resetTables();
    model = empty;
    messenger.answerFileDialog(path("bridge.kvn"));
    EXPECT_TRUE(openModel(context, ""));
    EXPECT_EQ(model.nodeCount, 2);
    EXPECT_EQ(model.nodes, twoNodeModel().nodes);
    EXPECT_EQ(currentFileName, path("bridge.kvn"));
    EXPECT_EQ(recent, std::vector<std::string>{path("bridge.kvn")});
    EXPECT_EQ(refreshCalls, 1);
    EXPECT_EQ(fileNamePart(currentFileName), "bridge.kvn");
}

TEST_F(FileCommandsTest, FailedOpenLeavesTheModelAndEmptiesTheName)
{
    {
        std::ofstream bad(path("short.kvn"), std::ios::binary);
        bad << "abcdefgh";  // a header promising far more than follows
    }
    ASSERT_EQ(::mkfifo(path("pipe.kvn").c_str(), 0600), 0);
    std::filesystem::create_directory(path("folder.kvn"));
    const TrussModel before = model;
    const std::pair<std::string, std::string> cases[] = {
        {path("short.kvn"), "The file ends before the tables are complete (25699 nodes and "
                            "26213 members take 1665366 bytes; the file holds 8)"},
        {path("gone.kvn"), "No such file or directory"},
        {path("folder.kvn"), "It is a folder, not a file"},
        {path("pipe.kvn"), "It is not a regular file (a pipe, device or socket)"},
    };
    for (const auto &[name, reason] : cases) {
        SCOPED_TRACE(name);
        messenger.clear();
        currentFileName = "previous.kvn";
        EXPECT_FALSE(openModel(context, name));
        EXPECT_EQ(model, before);
        EXPECT_TRUE(currentFileName.empty());
        EXPECT_EQ(messenger.texts(), std::vector<std::string>{"Unkown error while opening file " +
                                                              name + "\n" + reason});
        EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::None);
    }
    EXPECT_EQ(refreshCalls, 0);
    EXPECT_TRUE(recent.empty());
}

TEST_F(FileCommandsTest, FailureWhileRefreshingIsTheOpenMessage)
{
    std::string error;
    ASSERT_TRUE(saveModelFile(path("bridge.kvn"), model, error));
    context.hooks.refreshAfterOpen = [] { throw std::runtime_error("broken window"); };
    EXPECT_FALSE(openModel(context, path("bridge.kvn")));
    EXPECT_EQ(messenger.texts(), std::vector<std::string>{"Unkown error while opening file " +
                                                          path("bridge.kvn") + "\nBroken window"});
    EXPECT_TRUE(currentFileName.empty());
}

TEST_F(FileCommandsTest, CancelledOpenChangesNothing)
{
    currentFileName = "kept.kvn";
    messenger.answerFileDialog(std::nullopt);
    EXPECT_FALSE(openModel(context, ""));
    EXPECT_EQ(currentFileName, "kept.kvn");
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(FileCommandsTest, NewNamesTheDataFolderFileAndSaveWritesItWithoutADialog)
{
    std::vector<std::string> order;
    context.hooks.startUp = [&] { order.push_back("startUp"); };
    context.hooks.clearDisplay = [&] { order.push_back("clearDisplay"); };
    context.hooks.clearGrids = [&] { order.push_back("clearGrids"); };
    newModel(context);
    EXPECT_EQ(order, (std::vector<std::string>{"startUp", "clearDisplay", "clearGrids"}));
    EXPECT_EQ(currentFileName, context.dataFolder + "/newTruss.kvn");
    saveModel(context, true);
    EXPECT_TRUE(messenger.dialogs.empty());
    EXPECT_TRUE(fs::exists(currentFileName));
}

TEST_F(FileCommandsTest, CheckpointPassesTheModelThroughTheFile)
{
    model.analysisDone = true;
    model.members(1, MEMBER_FORCE) = 5.0f;  // not part of the file's meaning, but stored
    EXPECT_TRUE(checkpointModel(context));
    EXPECT_TRUE(fs::exists(context.dataFolder + "/temp_truss.kvn"));
    EXPECT_TRUE(model.analysisDone);
    EXPECT_EQ(model.nodes, twoNodeModel().nodes);
}

TEST_F(FileCommandsTest, UnwritableCheckpointIsSilentAndKeepsTheModel)
{
    // A plain file where the data folder should be: nothing can be made in it.
    {
        std::ofstream blocker(path("blocker"));
    }
    context.dataFolder = path("blocker");
    const TrussModel before = model;
    EXPECT_FALSE(checkpointModel(context));
    EXPECT_EQ(model, before);
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(FileCommandsTest, PictureGoesToTheChosenNameOrReportsTheFailure)
{
    std::vector<std::string> written;
    context.hooks.savePicture = [&](const std::string &name) {
        written.push_back(name);
        return name.find("bad") == std::string::npos ? std::string() : std::string("denied");
    };
    messenger.answerFileDialog(std::string());
    messenger.answerFileDialog(path("view.png"));
    saveDisplayPicture(context);
    EXPECT_EQ(written, std::vector<std::string>{path("view.png")});
    EXPECT_EQ(messenger.texts(), std::vector<std::string>{"Please Name a File"});
    EXPECT_TRUE(currentFileName.empty());

    messenger.clear();
    messenger.answerFileDialog(path("bad.bmp"));
    saveDisplayPicture(context);
    EXPECT_EQ(messenger.texts(),
              std::vector<std::string>{"Error while saving file " + path("bad.bmp") + "\ndenied"});

    messenger.clear();
    messenger.answerFileDialog(std::nullopt);
    saveDisplayPicture(context);
    EXPECT_TRUE(messenger.recorded.empty());
}

// A project of two cases and a combination around the two-node model.
ProjectData twoCases()
{
    ProjectData data;
    data.details.title = "Footbridge";
    data.loadCases[0].name = "Dead load";
    data.loadCases[0].kind = LoadCaseKind::Permanent;
    data.loadCases.push_back({"Wind", LoadCaseKind::Wind, {{2, 1.5, 0.0, {}}}, {}, {}});
    data.combinations.push_back(
        {"ULS", CombinationKind::Ultimate, {{1, 1.35, {}}, {2, 1.5, {}}}, {}});
    return data;
}

std::string contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FileCommandsTest, AProjectOpensAndSavesBackWhole)
{
    std::string error;
    // Named as a model file: Open goes by the content.
    ASSERT_TRUE(saveProjectFile(path("bridge.kvn"), projectOf(twoNodeModel(), twoCases()), error));
    ASSERT_TRUE(saveProjectFile(path("bridge.kvnp"), projectOf(twoNodeModel(), twoCases()), error));
    const std::string written = contents(path("bridge.kvnp"));

    ProjectData data;
    context.project = &data;
    model = TrussModel{};
    ASSERT_TRUE(openModel(context, path("bridge.kvn")));
    EXPECT_EQ(model, twoNodeModel());
    EXPECT_EQ(data, twoCases());
    ASSERT_TRUE(openModel(context, path("bridge.kvnp")));
    EXPECT_TRUE(saveModel(context, true));
    EXPECT_TRUE(messenger.recorded.empty());  // a project file keeps it all: no question
    EXPECT_EQ(contents(path("bridge.kvnp")), written);

    // A model file opened reads as one plain case, whatever was open before.
    ASSERT_TRUE(saveModelFile(path("plain.kvn"), twoNodeModel(), error));
    ASSERT_TRUE(openModel(context, path("plain.kvn")));
    EXPECT_EQ(data, ProjectData{});
    EXPECT_TRUE(saveModel(context, true));
    const std::vector<unsigned char> plain = modelFileBytes(twoNodeModel());
    EXPECT_EQ(contents(path("plain.kvn")), std::string(plain.begin(), plain.end()));
    EXPECT_TRUE(messenger.recorded.empty());

    ASSERT_TRUE(openModel(context, path("bridge.kvnp")));
    newModel(context);
    EXPECT_EQ(data, ProjectData{});
}

TEST_F(FileCommandsTest, SavingIntoAModelFileAsksBeforeDroppingPartOfTheProject)
{
    ProjectData data = twoCases();
    context.project = &data;
    const std::string question =
        "The model file bridge.kvn holds the model and load case 1 only. Saving it drops:\n"
        "  the project details\n"
        "  the name and kind of load case 1 (Dead load)\n"
        "  load case 2 (Wind)\n"
        "  combination ULS\n"
        "\n"
        "Save everything in the project file bridge.kvnp instead?";

    // Yes: the project file beside it, which becomes the current file.
    currentFileName = path("bridge.kvn");
    messenger.answerYes();
    EXPECT_TRUE(saveModel(context, true));
    EXPECT_EQ(messenger.texts(), std::vector<std::string>{question});
    EXPECT_EQ(currentFileName, path("bridge.kvnp"));
    EXPECT_FALSE(fs::exists(path("bridge.kvn")));
    Project read;
    std::string error;
    ASSERT_TRUE(loadProjectFile(path("bridge.kvnp"), read, error)) << error;
    EXPECT_EQ(static_cast<const ProjectData &>(read), twoCases());

    // The project file exists: replacing it is asked, and No writes nothing.
    const std::string before = contents(path("bridge.kvnp"));
    data.details.title = "Changed";
    messenger.clear();
    currentFileName = path("bridge.kvn");
    messenger.answerYes();
    messenger.answerNo();
    EXPECT_FALSE(saveModel(context, true));
    ASSERT_EQ(messenger.texts().size(), 2u);
    EXPECT_EQ(messenger.texts()[1], "bridge.kvnp already exists.\nDo you want to replace it?");
    EXPECT_EQ(currentFileName, path("bridge.kvn"));
    EXPECT_EQ(contents(path("bridge.kvnp")), before);
    EXPECT_FALSE(fs::exists(path("bridge.kvn")));

    // No: the model file as asked, with the model and case 1 only.
    messenger.clear();
    messenger.answerNo();
    EXPECT_TRUE(saveModel(context, true));
    EXPECT_EQ(messenger.texts().size(), 1u);
    TrussModel kept;
    ASSERT_TRUE(loadModelFile(path("bridge.kvn"), kept, error)) << error;
    EXPECT_EQ(kept, twoNodeModel());
    EXPECT_EQ(currentFileName, path("bridge.kvn"));
}

TEST_F(FileCommandsTest, CheckpointOfAProjectKeepsItAll)
{
    ProjectData data = twoCases();
    context.project = &data;
    model.members(1, MEMBER_FORCE) = 5.0f;
    EXPECT_TRUE(checkpointModel(context));
    Project read;
    std::string error;
    ASSERT_TRUE(loadProjectFile(context.dataFolder + "/temp_truss.kvn", read, error)) << error;
    EXPECT_EQ(static_cast<const ProjectData &>(read), twoCases());
    EXPECT_EQ(modelFileBytes(read.model), modelFileBytes(model));
    EXPECT_EQ(data, twoCases());

    // A value JSON cannot hold: the model, all the analysis takes, as a model file.
    model.nodes(2, NODE_X) = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(checkpointModel(context));
    TrussModel back;
    EXPECT_TRUE(loadModelFile(context.dataFolder + "/temp_truss.kvn", back, error)) << error;
    EXPECT_TRUE(messenger.recorded.empty());
}

}  // namespace
}  // namespace kelvane
