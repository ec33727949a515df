/*
 * Exercises the state of a drawing port that has no device: pen, origin, clip, and the outline and
 * polygon recordings made with the pen. Region algebra, transfer modes and colour conversion
 * follow. Pen and clip calls act on the current port, so the fixture opens one of its own and puts
 * the previous one back. Points are written {v, h} and rectangles {top, left, bottom, right},
 * while calls such as MovePenTo take h first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw_port.h"
#include "platform/polygons.h"
#include "platform/regions.h"
#include "platform/rgb_colour.h"
#include "platform/screen_depth.h"

namespace {

using platform::ToolboxRect;

// A port of its own for each test, with no device.
class DrawPortTest : public ::testing::Test {
protected:
    // The current port is saved before OpenDrawPort, because opening makes port_ the current one.
    void SetUp() override
    {
        previous_ = platform::CurrentPort();
        platform::OpenDrawPort(&port_);
    }
    void TearDown() override
    {
        // After closing, the previous port is made current again, so that the current port does
        // not stay a pointer into a fixture that is about to be destroyed.
        platform::CloseDrawPort(&port_);
        platform::SetCurrentPort(previous_);
    }

    platform::Port port_;
    platform::Port* previous_ = nullptr;
};

// This runs without the fixture, whose own port would take the place of the default one. It also
// relies on the other tests putting the previous port back.
TEST(DefaultScreenPortTest, IsCurrentFromStartWithNoDeviceAndIsAColourPort)
{
    platform::Port* port = platform::CurrentPort();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port, platform::DefaultScreenPort());
    EXPECT_EQ(port->device, nullptr);
    // Both top bits must be set: a version with just one of them would give 0x8000 or 0x4000 here.
    EXPECT_EQ(port->version & 0xC000, 0xC000);
    platform::Port* target = nullptr;
    // The starting value is a non-null pointer that is never followed, so the null found
    // afterwards proves that the call wrote it.
    platform::DrawDevice* device = reinterpret_cast<platform::DrawDevice*>(1);
    platform::GetGraphicsTarget(&target, &device);
    EXPECT_EQ(target, port);
    EXPECT_EQ(device, nullptr);
    platform::DrawLineTo(10, 10);   // no device: only the pen moves
    EXPECT_EQ(port->penLocation, (platform::ToolboxPoint {10, 10}));
}

TEST_F(DrawPortTest, PenStateIsOneRecordOfEighteenBytes)
{
    platform::MovePenTo(3, 4);
    platform::SetPortPenSize(2, 5);
    platform::SetPortPenMode(platform::kModePatternXor);
    const platform::Pattern gray {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    platform::SetPortPenPattern(gray);
    platform::PenState saved;
    platform::ReadPenState(saved);
    // The size of the record is fixed: padding, or a field that makes PenState larger, fails here.
    EXPECT_EQ(sizeof(saved), 18u);

    platform::ResetPenState();
    EXPECT_EQ(port_.penSize, (platform::ToolboxPoint {1, 1}));
    EXPECT_EQ(port_.penMode, platform::kModePatternCopy);
    EXPECT_EQ(port_.penPattern[0], 0xFF);
    EXPECT_EQ(port_.penLocation, (platform::ToolboxPoint {4, 3})) << "the location stays";

    // The pen is moved away from h 3, v 4 first, so that restoring has a location to bring back.
    // The size set as 2 wide and 5 high reads back as {5, 2}.
    platform::MovePenBy(10, -1);
    platform::WritePenState(saved);
    EXPECT_EQ(port_.penLocation, (platform::ToolboxPoint {4, 3}));
    EXPECT_EQ(port_.penSize, (platform::ToolboxPoint {5, 2}));
    EXPECT_EQ(port_.penPattern, gray);

    // Hiding nests: two hides and one show give 0 - 2 + 1 = -1, so the pen is still hidden.
    platform::HidePortPen();
    platform::HidePortPen();
    platform::ShowPortPen();
    EXPECT_EQ(port_.penVisibility, -1);
}

TEST_F(DrawPortTest, OriginMovesTheRectangleAndVisibleRegionButNotTheClip)
{
    platform::SetPortSize(100, 50);
    platform::ClipToRect({0, 0, 10, 10});
    // The size stays 100 by 50 while the corner moves to h 20, v 30: bottom is 30 + 50 = 80 and
    // right is 20 + 100 = 120.
    platform::SetPortOrigin(20, 30);
    EXPECT_EQ(port_.bounds, (ToolboxRect {30, 20, 80, 120}));
    EXPECT_EQ(platform::RegionBounds(port_.visibleRegion), (ToolboxRect {30, 20, 80, 120}));
    // The clip keeps its old numbers, so a caller that wants the same part of the port clipped
    // after a move has to set the clip again.
    EXPECT_EQ(platform::RegionBounds(port_.clipRegion), (ToolboxRect {0, 0, 10, 10}));

    platform::RegionHandle copy = platform::NewRegion();
    platform::CopyClipRegion(copy);
    // Changing the clip in between makes sure that the equality below comes from the restore.
    platform::ClipToRect({1, 1, 2, 2});
    platform::SetClipRegion(copy);
    EXPECT_TRUE(platform::RegionsEqual(copy, port_.clipRegion));
    // SetClipRegion leaves the handle with the caller, who disposes of it while the port is still
    // open.
    platform::DisposeRegion(copy);
}

TEST(RegionTest, SetOperationsAndRectangleTests)
{
    platform::RegionHandle a = platform::NewRegion();
    platform::RegionHandle b = platform::NewRegion();
    platform::RegionHandle result = platform::NewRegion();
    EXPECT_TRUE(platform::IsRegionEmpty(a));
    platform::SetRectRegion(a, {0, 0, 10, 10});
    platform::SetRectRegion(b, {5, 5, 15, 15});

    platform::IntersectRegions(a, b, result);
    EXPECT_EQ(platform::RegionBounds(result), (ToolboxRect {5, 5, 10, 10}));
    platform::UnionRegions(a, b, result);
    EXPECT_EQ(platform::RegionBounds(result), (ToolboxRect {0, 0, 15, 15}));
    // A region is more than its bounds: 12, 2 lies within {0, 0, 15, 15} but in a corner that
    // neither square covers.
    EXPECT_FALSE(platform::RegionContainsPixel(result, 12, 2));
    platform::SubtractRegions(a, b, result);
    // What remains of a is an L shape, without the part from 5 to 10 that it shared with b.
    EXPECT_TRUE(platform::RegionContainsPixel(result, 4, 9));
    EXPECT_FALSE(platform::RegionContainsPixel(result, 5, 5));
    // The horizontal distance comes first: {0, 0, 10, 10} moves to top 0 - 5 and left 0 + 100.
    platform::OffsetRegion(result, 100, -5);
    EXPECT_EQ(platform::RegionBounds(result), (ToolboxRect {-5, 100, 5, 110}));
    platform::CopyRegion(a, result);
    EXPECT_TRUE(platform::RegionsEqual(a, result));
    platform::IntersectRegions(result, result, result);
    EXPECT_TRUE(platform::RegionsEqual(a, result)) << "a result may be an operand";
    platform::ClearRegion(result);
    EXPECT_TRUE(platform::IsRegionEmpty(result));
    EXPECT_EQ(platform::RegionBounds(result), (ToolboxRect {}));

    EXPECT_TRUE(platform::RectTouchesRegion({9, 9, 20, 20}, a));
    EXPECT_FALSE(platform::RectTouchesRegion({10, 10, 20, 20}, a)) << "right and bottom edges are outside";
    platform::SetRectRegion(b, {5, 5, 5, 15});
    EXPECT_TRUE(platform::IsRegionEmpty(b)) << "an empty rectangle";

    ToolboxRect section;
    EXPECT_TRUE(platform::IntersectRects({0, 0, 10, 10}, {5, 2, 20, 8}, section));
    EXPECT_EQ(section, (ToolboxRect {5, 2, 10, 8}));
    // The first rectangle ends at 10, where the second begins, so they share no pixel. The section
    // is then cleared and does not keep its earlier value.
    EXPECT_FALSE(platform::IntersectRects({0, 0, 10, 10}, {10, 0, 20, 10}, section));
    EXPECT_EQ(section, (ToolboxRect {}));

    platform::DisposeRegion(a);
    platform::DisposeRegion(b);
    platform::DisposeRegion(result);
    // Null is accepted, so callers need no check before disposing.
    platform::DisposeRegion(nullptr);
}

TEST_F(DrawPortTest, RecordedOutlinesMakeAnEvenOddRegion)
{
    // A square with a smaller square inside it: the ring is inside, the
    // inner square is not.
    const std::vector<std::vector<platform::ToolboxPoint>> outlines = {
        {{0, 0}, {0, 30}, {30, 30}, {30, 0}, {0, 0}},
        {{10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}},
    };
    // Recording hides the pen, taking its count from 0 to -1, and the end of the recording has to
    // bring it back to 0.
    platform::BeginRegionRecording();
    EXPECT_TRUE(platform::IsRecordingOutline());
    EXPECT_EQ(port_.penVisibility, -1);
    for (const auto& outline : outlines) {
        // Moving to the first corner without a line starts a separate outline; drawing there would
        // join the two squares.
        platform::MovePenTo(outline[0].h, outline[0].v);
        for (std::size_t i = 1; i < outline.size(); ++i) {
            platform::DrawLineTo(outline[i].h, outline[i].v);
        }
    }
    platform::RegionHandle region = platform::NewRegion();
    platform::EndRegionRecording(region);
    EXPECT_FALSE(platform::IsRecordingOutline());
    EXPECT_EQ(port_.penVisibility, 0);
    // Under the even-odd rule a pixel is inside when an odd number of outlines surround it: 5, 5
    // lies in one square, 15, 15 in two. Right and bottom edges are outside, so 29 is the last
    // pixel in and 30 is out.
    EXPECT_TRUE(platform::RegionContainsPixel(region, 5, 5));
    EXPECT_TRUE(platform::RegionContainsPixel(region, 29, 29));
    EXPECT_FALSE(platform::RegionContainsPixel(region, 30, 15));
    EXPECT_FALSE(platform::RegionContainsPixel(region, 15, 15));
    EXPECT_EQ(platform::RegionBounds(region), (ToolboxRect {0, 0, 30, 30}));

    // The region still holds the ring at this point, so an empty result shows that it was
    // overwritten.
    platform::EndRegionRecording(region);
    EXPECT_TRUE(platform::IsRegionEmpty(region)) << "an end without a recording gives an empty region";
    platform::DisposeRegion(region);
}

TEST_F(DrawPortTest, PolygonsRecordTheirPoints)
{
    platform::MovePenTo(5, 6);
    platform::PolygonHandle polygon = platform::BeginPolygon();
    EXPECT_TRUE(platform::IsRecordingPolygon());
    platform::DrawLineTo(15, 6);
    platform::DrawLineBy(0, 10);
    platform::EndPolygon();
    platform::DrawLineTo(0, 0);
    // The pen's place at the start counts as a point, so two lines give three: h, v of (5, 6),
    // (15, 6) and (15, 16). The line drawn after EndPolygon adds none.
    ASSERT_EQ(platform::PolygonPointCount(polygon), 3);
    EXPECT_EQ(platform::PolygonPointAt(polygon, 0), (platform::ToolboxPoint {6, 5}));
    EXPECT_EQ(platform::PolygonPointAt(polygon, 2), (platform::ToolboxPoint {16, 15}));
    EXPECT_EQ(port_.penVisibility, 0);

    platform::PolygonHandle second = platform::BeginPolygon();
    platform::DisposePolygon(second);   // disposing stops its recording
    EXPECT_FALSE(platform::IsRecordingPolygon());
    // EndPolygon is never called for this polygon, so disposing of it also has to undo the hiding
    // of the pen.
    EXPECT_EQ(port_.penVisibility, 0);
    platform::DisposePolygon(polygon);
}

TEST(PenModeTest, TransferModesMapToRasterOperations)
{
    using platform::RasterOp;
    // 8 and 9 give the same operations as 0 and 1. Numbers without an operation, such as 16 and
    // -1, give Nothing and do not fall back to Copy.
    const std::vector<std::pair<std::int16_t, RasterOp>> cases = {
        {0, RasterOp::Copy}, {8, RasterOp::Copy}, {1, RasterOp::SourceAndDest}, {9, RasterOp::SourceAndDest},
        {35, RasterOp::DestMinusSource},
        {10, RasterOp::NotSourceXorDest}, {11, RasterOp::NotSourceOrDest}, {12, RasterOp::NotSource},
        {13, RasterOp::NotSourceAndDest}, {14, RasterOp::SourceXorDest}, {15, RasterOp::SourceOrDest},
        {16, RasterOp::Nothing}, {-1, RasterOp::Nothing},
    };
    for (const auto& [mode, op] : cases) {
        EXPECT_EQ(platform::RasterOpForPenMode(mode), op) << mode;
    }
}

TEST(ColourConversionTest, HighBytesRoundedAndBack)
{
    // The first component lands in the lowest byte. Each is rounded to its high byte: 0xABCD
    // becomes 0xAC, 0x1234 becomes 0x12, and 0x7F80 just reaches 0x80. 0xFF80 stays at 0xFF, as
    // rounding up would overflow the byte.
    EXPECT_EQ((TRGBColour {0xFFFF, 0, 0}).ToPaletteRGB(), 0x0000FFu);
    EXPECT_EQ((TRGBColour {0, 0x1234, 0xABCD}).ToPaletteRGB(), 0xAC1200u);
    EXPECT_EQ((TRGBColour {0x7F7F, 0x7F80, 0xFF80}).ToPaletteRGB(), 0xFF807Fu);
    TRGBColour back;
    back.FromColorRef(0x00FF8001u);
    // On the way back a byte fills the high half and the low half is zero, so the round trip is
    // not exact: white returns as 0xFF00.
    EXPECT_EQ(back, (TRGBColour {0x0100, 0x8000, 0xFF00}));
    back.FromColorRef((TRGBColour {0xFFFF, 0xFFFF, 0xFFFF}).ToPaletteRGB());
    EXPECT_EQ(back, (TRGBColour {0xFF00, 0xFF00, 0xFF00}));
    EXPECT_EQ(GetScreenDepth({0, 0, 10, 10}), 32);
}

} // namespace
