// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/imagesurface.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kelvane {
namespace {

// A 100 x 50 px image over a frame 10 m wide and 5 m high, top-left (0, -5).
struct Image : ::testing::Test {
    ImageSurface surface{100, 50};
    void SetUp() override { surface.setFrame(0.0f, -5.0f, 10.0f, 5.0f); }
    QRgb at(int x, int y) const { return surface.image().pixel(x, y) & 0xFFFFFF; }
};

TEST_F(Image, ALineLandsOnThePixelsOfItsFrameCoordinates)
{
    EXPECT_EQ(at(50, 25), 0xFFFFFFu);
    surface.setPenColour(colours::blue);
    surface.line(0.0f, -2.5f, 10.0f, -2.5f);  // the middle row
    EXPECT_EQ(at(50, 25), 0x0000FFu);
    EXPECT_EQ(at(50, 10), 0xFFFFFFu);
    surface.clear();
    EXPECT_EQ(at(50, 25), 0xFFFFFFu);
}

TEST_F(Image, InvertingTwiceLeavesTheImageAsItWas)
{
    surface.setPenColour(colours::red);
    surface.line(2.0f, -1.0f, 2.0f, -4.0f);  // column 20
    const QImage before = surface.image();
    surface.setDrawMode(DrawMode::Invert);
    surface.line(0.0f, -2.5f, 10.0f, -2.5f);
    EXPECT_EQ(at(50, 25), 0x000000u);  // white inverted
    EXPECT_EQ(at(20, 25), 0x00FFFFu);  // red inverted
    surface.line(0.0f, -2.5f, 10.0f, -2.5f);
    EXPECT_EQ(surface.image(), before);
}

TEST_F(Image, FilledAndOutlineCircles)
{
    surface.setPenColour(colours::red);
    surface.setFillColour(colours::red);
    surface.setFillStyle(FillStyle::Solid);
    surface.circle(5.0f, -2.5f, 1.0f);  // 10 px radius
    EXPECT_EQ(at(50, 25), 0xFF0000u);
    surface.clear();
    surface.setFillStyle(FillStyle::Transparent);
    surface.circle(5.0f, -2.5f, 1.0f);
    EXPECT_EQ(at(50, 25), 0xFFFFFFu);
    EXPECT_EQ(at(60, 25), 0xFF0000u);
}

TEST_F(Image, TextStartsAtItsPositionAndEmphasisMakesItHeavier)
{
    auto inkRightOf = [this](int left) {
        int ink = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                ink += (at(x, y) != 0xFFFFFFu) && x >= left ? 1 : 0;
        return ink;
    };
    surface.setTextPosition(3.0f, -4.0f);  // pixel (30, 10)
    surface.text("888");
    const int plain = inkRightOf(0);
    EXPECT_GT(plain, 0);
    EXPECT_EQ(inkRightOf(30), plain);  // nothing left of the position
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(at(x, y), 0xFFFFFFu) << "nothing above the position";
    surface.clear();  // also puts the text position back at (0, 0)
    surface.setTextPosition(3.0f, -4.0f);
    surface.setLabelEmphasis(true);
    surface.text("888");
    EXPECT_GT(inkRightOf(0), plain);
}

TEST_F(Image, WideAndDashedLines)
{
    surface.setLineWidth(2);
    surface.line(0.0f, -2.5f, 10.0f, -2.5f);  // rows 24 and 25
    EXPECT_EQ(at(50, 23), 0xFFFFFFu);
    EXPECT_EQ(at(50, 24), 0x000000u);
    EXPECT_EQ(at(50, 25), 0x000000u);
    EXPECT_EQ(at(50, 26), 0xFFFFFFu);
    surface.clear();
    surface.setLineWidth(1);
    surface.setLineStyle(LineStyle::Dashed);
    surface.line(0.0f, -1.0f, 10.0f, -1.0f);  // row 40: 4 px on, 2 px off
    int ink = 0;
    for (int x = 0; x < 100; ++x)
        ink += at(x, 40) == 0x000000u ? 1 : 0;
    EXPECT_EQ(ink, 68);
    EXPECT_EQ(at(3, 40), 0x000000u);
    EXPECT_EQ(at(4, 40), 0xFFFFFFu);
}

TEST_F(Image, SlopedLinesReachBothEnds)
{
    surface.line(1.0f, -4.0f, 3.0f, -1.0f);  // (10, 10) to (30, 40), steep
    EXPECT_EQ(at(10, 10), 0x000000u);
    EXPECT_EQ(at(30, 40), 0x000000u);
    EXPECT_EQ(at(20, 25), 0x000000u);
    int inRow = 0;
    for (int x = 0; x < 100; ++x)
        inRow += at(x, 25) == 0x000000u ? 1 : 0;
    EXPECT_EQ(inRow, 1);
}

// Strokes far outside the image are clipped to it, not walked pixel by pixel.
TEST_F(Image, HugeCoordinatesAreClipped)
{
    surface.line(-1e30f, -2.5f, 1e30f, -2.5f);
    EXPECT_EQ(at(0, 25), 0x000000u);
    EXPECT_EQ(at(99, 25), 0x000000u);
    surface.setFillStyle(FillStyle::Solid);
    surface.circle(5.0f, -2.5f, 1e20f);
    EXPECT_EQ(at(0, 0), 0x000000u);
    surface.clear();
    surface.line(20.0f, -2.5f, 1e30f, 1e30f);
    surface.circle(50.0f, 50.0f, 1.0f);
    QImage white(100, 50, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(surface.image(), white);
}

TEST_F(Image, TinyCirclesStillShowAndInvertedShapesEraseThemselves)
{
    surface.circle(5.0f, -2.5f, 0.001f);
    EXPECT_EQ(at(50, 25), 0x000000u);
    surface.clear();
    surface.setPenColour(colours::green);
    surface.line(0.0f, -2.5f, 10.0f, -2.5f);
    const QImage before = surface.image();
    surface.setDrawMode(DrawMode::Invert);
    surface.setLineWidth(2);
    for (const FillStyle fill : {FillStyle::Solid, FillStyle::Transparent}) {
        surface.setFillStyle(fill);
        surface.circle(5.0f, -2.5f, 1.3f);
        EXPECT_NE(surface.image(), before);
        surface.circle(5.0f, -2.5f, 1.3f);
        EXPECT_EQ(surface.image(), before);
    }
    surface.setTextPosition(1.0f, -4.0f);
    surface.text("12.5");
    EXPECT_NE(surface.image(), before);
    surface.text("12.5");
    EXPECT_EQ(surface.image(), before);
}

TEST_F(Image, TextOutsideAsciiIsDrawnToo)
{
    surface.setTextPosition(1.0f, -4.0f);
    surface.text("\xC2\xB1\xC3\x85");  // plus-minus, A with ring
    int ink = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            ink += at(x, y) != 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(ink, 0);
}

TEST_F(Image, ResizeKeepsTheFrameAndThePicture)
{
    surface.line(0.0f, -2.5f, 10.0f, -2.5f);
    surface.resizeDevice(200, 80);
    EXPECT_EQ(surface.image().size(), QSize(200, 80));
    EXPECT_EQ(surface.deviceWidth(), 200);
    EXPECT_FLOAT_EQ(surface.frameWidth(), 10.0f);
    EXPECT_EQ(at(50, 25), 0x000000u);
    EXPECT_EQ(at(150, 25), 0xFFFFFFu);
}

TEST_F(Image, NonFiniteCoordinatesDrawNothing)
{
    surface.line(0.0f, -2.5f, INFINITY, -2.5f);
    surface.setFrame(0.0f, 0.0f, 0.0f, 5.0f);
    surface.line(0.0f, 0.0f, 1.0f, 1.0f);
    QImage white(100, 50, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(surface.image(), white);
}

TEST_F(Image, SaveWritesAWindowsBitmapWhateverTheExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("truss.png");
    EXPECT_EQ(surface.save(path.toStdString()), "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));

    EXPECT_NE(surface.save(dir.filePath("missing/folder/truss.bmp").toStdString()), "");
}

}  // namespace
}  // namespace kelvane
