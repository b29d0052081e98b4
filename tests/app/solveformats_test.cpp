// SPDX-License-Identifier: GPL-3.0-or-later
// kelvane-solve's output options: JSON that parses and holds every result,
// CSV in full precision, the PDF report written without a display, and the
// usage errors of the options.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "analysis/calcs.h"
#include "files/modelfile.h"
#include "messages/headlessmessenger.h"

namespace kelvane {
namespace {

struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs kelvane-solve with no display of any kind in its environment.
Outcome solve(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KELVANE_SOLVE_PATH), arguments);
    Outcome run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

class Quiet : public HeadlessMessenger {
public:
    void message(const std::string &, MessageIcon, const std::string &) override {}
};

// The roof truss example, analysed in this process for comparison.
class SolveFormats : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(loadModelFile(roof.toStdString(), model, error)) << error;
        model.analysisDone = true;
        ASSERT_TRUE(analyseTruss(context, arrays));
    }

    const QString roof = QStringLiteral(KELVANE_EXAMPLES_DIR "/roof-truss.kvn");
    QTemporaryDir folder;
    TrussModel model;
    Quiet quiet;
    AnalysisContext context{model, {}};
    AnalysisArrays arrays;
};

float number(const QJsonValue &value)
{
    return static_cast<float>(value.toDouble());
}

TEST_F(SolveFormats, JsonParsesAndHoldsEveryResult)
{
    const Outcome run = solve({QStringLiteral("--format"), QStringLiteral("json"), roof});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    QJsonParseError parse;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &parse).object();
    ASSERT_EQ(parse.error, QJsonParseError::NoError) << parse.errorString().toStdString();
    EXPECT_EQ(json[QStringLiteral("program")].toString(), QStringLiteral("Kelvane"));
    EXPECT_EQ(json[QStringLiteral("model")].toString(), QStringLiteral("roof-truss.kvn"));
    EXPECT_TRUE(json[QStringLiteral("analysed")].toBool());

    const QJsonObject joints = json[QStringLiteral("jointResults")].toObject();
    const QJsonArray jointRows = joints[QStringLiteral("rows")].toArray();
    ASSERT_EQ(jointRows.size(), model.nodeCount);
    for (int n = 1; n <= model.nodeCount; ++n) {
        const QJsonObject row = jointRows[n - 1].toObject();
        EXPECT_EQ(row[QStringLiteral("joint")].toInt(), n);
        EXPECT_EQ(number(row[QStringLiteral("dx")]), arrays.jointDisp[2 * n - 1]) << n;
        EXPECT_EQ(number(row[QStringLiteral("dy")]), arrays.jointDisp[2 * n]) << n;
        EXPECT_EQ(number(row[QStringLiteral("rx")]), arrays.reactions[2 * n - 1]) << n;
        EXPECT_EQ(number(row[QStringLiteral("ry")]), arrays.reactions[2 * n]) << n;
    }
    const QJsonArray memberRows =
        json[QStringLiteral("memberResults")].toObject()[QStringLiteral("rows")].toArray();
    ASSERT_EQ(memberRows.size(), model.memberCount);
    for (int m = 1; m <= model.memberCount; ++m) {
        const QJsonObject row = memberRows[m - 1].toObject();
        EXPECT_EQ(number(row[QStringLiteral("force")]), getMemberForce(model, m)) << m;
        EXPECT_EQ(row[QStringLiteral("mark")].toString().toStdString(),
                  tensionOrCompression(model, m));
        EXPECT_EQ(number(row[QStringLiteral("stress")]), memberStress(model, m)) << m;
        EXPECT_EQ(number(row[QStringLiteral("stretch")]), memberStretch(context, m)) << m;
    }

    // Every column names its unit; the model's tables and the check come along.
    QStringList units;
    for (const QJsonValue column : joints[QStringLiteral("columns")].toArray())
        units << column.toObject()[QStringLiteral("unit")].toString();
    EXPECT_EQ(units, (QStringList{"", "mm", "mm", "kN", "kN"}));
    for (const char *table : {"joints", "members", "reactions", "equilibrium"})
        EXPECT_FALSE(
            json[QString::fromLatin1(table)].toObject()[QStringLiteral("rows")].toArray().isEmpty())
            << table;
}

// The studies' tables follow the results in the JSON document, named, with
// their units; one with nothing found (no buckling factor up to the limit)
// is there without rows, its message on standard error.
TEST_F(SolveFormats, JsonHoldsTheStudiesAfterTheResults)
{
    const Outcome run =
        solve({QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--buckling"),
               QStringLiteral("2"), QStringLiteral("--influence"), QStringLiteral("1,2,4,6"),
               QStringLiteral("reaction:1:y"), roof});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.toStdString(), "The lowest buckling load factor is above 1000\n");
    QJsonParseError parse{};
    const QJsonObject json = QJsonDocument::fromJson(run.out, &parse).object();
    ASSERT_EQ(parse.error, QJsonParseError::NoError);
    EXPECT_TRUE(
        json[QStringLiteral("buckling")].toObject()[QStringLiteral("rows")].toArray().isEmpty());
    const QJsonObject line = json[QStringLiteral("influenceLine")].toObject();
    const QJsonArray rows = line[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("joint")].toInt(), 1);
    EXPECT_DOUBLE_EQ(rows[0].toObject()[QStringLiteral("value")].toDouble(), 1.0);
    EXPECT_EQ(line[QStringLiteral("columns")].toArray()[2].toObject()[QStringLiteral("unit")],
              QStringLiteral("kN/kN"));
    EXPECT_TRUE(json.contains(QStringLiteral("zeroCrossings")));
}

// A refused analysis still gives a json reader a document: it says so and
// holds the model without results. csv and tsv stay silent; the status is 1.
TEST_F(SolveFormats, RefusedAnalysisGivesJsonWithoutResults)
{
    TrussModel mechanism = model;
    mechanism.nodes(12, NODE_SUPPORT) = 0;  // nothing holds the right end
    std::string error;
    const QString loose = folder.filePath(QStringLiteral("loose.kvn"));
    ASSERT_TRUE(saveModelFile(loose.toStdString(), mechanism, error));

    const Outcome run = solve({QStringLiteral("--format"), QStringLiteral("json"), loose});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Structure is unstable"));
    QJsonParseError parse;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &parse).object();
    ASSERT_EQ(parse.error, QJsonParseError::NoError) << parse.errorString().toStdString();
    ASSERT_TRUE(json.contains(QStringLiteral("analysed")));
    EXPECT_FALSE(json[QStringLiteral("analysed")].toBool());
    EXPECT_EQ(json[QStringLiteral("model")].toString(), QStringLiteral("loose.kvn"));
    EXPECT_EQ(json[QStringLiteral("joints")].toObject()[QStringLiteral("rows")].toArray().size(),
              mechanism.nodeCount);
    EXPECT_EQ(json[QStringLiteral("members")].toObject()[QStringLiteral("rows")].toArray().size(),
              mechanism.memberCount);
    for (const char *results : {"jointResults", "reactions", "memberResults", "equilibrium"})
        EXPECT_FALSE(json.contains(QString::fromLatin1(results))) << results;
    EXPECT_TRUE(json[QStringLiteral("reason")].toString().startsWith(
        QStringLiteral("Structure is unstable - Aborting analysis\nFailed Check ")));

    for (const char *format : {"csv", "tsv"}) {
        const Outcome silent =
            solve({QStringLiteral("--format"), QString::fromLatin1(format), loose});
        EXPECT_EQ(silent.status, 1) << format;
        EXPECT_TRUE(silent.out.isEmpty()) << format;
    }
}

// A file that cannot be read, or a model too large to analyse, gives the
// same document: the reason, and the model's tables as far as it was read.
TEST_F(SolveFormats, JsonSaysWhyThereAreNoResults)
{
    TrussModel large;
    large.nodeCount = 16384;
    large.resetTables();
    std::string error;
    const QString largeFile = folder.filePath(QStringLiteral("large.kvn"));
    ASSERT_TRUE(saveModelFile(largeFile.toStdString(), large, error));
    QFile truncated(folder.filePath(QStringLiteral("short.kvn")));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(QByteArray("\x14\x00\x03", 3));
    truncated.close();

    struct Row {
        QString file;
        int status;
        QString reason;  // its beginning
        int joints;      // rows of the joints table; -1: no table
    };
    const Row rows[] = {
        {folder.filePath(QStringLiteral("missing.kvn")), 2,
         QStringLiteral("The model file cannot be read: No such file or directory"), -1},
        {truncated.fileName(), 2, QStringLiteral("The model file cannot be read: "), -1},
        {largeFile, 3,
         QStringLiteral("Cannot analyse 16384 joints\nAt most 16383 joints can be analysed"),
         16384},
    };
    for (const Row &row : rows) {
        const Outcome run = solve({QStringLiteral("--format=json"), row.file});
        const std::string name = row.file.toStdString();
        EXPECT_EQ(run.status, row.status) << name;
        QJsonParseError parse;
        const QJsonObject json = QJsonDocument::fromJson(run.out, &parse).object();
        ASSERT_EQ(parse.error, QJsonParseError::NoError) << name << run.out.constData();
        EXPECT_EQ(json[QStringLiteral("model")].toString(), QFileInfo(row.file).fileName());
        ASSERT_TRUE(json.contains(QStringLiteral("analysed"))) << name;
        EXPECT_FALSE(json[QStringLiteral("analysed")].toBool()) << name;
        EXPECT_TRUE(json[QStringLiteral("reason")].toString().startsWith(row.reason))
            << name << " " << json[QStringLiteral("reason")].toString().toStdString();
        if (row.joints < 0)
            EXPECT_FALSE(json.contains(QStringLiteral("joints"))) << name;
        else
            EXPECT_EQ(
                json[QStringLiteral("joints")].toObject()[QStringLiteral("rows")].toArray().size(),
                row.joints);
        EXPECT_FALSE(json.contains(QStringLiteral("jointResults"))) << name;

        const Outcome silent = solve({QStringLiteral("--format=csv"), row.file});
        EXPECT_EQ(silent.status, row.status) << name;
        EXPECT_TRUE(silent.out.isEmpty()) << name;
    }
}

TEST_F(SolveFormats, CsvGivesBothTablesInFullPrecision)
{
    const Outcome run = solve({QStringLiteral("--format=csv"), roof});
    ASSERT_EQ(run.status, 0);
    std::istringstream lines(run.out.toStdString());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "JOINTS,Def x (mm),Def y (mm),ForceX (kN),ForceY (kN)");
    for (int n = 1; n <= model.nodeCount; ++n) {
        std::getline(lines, line);
        std::istringstream fields(line);
        std::string field;
        std::getline(fields, field, ',');
        EXPECT_EQ(field, std::to_string(n));
        std::getline(fields, field, ',');
        EXPECT_EQ(std::strtof(field.c_str(), nullptr), arrays.jointDisp[2 * n - 1]) << line;
    }
    std::getline(lines, line);
    EXPECT_EQ(line, "");
    std::getline(lines, line);
    EXPECT_EQ(line, "MEMBERS,Force (kN),T or C,s (N/mm2),dL (mm)");
}

TEST_F(SolveFormats, ReportIsWrittenWithoutADisplay)
{
    const QString pdf = folder.filePath(QStringLiteral("roof.pdf"));
    const Outcome plain = solve({roof});
    const Outcome run = solve({QStringLiteral("--report"), pdf, QStringLiteral("--paper"),
                               QStringLiteral("letter"), roof});
    ASSERT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.err, QByteArray());
    EXPECT_EQ(run.out, plain.out);  // the tables are printed as without a report
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    // A refused analysis still reports the model, and says it was refused.
    TrussModel mechanism = model;
    mechanism.nodes(12, NODE_SUPPORT) = 0;  // nothing holds the right end
    std::string error;
    const QString loose = folder.filePath(QStringLiteral("loose.kvn"));
    ASSERT_TRUE(saveModelFile(loose.toStdString(), mechanism, error));
    const QString loosePdf = folder.filePath(QStringLiteral("loose.pdf"));
    const Outcome refused = solve({QStringLiteral("--report=") + loosePdf, loose});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains("Structure is unstable"));
    EXPECT_TRUE(QFile::exists(loosePdf));

    const Outcome lost =
        solve({QStringLiteral("--report"), folder.filePath(QStringLiteral("no/r.pdf")), roof});
    EXPECT_EQ(lost.status, 4);
    EXPECT_TRUE(lost.err.startsWith("kelvane-solve: cannot write ")) << lost.err.constData();

    // A slip of the arguments must not turn the model into a PDF.
    const Outcome over = solve({QStringLiteral("--report"), loose, loose});
    EXPECT_EQ(over.status, 4);
    EXPECT_TRUE(over.err.endsWith("it is the model file\n")) << over.err.constData();
    TrussModel kept;
    EXPECT_TRUE(loadModelFile(loose.toStdString(), kept, error)) << error;

    // A study that does not fit the model writes no report either.
    const QString unfit = folder.filePath(QStringLiteral("unfit.pdf"));
    const Outcome study = solve({QStringLiteral("--report"), unfit, QStringLiteral("--influence"),
                                 QStringLiteral("1,99"), QStringLiteral("member:1"), roof});
    EXPECT_EQ(study.status, 64);
    EXPECT_TRUE(study.out.isEmpty());
    EXPECT_FALSE(QFile::exists(unfit));
}

TEST_F(SolveFormats, WrongOptionValuesAreUsageErrors)
{
    const QStringList cases[] = {{QStringLiteral("--format"), QStringLiteral("xml"), roof},
                                 {roof, QStringLiteral("--format")},
                                 {QStringLiteral("--report="), roof},
                                 {QStringLiteral("--paper"), QStringLiteral("a5"), roof}};
    for (const QStringList &arguments : cases) {
        const Outcome run = solve(arguments);
        EXPECT_EQ(run.status, 64) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains("Usage: kelvane-solve"));
    }
    const Outcome help = solve({QStringLiteral("--help")});
    for (const char *option : {"--format FORMAT", "--report FILE.pdf", "--paper SIZE",
                               "--buckling N", "--influence PATH QUANTITY", "--train FILE"})
        EXPECT_TRUE(help.out.contains(option)) << option;
}

}  // namespace
}  // namespace kelvane
