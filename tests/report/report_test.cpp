// The calculation report written offscreen and read back with pdftotext: the
// results rows are the results grids' texts, every page is numbered, long
// tables run over pages under repeated headings, the paper size is kept, a
// model without results says so, and a file that cannot be written is
// reported and leaves nothing behind.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "analysis/calcs.h"
#include "analysis/resultgrids.h"
#include "display/legend.h"
#include "files/modelfile.h"
#include "model/gridops.h"
#include "model/numbertext.h"
#include "pdftext.h"
#include "report/report.h"
#include "report/reportfigures.h"
#include "scriptedmessenger.h"
#include "testtrusses.h"

namespace kelvane {
namespace {

using testing::examplePath;
using testing::lineWords;
using testing::pdfPages;

std::vector<std::string> words(const std::string &text)
{
    return lineWords(text).front();
}

bool hasLine(const std::string &page, const std::vector<std::string> &expected)
{
    const auto lines = lineWords(page);
    return std::find(lines.begin(), lines.end(), expected) != lines.end();
}

// A grid row's cells as the words pdftotext gives ("Zero Bar" is two).
std::vector<std::string> rowWords(const Grid &grid, int row)
{
    std::string joined;
    for (int c = 0; c < grid.cols(); ++c)
        joined += grid.text(row, c) + " ";
    return words(joined);
}

class ReportFile : public ::testing::Test {
protected:
    // Reads and analyses an example, fills the results grids and writes the report.
    void writeExample(const char *name, bool analyse = true, PaperSize paper = PaperSize::A4)
    {
        std::string error;
        ASSERT_TRUE(loadModelFile(examplePath(name), model, error)) << error;
        if (analyse) {
            model.analysisDone = true;
            AnalysisContext context{model, {}};
            ASSERT_TRUE(analyseTruss(context, arrays));
            showMessages(messenger, context);
            Grid joints, members;
            initGrids(joints, members, jointGrid, memberGrid, model.maxNodesOrMembers);
            resultGrids(context, arrays, jointGrid, memberGrid);
        }
        path = folder.filePath(QStringLiteral("report.pdf")).toStdString();
        error = writeReportPdf(
            path, ReportInput{model, arrays, name, "2026-12-18 10:00", messenger}, paper);
        ASSERT_EQ(error, "");
        pages = pdfPages(path);
        ASSERT_FALSE(pages.empty()) << "pdftotext (poppler-utils) read nothing from " << path;
    }

    std::string allText() const
    {
        std::string text;
        for (const std::string &page : pages)
            text += page;
        return text;
    }

    QTemporaryDir folder;
    testing::ScriptedMessenger messenger;
    TrussModel model;
    AnalysisArrays arrays;
    Grid jointGrid, memberGrid;
    std::string path;
    std::vector<std::string> pages;
};

TEST_F(ReportFile, RoofTrussResultsAreTheGridsTextsOnNumberedPages)
{
    writeExample("roof-truss.kvn");
    const std::string text = allText();
    for (const Grid *grid : {&jointGrid, &memberGrid}) {
        EXPECT_TRUE(text.find(grid->text(0, 1)) != std::string::npos);
        for (int r = 1; r < grid->rows(); ++r)
            EXPECT_TRUE(std::any_of(
                pages.begin(), pages.end(),
                [&](const std::string &page) { return hasLine(page, rowWords(*grid, r)); }))
                << "row " << r << " of " << grid->text(0, 0);
    }
    const std::string count = std::to_string(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p)
        EXPECT_NE(pages[p].find("Page " + std::to_string(p + 1) + " of " + count),
                  std::string::npos)
            << "page " << p + 1;

    // The title block, the model's tables and the equilibrium check.
    for (const char *expected :
         {"Truss calculation report", "roof-truss.kvn", "2026-12-18 10:00", "Kelvane 3.0.0",
          "Joints", "Members", "E (kN/mm2)", "A (mm2)", "roller (y held)", "pinned",
          "Equilibrium check", "Sum Fy (kN)", "Figure 1.", "Figure 2."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_TRUE(hasLine(text, {"Sum", "0.000", "0.000", "0.000"}));
    EXPECT_TRUE(hasLine(text, {"Applied", "loads", "0.000", "-50.000", "-300.000"}));
    EXPECT_TRUE(hasLine(text, {"12", "roller", "(y", "held)", "25.00"}));  // Support reactions
    EXPECT_TRUE(messenger.recorded.empty());
}

TEST_F(ReportFile, LongTablesRepeatTheirHeadingsOnEveryPage)
{
    writeExample("pratt-girder.kvn");
    ASSERT_EQ(model.nodeCount, 200);
    int continued = 0;
    int rowsFound = 0;
    for (const std::string &page : pages) {
        const bool joints = page.find("Joint results") != std::string::npos;
        if (joints) {
            EXPECT_TRUE(
                hasLine(page, words("JOINTS Def x (mm) Def y (mm) ForceX (kN) ForceY (kN)")));
        }
        continued += page.find("Joint results (continued)") != std::string::npos;
        for (int r = 1; r < jointGrid.rows(); ++r)
            rowsFound += joints && hasLine(page, rowWords(jointGrid, r));
    }
    EXPECT_GE(continued, 3);
    EXPECT_EQ(rowsFound, 200);  // every joint once, none lost at a page break
    const std::string last =
        "Page " + std::to_string(pages.size()) + " of " + std::to_string(pages.size());
    EXPECT_NE(pages.back().find(last), std::string::npos);
}

TEST_F(ReportFile, WithoutAnAnalysisTheModelIsReportedAlone)
{
    writeExample("triangle.kvn", false, PaperSize::Letter);
    const std::string text = allText();
    EXPECT_NE(text.find("No analysis results"), std::string::npos);
    EXPECT_NE(text.find("not run"), std::string::npos);
    EXPECT_EQ(text.find("Member results"), std::string::npos);
    EXPECT_EQ(text.find("Figure 2."), std::string::npos);
    EXPECT_EQ(testing::pdfPageSize(path), "612 x 792");
}

// The results figure is fitted to all it draws: the reactions below the
// supports, their values, the ground lines and the labels at the apex stand
// inside its frame, so the band along the frame's edge stays blank.
TEST(ReportFigures, ResultsFigureDrawsNothingAtItsEdges)
{
    for (const char *name : {"roof-truss.kvn", "pratt-girder.kvn"}) {
        SCOPED_TRACE(name);
        TrussModel model;
        std::string error;
        ASSERT_TRUE(loadModelFile(examplePath(name), model, error)) << error;
        model.analysisDone = true;
        testing::ScriptedMessenger messenger;
        AnalysisArrays arrays;
        AnalysisContext context{model, {}};
        ASSERT_TRUE(analyseTruss(context, arrays));
        showMessages(messenger, context);
        const FigureInput input{model, arrays, FigureKind::Results, messenger};
        const int width = 700;
        const auto height = static_cast<int>(width * figureAspect(input));
        QImage image(width + 40, height + 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paintFigure(painter, QRectF(20, 20, width, height), 1.0, input);
        }
        int inked = 0;
        for (int x = 20; x < 20 + width; ++x)
            for (const int y : {20, 21, 18 + height, 19 + height})
                inked += image.pixel(x, y) != qRgb(255, 255, 255);
        for (int y = 20; y < 20 + height; ++y)
            for (const int x : {20, 21, 18 + width, 19 + width})
                inked += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(inked, 0);
    }
}

// The forces figure alone in a PDF, read back: every member's force value
// is on it, or the figure says how many are not (and the note is right).
TEST(ReportFigures, ForcesFigureShowsEveryMembersValueOrCountsIt)
{
    for (const char *name : {"roof-truss.kvn", "pratt-girder.kvn"}) {
        SCOPED_TRACE(name);
        TrussModel model;
        std::string error;
        ASSERT_TRUE(loadModelFile(examplePath(name), model, error)) << error;
        model.analysisDone = true;
        testing::ScriptedMessenger messenger;
        AnalysisArrays arrays;
        AnalysisContext context{model, {}};
        ASSERT_TRUE(analyseTruss(context, arrays));
        const FigureInput input{model, arrays, FigureKind::Results, messenger};
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("figure.pdf"));
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setResolution(300);
            QPainter painter(&writer);
            const double width = painter.device()->width();
            paintFigure(painter, QRectF(0, 0, width, width * figureAspect(input)), 300.0 / 96.0,
                        input);
        }
        if (!qgetenv("KELVANE_SCREENSHOTS").isEmpty()) {
            QImage image(1200, static_cast<int>(1200 * figureAspect(input)), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            paintFigure(painter, QRectF(0, 0, image.width(), image.height()), 1.0, input);
            painter.end();
            image.save(QDir(QString::fromLocal8Bit(qgetenv("KELVANE_SCREENSHOTS")))
                           .filePath(QString::fromLatin1(name) + ".figure.png"));
        }
        const std::vector<std::string> pages = pdfPages(path.toStdString());
        if (!qgetenv("KELVANE_SCREENSHOTS").isEmpty())
            QFile::copy(path, QDir(QString::fromLocal8Bit(qgetenv("KELVANE_SCREENSHOTS")))
                                  .filePath(QString::fromLatin1(name) + ".figure.pdf"));
        ASSERT_EQ(pages.size(), 1u);
        std::vector<std::string> shown;
        for (const auto &line : lineWords(pages[0]))
            shown.insert(shown.end(), line.begin(), line.end());
        int missing = 0;
        for (int m = 1; m <= model.memberCount; ++m) {
            const std::string value = formatPicture(model.members(m, MEMBER_FORCE), "#0.0");
            const auto at = std::find(shown.begin(), shown.end(), value);
            if (at == shown.end())
                ++missing;
            else
                shown.erase(at);  // each text stands for one member
        }
        // The note's count covers every value not found. It may exceed that
        // count where a hidden member's value reads like another text on
        // the page (many members of a girder share their force).
        const std::size_t at = pages[0].find(" force value");
        if (missing == 0) {
            EXPECT_EQ(at, std::string::npos) << pages[0];
            continue;
        }
        ASSERT_NE(at, std::string::npos) << pages[0];
        std::size_t start = at;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(pages[0][start - 1])))
            --start;
        ASSERT_LT(start, at) << pages[0];
        const int noted = std::stoi(pages[0].substr(start, at - start));
        EXPECT_GE(noted, missing);
        EXPECT_LE(noted, missing + 2);
        EXPECT_NE(pages[0].find(hiddenNote(noted, true)), std::string::npos) << pages[0];
    }
}

TEST(ReportErrors, UnwritableFileIsReportedAndNothingIsLeft)
{
    QTemporaryDir folder;
    TrussModel model;
    AnalysisArrays arrays;
    testing::ScriptedMessenger messenger;
    const std::string path = folder.filePath(QStringLiteral("missing/report.pdf")).toStdString();
    const std::string error =
        writeReportPdf(path, ReportInput{model, arrays, "", "today", messenger}, PaperSize::A4);
    EXPECT_NE(error, "");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));

    // An empty model still makes a complete document.
    const std::string empty = folder.filePath(QStringLiteral("empty.pdf")).toStdString();
    EXPECT_EQ(
        writeReportPdf(empty, ReportInput{model, arrays, "", "today", messenger}, PaperSize::A4),
        "");
    const auto pages = pdfPages(empty);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Unsaved model"), std::string::npos);
    EXPECT_NE(pages.back().find("No analysis results"), std::string::npos);
    EXPECT_EQ(testing::pdfPageSize(empty), "595 x 842");
}

// A member 3e38 m long would fill a line with digits: its cell is cut short
// and every heading keeps its place.
TEST(ReportErrors, AbsurdValuesAreCutShortNotSpilled)
{
    QTemporaryDir folder;
    TrussModel model;
    model.nodeCount = 2;
    model.memberCount = 1;
    model.resetTables();
    model.nodes(2, NODE_X) = 3e38f;
    model.members(1, MEMBER_NODE_I) = 1;
    model.members(1, MEMBER_NODE_J) = 2;
    AnalysisArrays arrays;
    testing::ScriptedMessenger messenger;
    const std::string path = folder.filePath(QStringLiteral("odd.pdf")).toStdString();
    ASSERT_EQ(writeReportPdf(path, ReportInput{model, arrays, "odd.kvn", "today", messenger},
                             PaperSize::A4),
              "");
    const auto pages = pdfPages(path);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(
        hasLine(pages[0], words("Member Node i Node j E (kN/mm2) A (mm2) PS (kN) Length (m)")));
    EXPECT_NE(pages[0].find("000\u2026"), std::string::npos);
}

}  // namespace
}  // namespace kelvane
