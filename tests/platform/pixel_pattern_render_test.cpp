/*
 * Loads a pixel pattern from a resource file, fills part of an offscreen world with it and reads
 * single pixels back. One marked pixel in the tile shows where each repeat begins, and the white
 * laid down in SetUp shows what the fill left alone. The world's port is current during a test,
 * and the earlier port is restored before the world is disposed of.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/bitmap.h"
#include "platform/graphics_world.h"
#include "platform/pictures.h"
#include "drawing_test_support.h"
#include "resource_test_support.h"

namespace {

using namespace drawing_test;
using resource_test::Bytes;
using resource_test::Entry;

// A 4 x 4 red tile whose top-left pixel is blue.
Bytes MarkedTile()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    // Without one odd pixel the tile would be plain red, and a shifted repeat would look the same
    // as a correct one.
    image.setPixelColor(0, 0, QColor(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

class PixelPatternTest : public resource_test::ResourceFileTest {
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        WriteResources("Patterns.qtr", {
            Entry(platform::kPixelPatternResourceType, 128, MarkedTile()),
            Entry(platform::kPixelPatternResourceType, 129, resource_test::BytesOf("\x89PNG broken")),
        });
        ASSERT_GT(Open("Patterns.qtr", 1), 0);
        world_ = platform::NewGraphicsWorld({0, 0, 30, 30});
        ASSERT_NE(world_, nullptr);
        previous_ = platform::CurrentPort();
        platform::SetCurrentPort(platform::WorldPort(world_));
        Device().FillRectangle({0, 0, 30, 30}, platform::DeviceBrush::Solid(kWhite));
    }

    void TearDown() override
    {
        platform::SetCurrentPort(previous_);
        platform::DisposeGraphicsWorld(world_);
        ResourceFileTest::TearDown();
    }

    platform::ImageDevice& Device() { return *platform::WorldDevice(world_); }

    platform::GraphicsWorld* world_ = nullptr;
    platform::Port* previous_ = nullptr;
};

TEST_F(PixelPatternTest, TheTileRepeatsFromTheDevicesOriginWithinTheRectangle)
{
    platform::PixelPatternOwner pattern(platform::LoadPixelPattern(128));
    ASSERT_NE(pattern.Get(), nullptr);
    // Covers rows 3 to 12 and columns 5 to 13, as bottom and right are exclusive. Neither corner
    // coordinate is a multiple of 4, so a tile laid from the rectangle's corner would give
    // different pixels.
    platform::FillWithPixelPattern(pattern.Get(), {3, 5, 13, 14});   // top, left, bottom, right
    // The marked pixel lands on multiples of 4, wherever the fill starts.
    EXPECT_EQ(Device().PixelAt(8, 4), kBlue);
    EXPECT_EQ(Device().PixelAt(12, 12), kBlue);
    // The fill's own top-left pixel, which would be blue if the tile started there.
    EXPECT_EQ(Device().PixelAt(5, 3), kRed);
    EXPECT_EQ(Device().PixelAt(9, 4), kRed);
    // The last column and row inside the rectangle.
    EXPECT_EQ(Device().PixelAt(13, 12), kRed);
    // Nothing outside the rectangle.
    EXPECT_EQ(Device().PixelAt(4, 4), kWhite);
    // Column 16 and row 12 are multiples of 4, so a fill running too far right would put blue
    // here.
    EXPECT_EQ(Device().PixelAt(16, 12), kWhite);
    // Row 13 is the first below the fill, and row 2 the last above it.
    EXPECT_EQ(Device().PixelAt(8, 13), kWhite);
    EXPECT_EQ(Device().PixelAt(8, 2), kWhite);
}

TEST_F(PixelPatternTest, MissingOrDamagedPatternsAreNoneAndFillNothing)
{
    // No entry has the id 127, while 129 exists but does not decode; a caller sees null for both.
    EXPECT_EQ(platform::LoadPixelPattern(127), nullptr);
    EXPECT_EQ(platform::LoadPixelPattern(129), nullptr);
    platform::FillWithPixelPattern(nullptr, {0, 0, 30, 30});
    EXPECT_EQ(Device().PixelAt(10, 10), kWhite);
}

} // namespace
