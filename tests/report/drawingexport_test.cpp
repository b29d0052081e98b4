// SPDX-License-Identifier: GPL-3.0-or-later
// Export Drawing: the display's view written as SVG, PNG or PDF by the
// display's own drawing code. The SVG holds one line per member, the PNG is
// the view at twice its size, the PDF page has the view's proportions, and
// the display's state is left as it was.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "display/view.h"
#include "pdftext.h"
#include "recordingsurface.h"
#include "report/drawingexport.h"
#include "scriptedmessenger.h"

namespace kelvane {
namespace {

int count(const QByteArray &text, const char *what)
{
    return static_cast<int>(text.count(what));
}

// A bridge of five members on a display of 400 x 300 pixels, fitted.
class ExportDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.nodeCount = 4;
        model.memberCount = 5;
        model.resetTables();
        const float nodes[4][5] = {
            {0, 0, 0, 0, 3}, {4, 0, 0, -10, 0}, {8, 0, 0, 0, 1}, {4, 3, 5, 0, 0}};
        for (int n = 1; n <= 4; ++n)
            for (int c = 0; c < 5; ++c)
                model.nodes(n, c + 1) = nodes[n - 1][c];
        const int members[5][2] = {{1, 2}, {2, 3}, {1, 4}, {4, 3}, {2, 4}};
        for (int m = 1; m <= 5; ++m) {
            model.members(m, MEMBER_NODE_I) = static_cast<float>(members[m - 1][0]);
            model.members(m, MEMBER_NODE_J) = static_cast<float>(members[m - 1][1]);
        }
        switches = ViewSwitches{false, false, false, false, false};
        DisplayContext fit = context();
        drawAll(fit, &display, true);
    }

    DisplayContext context()
    {
        return DisplayContext{model, options, arrays, state, switches, messenger, {}};
    }

    std::string exported(const char *name)
    {
        std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
        EXPECT_EQ(exportDrawing(path, drawingFormatFor(path), context(), display), "");
        return path;
    }

    static QByteArray bytes(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    testing::ScriptedMessenger messenger;
    TrussModel model;
    Options options;
    AnalysisArrays arrays;
    DisplayState state;
    ViewSwitches switches;
    testing::RecordingSurface display{400, 300};
};

TEST_F(ExportDrawing, SvgHoldsOneLinePerMember)
{
    const QByteArray svg = bytes(exported("bridge.svg"));
    EXPECT_EQ(count(svg, "<polyline"), 5);
    EXPECT_EQ(count(svg, "<circle"), 4);  // the joints
    EXPECT_EQ(count(svg, "<text"), 0);
    EXPECT_TRUE(QSvgRenderer(svg).isValid());

    // Numbers, loads and supports switched on add text and symbols, not members.
    switches = ViewSwitches{true, true, true, true, false};
    const QByteArray labelled = bytes(exported("labelled.svg"));
    EXPECT_GE(count(labelled, "<text"), 4 + 5 + 2);
    EXPECT_GT(count(labelled, "<polyline"), 5);
}

TEST_F(ExportDrawing, SvgDrawsTheSupportDetailsAndActionsAsTheDisplay)
{
    switches = ViewSwitches{false, false, true, true, false};
    const QByteArray plain = bytes(exported("plain.svg"));
    // A spring under joint 2 and a warmed member 2: a zigzag and its label.
    SupportDetails details;
    details.joints.push_back(JointSupport{2, {}, {}, 5.0, {}});
    ExtraActions actions;
    actions.temperatures.push_back(TemperatureChange{2, 30.0, {}});
    std::string path = folder.filePath("details.svg").toStdString();
    DisplayContext withDetails = context();
    withDetails.supportDetails = &details;
    withDetails.actions = &actions;
    ASSERT_EQ(exportDrawing(path, DrawingFormat::Svg, withDetails, display), "");
    const QByteArray drawn = bytes(path);
    EXPECT_GT(count(drawn, "<polyline"), count(plain, "<polyline"));
    EXPECT_FALSE(plain.contains("dT"));
    EXPECT_TRUE(drawn.contains("dT")) << drawn.toStdString();
    EXPECT_TRUE(QSvgRenderer(drawn).isValid());
}

TEST_F(ExportDrawing, PngAndPdfFollowTheView)
{
    state.xMax = 123.0f;  // the export draws on a copy of the display's state
    const DisplayState before = state;
    const float left = display.frameLeft(), width = display.frameWidth();

    QImage png(QString::fromStdString(exported("bridge.png")));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(400 * pngPixelsPerDisplayPixel, 300 * pngPixelsPerDisplayPixel));
    int dark = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            dark += qGray(png.pixel(x, y)) < 100;
    EXPECT_GT(dark, 500);  // five members two pixels wide at twice the size

    const std::string pdf = exported("bridge.pdf");
    EXPECT_EQ(testing::pdfPageSize(pdf), "300 x 225");  // 400 x 300 pixels at 96 dpi
    EXPECT_TRUE(bytes(pdf).startsWith("%PDF"));

    EXPECT_EQ(state.xMax, before.xMax);
    EXPECT_EQ(state.keepView, before.keepView);
    EXPECT_EQ(display.frameLeft(), left);
    EXPECT_EQ(display.frameWidth(), width);
}

TEST_F(ExportDrawing, FormatComesFromTheExtension)
{
    EXPECT_EQ(drawingFormatFor("/a/b.SVG"), DrawingFormat::Svg);
    EXPECT_EQ(drawingFormatFor("b.Png"), DrawingFormat::Png);
    EXPECT_EQ(drawingFormatFor("b.pdf"), DrawingFormat::Pdf);
    EXPECT_EQ(drawingFormatFor("b.bmp"), DrawingFormat::Unknown);
    EXPECT_EQ(drawingFormatFor("svg"), DrawingFormat::Unknown);

    const std::string bmp = folder.filePath(QStringLiteral("b.bmp")).toStdString();
    EXPECT_NE(exportDrawing(bmp, DrawingFormat::Unknown, context(), display), "");
    const std::string lost = folder.filePath(QStringLiteral("no/such/b.svg")).toStdString();
    EXPECT_NE(exportDrawing(lost, DrawingFormat::Svg, context(), display), "");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(bmp)));
}

}  // namespace
}  // namespace kelvane
