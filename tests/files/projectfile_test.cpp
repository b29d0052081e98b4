// SPDX-License-Identifier: GPL-3.0-or-later
// The project file: round trips that keep every bit, model files through a
// project and back byte for byte, refusals that name the place, fields of
// newer versions kept, and the two formats told apart by their content.

#include "files/projectfile.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "files/modelfile.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::string examplePath(const std::string &name)
{
    const char *source = std::getenv("KELVANE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/examples/" + name;
}

TrussModel model(int nodes, int members, std::int16_t capacity = 20)
{
    TrussModel m;
    m.maxNodesOrMembers = capacity;
    m.nodeCount = static_cast<std::int16_t>(nodes);
    m.memberCount = static_cast<std::int16_t>(members);
    m.resetTables();
    for (int r = 1; r <= nodes; ++r) {
        m.nodes(r, NODE_X) = 0.1f * static_cast<float>(r);
        m.nodes(r, NODE_Y) = -1.0f / 3.0f * static_cast<float>(r);
        m.nodes(r, NODE_SUPPORT) = r == 1 ? 3.0f : 0.0f;
    }
    for (int r = 1; r <= members; ++r) {
        m.members(r, MEMBER_NODE_I) = static_cast<float>(r);
        m.members(r, MEMBER_NODE_J) = static_cast<float>(r % std::max(nodes, 1) + 1);
        m.members(r, MEMBER_E) = 205.0f;
        m.members(r, MEMBER_A) = 1234.5678f;
    }
    return m;
}

// Values whose text is easy to get wrong: a tenth, a third, the sign of
// zero, the smallest and largest floats and doubles.
Project awkwardProject()
{
    Project p = projectFromModel(model(4, 3));
    p.model.nodes(2, NODE_FX) = -0.0f;
    p.model.nodes(3, NODE_FY) = FLT_MAX;
    p.model.nodes(4, NODE_FX) = std::numeric_limits<float>::denorm_min();
    p.model.members(2, MEMBER_PS) = -12.5f;
    p.model.members(3, MEMBER_FORCE) = 7.071068f;  // a cell apart from the model
    p.details = {"Footbridge \"B\"",
                 "J-2027/14",
                 "A. Engineer",
                 "Ch\xC3\xA9"
                 "cker",
                 "line one\nline two\ttabbed",
                 {},
                 "P2"};
    p.loadCases[0].name = "Dead load";
    p.loadCases[0].kind = LoadCaseKind::Permanent;
    LoadCase wind{"Wind from the west", LoadCaseKind::Wind, {}, {}, {}};
    wind.loads.push_back({3, 0.1, 1.0 / 3.0, {}});
    wind.loads.push_back({1, -0.0, std::numeric_limits<double>::denorm_min(), {}});
    wind.loads.push_back({4, DBL_MAX, 1e300, {}});
    wind.initialForces.push_back({2, 2.0 / 3.0, {}});
    p.loadCases.push_back(wind);
    p.loadCases.push_back({"Snow", LoadCaseKind::Snow, {}, {}, {}});
    p.combinations.push_back(
        {"ULS 1", CombinationKind::Ultimate, {{1, 1.35, {}}, {2, 1.5 * 0.6, {}}}, {}});
    p.combinations.push_back({"SLS", CombinationKind::Serviceability, {{3, 1.0, {}}}, {}});
    return p;
}

std::string textOf(const Project &project)
{
    std::string text, error;
    EXPECT_TRUE(projectFileText(project, text, error)) << error;
    return text;
}

Project read(const std::string &text)
{
    Project project;
    std::string error;
    EXPECT_TRUE(projectFromText(text, project, error)) << error;
    return project;
}

std::uint64_t bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(ProjectFile, RoundTripIsByteIdenticalAndBitExact)
{
    const Project original = awkwardProject();
    const std::string first = textOf(original);
    const Project back = read(first);
    EXPECT_EQ(textOf(back), first);

    // Every float of the tables, the sign of zero included, comes back.
    EXPECT_EQ(modelFileBytes(back.model), modelFileBytes(original.model));
    EXPECT_EQ(back.details, original.details);
    ASSERT_EQ(back.loadCases.size(), 3u);
    EXPECT_EQ(back.loadCases[0].name, "Dead load");
    EXPECT_EQ(back.loadCases[1].kind, LoadCaseKind::Wind);
    ASSERT_EQ(back.loadCases[1].loads.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(bits(back.loadCases[1].loads[k].fx), bits(original.loadCases[1].loads[k].fx));
        EXPECT_EQ(bits(back.loadCases[1].loads[k].fy), bits(original.loadCases[1].loads[k].fy));
    }
    EXPECT_EQ(bits(back.loadCases[1].initialForces[0].force), bits(2.0 / 3.0));
    EXPECT_EQ(back.combinations, original.combinations);
}

TEST(ProjectFile, ReadsAsAPersonWritesIt)
{
    // Short decimals and whole numbers, as the writer puts them too.
    const std::string text = textOf(awkwardProject());
    EXPECT_NE(text.find("{\"x\": 0.1, \"y\": -0.33333334, \"support\": 3}"), std::string::npos)
        << text;
    EXPECT_NE(text.find("{\"joint\": 2, \"fx\": -0.0, \"fy\": 0}"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"i\": 1, \"j\": 2, \"e\": 205, \"a\": 1234.5677}"), std::string::npos);

    const std::string small = R"({"format": "kelvane-project", "version": "1.0",
        "joints": [{"x": 0, "y": 0, "support": 3}, {"x": 4.0, "y": 0.5}],
        "members": [{"i": 1, "j": 2.0, "e": 200, "a": 1e3}],
        "loadCases": [{"name": "G", "kind": "permanent", "loads": [{"joint": 2, "fy": -10}]}]})";
    const Project p = read(small);
    EXPECT_EQ(p.model.nodeCount, 2);
    EXPECT_EQ(p.model.maxNodesOrMembers, defaultMaxNodesOrMembers);
    EXPECT_EQ(p.model.nodes(2, NODE_Y), 0.5f);
    EXPECT_EQ(p.model.nodes(2, NODE_FY), -10.0f);
    EXPECT_EQ(p.model.members(1, MEMBER_A), 1000.0f);
    EXPECT_TRUE(p.loadCases[0].loads.empty());  // case 1's loads are in the tables
}

// Model files of every shape through a project file and back, byte for byte.
TEST(ProjectFile, ModelFileThroughProjectIsByteIdentical)
{
    std::vector<std::pair<std::string, TrussModel>> models;
    for (const char *name : {"triangle.kvn", "roof-truss.kvn", "pratt-girder.kvn"}) {
        TrussModel m;
        std::string error;
        ASSERT_TRUE(loadModelFile(examplePath(name), m, error)) << name << ": " << error;
        models.emplace_back(name, m);
    }
    models.emplace_back("empty", TrussModel{});
    models.emplace_back("capacity above the counts", model(3, 2, 400));
    models.emplace_back("counts above the capacity", model(30, 29, 5));
    models.emplace_back("negative capacity", model(2, 1, -7));
    TrussModel forces = model(5, 6);
    for (int r = 1; r <= 6; ++r)
        forces.members(r, MEMBER_PS) = static_cast<float>(r) * -0.7f;
    models.emplace_back("initial forces", forces);
    TrussModel loose = model(3, 3);
    loose.members(2, MEMBER_NODE_J) = 40.0f;  // no such joint: the analysis refuses it
    loose.members(3, MEMBER_NODE_I) = 2.5f;
    loose.nodes(3, NODE_SUPPORT) = 7.0f;
    models.emplace_back("member to a missing joint", loose);
    TrussModel apart = model(2, 1);
    for (int c = 0; c < nodeColumnCount; ++c)
        apart.nodes(0, c) = static_cast<float>(c) + 0.5f;
    apart.nodes(2, 0) = -1.0f;
    for (int c = MEMBER_LENGTH; c < memberColumnCount; ++c)
        apart.members(1, c) = 1.0f / static_cast<float>(c);
    models.emplace_back("cells apart from the model", apart);

    for (const auto &[name, m] : models) {
        SCOPED_TRACE(name);
        const std::string text = textOf(projectFromModel(m));
        const Project back = read(text);
        EXPECT_EQ(modelFileBytes(back.model), modelFileBytes(m));
        EXPECT_TRUE(beyondModelFile(back).empty());
    }
}

struct Malformed {
    const char *name;
    std::string text;
    std::string message;
};

std::string withJoints(const std::string &rest)
{
    return R"({"format": "kelvane-project", "version": "1.0", "joints": [{"x": 0, "y": 0},
        {"x": 1, "y": 0}, {"x": 2, "y": 1}], "members": [{"i": 1, "j": 2, "e": 200, "a": 100},
        {"i": 2, "j": 3, "e": 200, "a": 100}])" +
           rest + "}";
}

TEST(ProjectFile, MalformedFilesAreRefusedNamingThePlace)
{
    const std::string cases = R"(, "loadCases": [{"name": "G", "kind": "permanent"},
        {"name": "Q", "kind": "imposed", "loads": [)";
    const std::vector<Malformed> table = {
        {"empty", "", "not a JSON text: "},
        {"not JSON", "{\"format\": kelvane}", "not a JSON text: parse error at line 1, column 12"},
        {"cut short", withJoints("").substr(0, 90), "not a JSON text: parse error"},
        {"an array", "[1, 2]", "not a Kelvane project file (the text is not a JSON object)"},
        {"other format", R"({"format": "geojson", "version": "1.0"})", "format: not a Kelvane"},
        {"no version", R"({"format": "kelvane-project"})", "version: missing"},
        {"garbled version", R"({"format": "kelvane-project", "version": "one"})",
         "version: \"one\" is not a version such as \"1.0\""},
        {"newer major version", R"({"format": "kelvane-project", "version": "2.1"})",
         "version: the file is of version 2.1 of the project file, newer than this program "
         "reads (1.x)"},
        {"joints not a list", R"({"format": "kelvane-project", "version": "1.0", "joints": 3})",
         "joints: not an array"},
        {"joint without y",
         R"({"format": "kelvane-project", "version": "1.0", "joints": [{"x": 1}]})",
         "joints[0].y: missing"},
        {"x a text",
         R"({"format": "kelvane-project", "version": "1.0", "joints": [{"x": "1", "y": 0}]})",
         "joints[0].x: not a number"},
        {"x beyond a float",
         R"({"format": "kelvane-project", "version": "1.0", "joints": [{"x": 1e39, "y": 0}]})",
         "joints[0].x: a number too large for the model's tables"},
        {"x beyond a double",
         R"({"format": "kelvane-project", "version": "1.0", "joints": [{"x": 1e999, "y": 0}]})",
         "not a JSON text: number overflow parsing '1e999'"},
        {"member without e",
         R"({"format": "kelvane-project", "version": "1.0", "members": [{"i": 1, "j": 2, "a": 1}]})",
         "members[0].e: missing"},
        {"capacity a fraction", withJoints(R"(, "capacity": 20.5)"),
         "capacity: not a whole number from -32768 to 32767"},
        {"capacity too large", withJoints(R"(, "capacity": 40000)"),
         "capacity: not a whole number from -32768 to 32767"},
        {"no load case", withJoints(R"(, "loadCases": [])"),
         "loadCases: a project has at least one load case"},
        {"unknown kind", withJoints(R"(, "loadCases": [{"name": "G", "kind": "dead"}])"),
         "loadCases[0].kind: \"dead\" is not a kind of load case"},
        {"case without name", withJoints(R"(, "loadCases": [{"kind": "other"}])"),
         "loadCases[0].name: missing"},
        {"load on a missing joint", withJoints(cases + R"({"joint": 2}, {"joint": 40}]}])"),
         "loadCases[1].loads[1].joint: joint 40 does not exist"},
        {"load on joint 0", withJoints(cases + R"({"joint": 0}]}])"),
         "loadCases[1].loads[0].joint: joint 0 does not exist"},
        {"load not a number", withJoints(cases + R"({"joint": 1, "fx": null}]}])"),
         "loadCases[1].loads[0].fx: not a number"},
        {"joint loaded twice", withJoints(cases + R"({"joint": 3}, {"joint": 3, "fx": 1}]}])"),
         "loadCases[1].loads[1].joint: joint 3 is loaded twice in this load case"},
        {"force on a missing member",
         withJoints(R"(, "loadCases": [{"name": "G", "kind": "other", "initialForces":
             [{"member": 3, "force": 1}]}])"),
         "loadCases[0].initialForces[0].member: member 3 does not exist"},
        {"combination of a missing case",
         withJoints(R"(, "combinations": [{"name": "U", "kind": "ultimate", "factors":
             [{"case": 1, "factor": 1.35}, {"case": 2, "factor": 1.5}]}])"),
         "combinations[0].factors[1].case: load case 2 does not exist"},
        {"combination of an unknown kind",
         withJoints(R"(, "combinations": [{"name": "U", "kind": "rare", "factors": []}])"),
         "combinations[0].kind: \"rare\" is not a kind of combination"},
        {"cell holding model data",
         withJoints(R"(, "modelFileCells": [{"table": "joints", "row": 1, "column": 1,
             "value": 2}])"),
         "modelFileCells[0]: row 1, column 1 of the joints table holds model data"},
        {"cell past the table",
         withJoints(R"(, "modelFileCells": [{"table": "members", "row": 3, "column": 9,
             "value": 2}])"),
         "modelFileCells[0].row: not a whole number from 0 to 2"},
        {"nested too deep",
         withJoints(", \"future\": " + std::string(100, '[') + std::string(100, ']')),
         "line 3: nested more than 64 levels deep"},
    };
    for (const Malformed &c : table) {
        SCOPED_TRACE(c.name);
        Project project = awkwardProject();
        const Project before = project;
        std::string error;
        EXPECT_FALSE(projectFromText(c.text, project, error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_TRUE(project == before);  // nothing of a bad file is taken over
    }
}

TEST(ProjectFile, FieldsOfANewerMinorVersionAreKept)
{
    const std::string newer = R"({"format": "kelvane-project", "version": "1.7",
        "sections": [{"name": "CHS 60.3x4", "area": 710}],
        "project": {"title": "T", "client": {"name": "C"}},
        "joints": [{"x": 0, "y": 0, "support": 3, "bearing": "elastomeric"}, {"x": 2, "y": 0}],
        "members": [{"i": 1, "j": 2, "e": 210, "a": 710, "section": 0}],
        "loadCases": [{"name": "G", "kind": "permanent", "duration": "permanent",
                       "loads": [{"joint": 2, "fy": -5, "z": 1.5}, {"joint": 1, "note": "x"}],
                       "initialForces": [{"member": 1, "force": 0, "why": "fit-up"}]},
                      {"name": "W", "kind": "wind", "loads": [{"joint": 1, "fx": 2, "gust": true}]}],
        "combinations": [{"name": "U", "kind": "ultimate", "psi": [0.6],
                          "factors": [{"case": 2, "factor": 1.5, "leading": true}]}]})";
    const Project p = read(newer);
    const std::string written = textOf(p);
    for (const char *kept :
         {"\"sections\": [\n    {\"name\": \"CHS 60.3x4\", \"area\": 710}\n  ]",
          "\"client\": {\"name\": \"C\"}", "\"bearing\": \"elastomeric\"", "\"section\": 0",
          "\"duration\": \"permanent\"", "\"z\": 1.5", "\"note\": \"x\"", "\"why\": \"fit-up\"",
          "\"gust\": true", "\"psi\": [0.6]", "\"leading\": true"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept << "\n" << written;
    EXPECT_EQ(textOf(read(written)), written);
    EXPECT_NE(written.find("\"version\": \"1.0\""), std::string::npos);

    const std::vector<std::string> dropped = beyondModelFile(p);
    EXPECT_EQ(dropped,
              (std::vector<std::string>{
                  "the project details", "the name and kind of load case 1 (G)", "load case 2 (W)",
                  "combination U", "the fields of a newer version of the project file"}));
}

TEST(ProjectFile, AValueJsonCannotHoldIsRefusedByTheWriter)
{
    Project p = projectFromModel(model(3, 1));
    p.model.nodes(3, NODE_Y) = std::numeric_limits<float>::quiet_NaN();
    std::string text, error;
    EXPECT_FALSE(projectFileText(p, text, error));
    EXPECT_EQ(error, "joints[2].y: not a number, which a project file cannot hold");
    p = projectFromModel(model(3, 1));
    p.loadCases.push_back({"Q", LoadCaseKind::Imposed, {{1, 0.0, -HUGE_VAL, {}}}, {}, {}});
    EXPECT_FALSE(projectFileText(p, text, error));
    EXPECT_EQ(error, "loadCases[1].loads[0].fy: infinite, which a project file cannot hold");
}

class ProjectFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() /
                   ("kelvane_project_" +
                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string path(const std::string &name) const { return (m_folder / name).string(); }
    void put(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    fs::path m_folder;
};

TEST_F(ProjectFiles, EitherFormatIsReadByItsContent)
{
    std::string error;
    const Project rich = awkwardProject();
    // Names that say nothing of the content.
    ASSERT_TRUE(saveAnyFile(path("project.kvn"), rich, FileFormat::Project, error)) << error;
    ASSERT_TRUE(saveAnyFile(path("model.kvnp"), rich, FileFormat::Model, error)) << error;

    Project p;
    FileFormat format = FileFormat::Model;
    ASSERT_TRUE(loadAnyFile(path("project.kvn"), p, format, error)) << error;
    EXPECT_EQ(format, FileFormat::Project);
    EXPECT_EQ(textOf(p), textOf(rich));
    ASSERT_TRUE(loadAnyFile(path("model.kvnp"), p, format, error)) << error;
    EXPECT_EQ(format, FileFormat::Model);
    EXPECT_EQ(modelFileBytes(p.model), modelFileBytes(rich.model));
    EXPECT_EQ(p.loadCases.size(), 1u);

    // A model file whose capacity (8827) begins like a JSON object.
    TrussModel lookalike = model(2, 1, 0x227B);
    const std::vector<unsigned char> bytes = modelFileBytes(lookalike);
    ASSERT_TRUE(looksLikeProjectFile(std::string(bytes.begin(), bytes.end())));
    put("lookalike.kvn", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(loadAnyFile(path("lookalike.kvn"), p, format, error)) << error;
    EXPECT_EQ(format, FileFormat::Model);
    EXPECT_EQ(modelFileBytes(p.model), bytes);

    put("broken.kvnp", "\xEF\xBB\xBF  {\"format\": \"kelvane-project\", \"version\": \"3.0\"}");
    EXPECT_FALSE(loadAnyFile(path("broken.kvnp"), p, format, error));
    EXPECT_EQ(error, "version: the file is of version 3.0 of the project file, newer than this "
                     "program reads (1.x)");
    EXPECT_FALSE(loadAnyFile(path("missing.kvnp"), p, format, error));
    EXPECT_EQ(error, "No such file or directory");

    EXPECT_EQ(formatForName("a/b.KVNP"), FileFormat::Project);
    EXPECT_EQ(formatForName("a/b.kvn"), FileFormat::Model);
    EXPECT_EQ(formatForName("kvnp"), FileFormat::Model);
}

}  // namespace
}  // namespace kelvane
