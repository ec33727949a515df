/*
 * Checks that lines drawn while a region or polygon is recording leave the image alone, and that
 * the recorded shape then comes out right. Polygons can be recorded in two ways, in the toolbox or
 * as a list of points; the main test draws the same figure both ways and compares the images pixel
 * by pixel. Recording has to be closed before the shape is drawn or ordinary lines show again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "platform/regions.h"
#include "tests/framework/draw_test_support.h"

namespace {

using draw_test::kWhite;

class PolygonRenderTest : public draw_test::DrawingTest {
protected:
    void Outline()
    {
        gDrawContext.MoveTo(4, 4);
        gDrawContext.LineTo(34, 8);
        gDrawContext.LineTo(20, 36);
        gDrawContext.LineTo(12, 20);
        gDrawContext.LineTo(4, 4);
    }

    // Starts from a clean image and draw state on each call, so that two results differ only by
    // the way the polygon was recorded. The points are shifted by the origin to land on the same
    // pixels: with an origin of -3 the first x is 1, which lies on pixel 1 - (-3) = 4.
    std::vector<std::uint32_t> DrawPolygon(bool inToolbox, bool paint, std::int16_t originH)
    {
        Image().Fill(kWhite);
        ResetDrawState();
        platform::SetPortOrigin(originH, 0);
        gDrawContext.SetPenSize(2, 2);
        gDrawContext.SetForeColor({0x2000, 0x4000, 0xC000});
        {
            LPolygon polygon(inToolbox);
            gDrawContext.MoveTo(static_cast<std::int16_t>(originH + 4), 4);
            gDrawContext.LineTo(static_cast<std::int16_t>(originH + 34), 8);
            gDrawContext.LineTo(static_cast<std::int16_t>(originH + 20), 36);
            gDrawContext.LineTo(static_cast<std::int16_t>(originH + 12), 20);
            gDrawContext.LineTo(static_cast<std::int16_t>(originH + 4), 4);
            polygon.Close();
            EXPECT_EQ((DeviceRect {-1, -1, -1, -1}), ChangedBounds(kWhite)) << "recording draws nothing";
            if (paint) {
                polygon.Paint();
            } else {
                polygon.Frame();
            }
        }
        return RawPixels();
    }

    using DeviceRect = platform::DeviceRect;
};

TEST_F(PolygonRenderTest, LinesWhileARegionRecordsDrawNothingAndOutlineTheRegion)
{
    platform::RegionHandle region = platform::NewRegion();
    platform::BeginRegionRecording();
    Outline();
    // A second, separate outline, 5 wide and 3 high, shows that one region can collect several
    // shapes; (22, 1) lies inside it.
    gDrawContext.MoveTo(20, 0);
    gDrawContext.Line(5, 0);
    gDrawContext.Line(0, 3);
    gDrawContext.Line(-5, 0);
    gDrawContext.Line(0, -3);
    platform::EndRegionRecording(region);
    EXPECT_EQ((platform::DeviceRect {-1, -1, -1, -1}), ChangedBounds(kWhite));
    EXPECT_TRUE(platform::RegionContainsPixel(region, 20, 15));
    EXPECT_TRUE(platform::RegionContainsPixel(region, 22, 1));
    EXPECT_FALSE(platform::RegionContainsPixel(region, 30, 30));
    EXPECT_FALSE(platform::RegionContainsPixel(region, 2, 2));
    // A count of 0 means that recording left the pen visible, as the line drawn at the end also
    // needs.
    EXPECT_EQ(0, port_.penVisibility);
    platform::DisposeRegion(region);

    // Drawing goes on normally afterwards.
    gDrawContext.MoveTo(0, 39);
    gDrawContext.LineTo(5, 39);
    EXPECT_EQ(draw_test::kBlack, Image().PixelAt(5, 39));
}

TEST_F(PolygonRenderTest, ToolboxAndPointPolygonsGiveTheSamePixels)
{
    for (bool paint : {true, false}) {
        for (std::int16_t origin : {0, -3}) {
            SCOPED_TRACE(testing::Message() << (paint ? "paint" : "frame") << " origin " << origin);
            const std::vector<std::uint32_t> toolbox = DrawPolygon(true, paint, origin);
            const std::vector<std::uint32_t> points = DrawPolygon(false, paint, origin);
            ASSERT_EQ(toolbox.size(), points.size());
            std::string differing;
            for (std::size_t i = 0; i < toolbox.size(); ++i) {
                if (toolbox[i] != points[i]) {
                    // Pixels are stored row by row, 40 to a row, so index 85 is reported as (5,
                    // 2).
                    differing += " (" + std::to_string(i % 40) + ", " + std::to_string(i / 40) + ")";
                }
            }
            EXPECT_EQ("", differing);
            // Two blank images would also match, so a minimum of drawn pixels is required.
            EXPECT_GT(CountPixels([](platform::DeviceColour p) { return p != kWhite; }), 60);
        }
    }
}

TEST_F(PolygonRenderTest, WithoutMirroringPolygonsRecordPoints)
{
    gDrawContext.SuspendMirroring();
    LPolygon polygon(true);
    // Although toolbox recording was asked for, the polygon falls back to points while mirroring
    // is suspended.
    EXPECT_FALSE(polygon.RecordsInToolbox());
    gDrawContext.ResumeMirroring();
    LPolygon next(true);   // closes the first
    EXPECT_TRUE(next.RecordsInToolbox());
    next.Close();
    // Both polygon objects still exist here, but neither is recording, so this line reaches the
    // image.
    gDrawContext.MoveTo(0, 0);
    gDrawContext.LineTo(5, 0);
    EXPECT_EQ(draw_test::kBlack, Image().PixelAt(3, 0));
}

} // namespace
