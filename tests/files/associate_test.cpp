// SPDX-License-Identifier: GPL-3.0-or-later
// The file-type association written into a temporary data folder, and the
// first-run welcome.
#include "files/associate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "scriptedmessenger.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ToolCall {
    std::string program;
    std::vector<std::string> arguments;
};

class AssociateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder of this run's own: suites running side by side on one
        // machine must not share (and remove) each other's.
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string pattern = (fs::temp_directory_path() /
                               (std::string("kelvane-associate-") + info->name() + "-XXXXXX"))
                                  .string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        data = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        fs::permissions(data, fs::perms::owner_all, error);
        fs::remove_all(data, error);
    }

    ToolRunner recorder()
    {
        return [this](const std::string &program, const std::vector<std::string> &arguments) {
            calls.push_back({program, arguments});
        };
    }

    CAssociate filled()
    {
        CAssociate association(data.string(), recorder());
        association.setTitle("Kelvane File");
        association.setClass("Kelvane.File");
        association.setExtension(".kvn");
        association.setAppCommand("/opt/kelvane/bin/kelvane");
        association.setDefaultIcon("/opt/kelvane/bin/Kelvane.ico");
        return association;
    }

    fs::path data;
    std::vector<ToolCall> calls;
};

TEST_F(AssociateTest, MissingValuesRaiseTheirErrorsAndWriteNothing)
{
    struct Case {
        void (CAssociate::*clear)(const std::string &);
        int number;
        const char *description;
    };
    const Case cases[] = {
        {&CAssociate::setTitle, 922, "Associate Class - Application title not specified"},
        {&CAssociate::setClass, 926, "Associate Class - Application Class name not specified"},
        {&CAssociate::setAppCommand, 930,
         "Associate Class - Command line of the program not specified"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        CAssociate association = filled();
        (association.*c.clear)("");
        try {
            association.Associate();
            ADD_FAILURE() << "no error raised";
        } catch (const AssociateError &error) {
            EXPECT_EQ(error.number(), c.number);
            EXPECT_EQ(error.source(), "Associate Class");
            EXPECT_EQ(error.description(), c.description);
            EXPECT_STREQ(error.what(), c.description);
        }
    }
    // The title is checked first.
    CAssociate empty(data.string(), recorder());
    try {
        empty.Associate();
        ADD_FAILURE() << "no error raised";
    } catch (const AssociateError &error) {
        EXPECT_EQ(error.number(), 922);
    }
    EXPECT_TRUE(fs::is_empty(data));
    EXPECT_TRUE(calls.empty());

    // The start-up's registration never lets the error out.
    EXPECT_NO_THROW(registerFileType({"", "", data.string(), recorder(), "", "<svg/>"}));
    EXPECT_TRUE(fs::is_empty(data));
}

TEST_F(AssociateTest, RegisteringWritesTheMimePackageAndDesktopEntry)
{
    registerFileType({"/home/ann/My Programs/Kelvane", "/home/ann/My Programs/Kelvane/kelvane",
                      data.string(), recorder(), (data / "none.xml").string(), "<svg/>"});

    const std::string package = readAll(data / "mime" / "packages" / "Kelvane.File.xml");
    EXPECT_NE(package.find("<mime-type type=\"application/x-kelvane-file\">"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.kvn\"/>"), std::string::npos);
    EXPECT_NE(package.find("<comment>Kelvane File</comment>"), std::string::npos);
    EXPECT_NE(package.find("<icon name=\"application-x-kelvane-file\"/>"), std::string::npos);
    EXPECT_EQ(readAll(data / "icons" / "hicolor" / "scalable" / "mimetypes" /
                      "application-x-kelvane-file.svg"),
              "<svg/>");

    const std::string entry = readAll(data / "applications" / "Kelvane.File.desktop");
    EXPECT_EQ(entry, "[Desktop Entry]\n"
                     "Type=Application\n"
                     "Name=Kelvane File\n"
                     "Exec=\"/home/ann/My Programs/Kelvane/kelvane\" %f\n"
                     "Icon=application-x-kelvane-file\n"
                     "MimeType=application/x-kelvane-file;\n"
                     "Terminal=false\n"
                     "NoDisplay=true\n");

    // The project file, a type of its own opened by the same program.
    const std::string projectPackage = readAll(data / "mime" / "packages" / "Kelvane.Project.xml");
    EXPECT_NE(projectPackage.find("<mime-type type=\"application/x-kelvane-project\">"),
              std::string::npos);
    EXPECT_NE(projectPackage.find("<glob pattern=\"*.kvnp\"/>"), std::string::npos);
    const std::string projectEntry = readAll(data / "applications" / "Kelvane.Project.desktop");
    EXPECT_NE(projectEntry.find("Exec=\"/home/ann/My Programs/Kelvane/kelvane\" %f\n"),
              std::string::npos);
    EXPECT_NE(projectEntry.find("MimeType=application/x-kelvane-project;\n"), std::string::npos);

    // The caches are rebuilt once, after both types are written.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].program, "update-mime-database");
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{(data / "mime").string()}));
    EXPECT_EQ(calls[1].program, "update-desktop-database");
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{(data / "applications").string()}));

    // A second start writes the same files again, whole.
    registerFileType({"/opt/k", "/opt/k/kelvane", data.string(), recorder(), "", ""});
    EXPECT_NE(readAll(data / "applications" / "Kelvane.File.desktop")
                  .find("Exec=\"/opt/k/kelvane\" %f\n"),
              std::string::npos);
    EXPECT_EQ(
        std::distance(fs::directory_iterator(data / "applications"), fs::directory_iterator()), 2);
}

TEST_F(AssociateTest, AnInstalledProgramRegistersNothingPerUser)
{
    // An installation under a prefix: the program in bin, its mime package
    // under share; the user's data folder stays untouched.
    const fs::path prefix = data / "prefix";
    const fs::path package = prefix / "share" / "mime" / "packages" / "kelvane.xml";
    fs::create_directories(package.parent_path());
    std::ofstream(package) << "<mime-info/>";
    const fs::path user = data / "user";
    fs::create_directories(user);

    const AssociationPlace installed{(prefix / "bin").string(),
                                     (prefix / "bin" / "kelvane").string(),
                                     user.string(),
                                     recorder(),
                                     package.string(),
                                     "<svg/>"};
    EXPECT_TRUE(isInstalledProgram(installed));
    registerFileType(installed);
    EXPECT_TRUE(fs::is_empty(user));
    EXPECT_TRUE(calls.empty());

    // Run from its build folder (no package beside it), it registers.
    AssociationPlace build = installed;
    build.installedMimePackage =
        (data / "build" / "share" / "mime" / "packages" / "kelvane.xml").string();
    EXPECT_FALSE(isInstalledProgram(build));
    registerFileType(build);
    EXPECT_TRUE(fs::exists(user / "applications" / "Kelvane.File.desktop"));
    EXPECT_EQ(calls.size(), 2u);
}

TEST(AssociateText, ExecQuotesAndEscapesThePath)
{
    struct Case {
        const char *program;
        const char *exec;
    };
    const Case cases[] = {
        {"/usr/bin/kelvane", R"("/usr/bin/kelvane")"},
        {"/home/ann/My Programs/kelvane", R"("/home/ann/My Programs/kelvane")"},
        {"/opt/a\"b$c`d/kelvane", R"("/opt/a\\"b\\$c\\`d/kelvane")"},
        {"/opt/back\\slash/kelvane", R"("/opt/back\\\\slash/kelvane")"},
        {"/opt/100%/kelvane", R"("/opt/100%%/kelvane")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(desktopExecArgument(c.program), c.exec);
    }
}

TEST(AssociateText, APathHoldingAPercentSignIsStartedThroughTheShell)
{
    EXPECT_EQ(desktopExecLine("/usr/bin/kelvane"), R"("/usr/bin/kelvane" %f)");
    EXPECT_EQ(desktopExecLine("/opt/100%/k$"),
              R"(/bin/sh -c "exec \\"\\$0\\" \\"\\$@\\"" "/opt/100%%/k\\$" %f)");
}

// A program that writes its own path and arguments, one a line, into a file.
void writeRecorder(const fs::path &program, const fs::path &record)
{
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" << record.string()
                           << "'\n";
    fs::permissions(program, fs::perms::owner_all);
}

bool toolExists(const char *tool)
{
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST_F(AssociateTest, TheDesktopAcceptsTheEntryAndStartsTheProgramWhateverItsPath)
{
    if (!toolExists("gio") || !toolExists("desktop-file-validate"))
        GTEST_SKIP() << "gio or desktop-file-validate is not installed";
    const fs::path record = data / "record.txt";
    const std::string model = (data / "my model 100%f $HOME.kvn").string();
    for (const char *folder :
         {"plain", "with spaces", "100%", "%f and %%", "quote\"s 'and' more", "dollar$HOME",
          "back\\slash", "back`tick", "t\tab", "ünïcödé", "all % \" ' $ \\ ` ;&|<>*?#()~="}) {
        SCOPED_TRACE(folder);
        const fs::path program = data / folder / "kelvane";
        fs::create_directories(program.parent_path());
        writeRecorder(program, record);
        const fs::path entry = data / "entry.desktop";
        std::ofstream(entry) << desktopEntryText("Kelvane File", program.string(), "",
                                                 "application/x-kelvane-file");
        const std::string quotedEntry = "'" + entry.string() + "'";
        EXPECT_EQ(std::system(("desktop-file-validate " + quotedEntry + " >/dev/null").c_str()), 0);
        fs::remove(record);
        ASSERT_EQ(std::system(("gio launch " + quotedEntry + " '" + model + "'").c_str()), 0);
        // The launch does not wait for the program.
        for (int i = 0; i < 100 && readAll(record).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(readAll(record), program.string() + "\n" + model + "\n");
    }
}

TEST(AssociateText, MarkupInValuesIsEscapedAndAnEmptyExtensionClaimsNoFiles)
{
    const std::string package = mimePackageText("application/x-a-b", "Trusses & <Frames>", "", "");
    EXPECT_NE(package.find("<comment>Trusses &amp; &lt;Frames&gt;</comment>"), std::string::npos);
    EXPECT_EQ(package.find("<glob"), std::string::npos);
    EXPECT_EQ(package.find("<icon"), std::string::npos);

    CAssociate association("/data", {});
    association.setClass("My Truss.File/2");
    EXPECT_EQ(association.mimeType(), "application/x-my-truss-file-2");
    EXPECT_EQ(association.desktopEntryPath(), "/data/applications/My_Truss.File_2.desktop");
}

TEST_F(AssociateTest, FailuresAreIgnored)
{
    auto associateInto = [this](const fs::path &folder) {
        CAssociate association(folder.string(), recorder());
        association.setTitle("Kelvane File");
        association.setClass("Kelvane.File");
        association.setAppCommand("/opt/kelvane");
        association.Associate();
    };

    // A data folder that cannot be written (root may write it anyway).
    fs::create_directories(data / "ro");
    fs::permissions(data / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const bool writable = std::ofstream(data / "ro" / "probe").good();
    EXPECT_NO_THROW(associateInto(data / "ro"));
    if (!writable) {
        EXPECT_FALSE(fs::exists(data / "ro" / "applications"));
    }
    fs::permissions(data / "ro", fs::perms::owner_all);

    // A folder standing where the desktop entry goes: the package is still
    // written and no temporary file is left behind.
    fs::create_directories(data / "applications" / "Kelvane.File.desktop");
    EXPECT_NO_THROW(associateInto(data));
    EXPECT_TRUE(fs::is_directory(data / "applications" / "Kelvane.File.desktop"));
    EXPECT_TRUE(fs::exists(data / "mime" / "packages" / "Kelvane.File.xml"));
    EXPECT_FALSE(fs::exists(data / "applications" / "Kelvane.File.desktop.new"));
}

TEST(Welcome, ShowsTheInformationMessage)
{
    testing::ScriptedMessenger messenger;
    showWelcome(messenger);
    ASSERT_EQ(messenger.recorded.size(), 1u);
    EXPECT_EQ(messenger.recorded[0].text,
              "Welcome to Kelvane.\nConsult the help file for information\n"
              "on getting the most from the program\n\nhttps://kelvane.org");
    EXPECT_EQ(messenger.recorded[0].icon, MessageIcon::Information);
    EXPECT_EQ(messenger.recorded[0].title, "Kelvane");
}

}  // namespace
}  // namespace kelvane
