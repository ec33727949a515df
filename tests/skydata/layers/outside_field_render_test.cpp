#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "astro/standard_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "platform/draw_port.h"
#include "platform/image_device.h"
#include "platform/image_window.h"
#include "skydata/layers/outside_field.h"
#include "tests/support/sky_fakes.h"

namespace {

constexpr std::int32_t kViewSide = 400;
constexpr platform::DeviceColour kSkyPixel = platform::MakeDeviceColour(0, 0, 200);
constexpr platform::DeviceColour kBlackPixel = platform::MakeDeviceColour(0, 0, 0);
constexpr platform::DeviceColour kWhitePixel = platform::MakeDeviceColour(0xFF, 0xFF, 0xFF);
constexpr platform::DeviceColour kOutsidePixel = platform::MakeDeviceColour(15, 0, 0);
// Pixels this close to the circle may go either way.
constexpr double kCircleEdgeTolerance = 2.5;

// A square sky view drawn into an offscreen image through the drawing layer,
// its projection zoomed out to the whole sky with the full-sky preference.
class DrawOutsideFieldTest : public ::testing::Test {
protected:
    DrawOutsideFieldTest() : window_(kViewSide, kViewSide, kSkyPixel)
    {
        platform::OpenDrawPort(&port_);
        port_.device = window_.Device();
        gDrawContext.SetPort(&port_);
        gDrawContext.SetDC(&window_, window_.Device());
        ResetDrawState();
        application_.fullSkyZoom = true;
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {kViewSide, kViewSide}, 0.0, 0.0, 0.0,
                                                            state_.GetReferenceFrames());
    }

    ~DrawOutsideFieldTest() override
    {
        gDrawContext.SetDC(nullptr, nullptr);
        gDrawContext.SetPort(platform::DefaultScreenPort());
        platform::CloseDrawPort(&port_);
    }

    platform::DeviceColour Pixel(std::int32_t x, std::int32_t y) { return window_.Image().PixelAt(x, y); }

    // Distance of a pixel's middle from the projection centre, less the field
    // radius: negative inside the circle.
    double FromEdge(std::int32_t x, std::int32_t y) const
    {
        const LongPoint c = projection_->GetProjectionCentre();
        return std::hypot(x + 0.5 - c.h, y + 0.5 - c.v) - std::trunc(projection_->GetFieldRadius());
    }

    // No pixel well inside the circle changed, and every one of the many
    // pixels well outside it passes the check.
    template <typename OutsideCheck>
    void ExpectOnlyOutsidePainted(OutsideCheck outsideIsRight)
    {
        int insideChanged = 0;
        int outsideWrong = 0;
        int outsideSeen = 0;
        for (std::int32_t y = 0; y < kViewSide; ++y) {
            for (std::int32_t x = 0; x < kViewSide; ++x) {
                const double fromEdge = FromEdge(x, y);
                if (fromEdge < -kCircleEdgeTolerance) {
                    insideChanged += Pixel(x, y) != kSkyPixel ? 1 : 0;
                } else if (fromEdge > kCircleEdgeTolerance) {
                    ++outsideSeen;
                    outsideWrong += outsideIsRight(x, y) ? 0 : 1;
                }
            }
        }
        EXPECT_EQ(insideChanged, 0);
        EXPECT_GT(outsideSeen, 20000);
        EXPECT_EQ(outsideWrong, 0);
    }

    FakeSkyApplication application_;
    FakeSkyState state_;
    FakeSkyView view_;
    platform::ImageWindow window_;
    platform::Port port_;
    std::unique_ptr<TStandardProjection> projection_;
    const Rect16 wholeView_ {0, 0, kViewSide, kViewSide};
};

} // namespace

TEST_F(DrawOutsideFieldTest, ZoomedOutViewIsCentredWithTheCircleInside)
{
    EXPECT_DOUBLE_EQ(projection_->GetScale(), 0.23 * kViewSide);
    EXPECT_EQ(projection_->GetProjectionCentre(), (LongPoint {200, 200}));
    EXPECT_LT(projection_->GetFieldRadius(), 200.0);
}

TEST_F(DrawOutsideFieldTest, DrawingDirectlyPaintsTheGreyBandAndFramesTheCircle)
{
    view_.drawingDirectly = true;
    DrawOutsideField(*projection_, view_, wholeView_);

    // The 50% pattern: each pixel black or white, its right neighbour the
    // other one.
    ExpectOnlyOutsidePainted([this](std::int32_t x, std::int32_t y) {
        const platform::DeviceColour pixel = Pixel(x, y);
        if (pixel != kBlackPixel && pixel != kWhitePixel) {
            return false;
        }
        return x + 1 >= kViewSide || FromEdge(x + 1, y) <= kCircleEdgeTolerance || Pixel(x + 1, y) != pixel;
    });

    // The circle itself is framed in black: along each axis a black pixel
    // lies within a pixel or two of the radius.
    const LongPoint c = projection_->GetProjectionCentre();
    const auto radius = static_cast<std::int32_t>(projection_->GetFieldRadius());
    int framed = 0;
    for (const auto& [dx, dy] : {std::pair {1, 0}, std::pair {-1, 0}, std::pair {0, 1}, std::pair {0, -1}}) {
        bool black = false;
        for (std::int32_t d = radius - 2; d <= radius; ++d) {
            black = black || Pixel(c.h + dx * d, c.v + dy * d) == kBlackPixel;
        }
        framed += black ? 1 : 0;
    }
    EXPECT_EQ(framed, 4);
    // The pen is left as reset: one pixel, solid.
    EXPECT_EQ(port_.penSize, (platform::ToolboxPoint {1, 1}));
}

TEST_F(DrawOutsideFieldTest, OtherwiseFillsTheUpdateRectangleOutsideTheCircle)
{
    view_.drawingDirectly = false;
    DrawOutsideField(*projection_, view_, wholeView_);

    ExpectOnlyOutsidePainted([this](std::int32_t x, std::int32_t y) { return Pixel(x, y) == kOutsidePixel; });
}

TEST_F(DrawOutsideFieldTest, FillStaysInTheUpdateRectangleAndFollowsThePortOrigin)
{
    // The port's local coordinates start at (50, 50): local (50, 50) is
    // device pixel (0, 0).
    platform::SetPortOrigin(50, 50);
    view_.drawingDirectly = false;
    DrawOutsideField(*projection_, view_, Rect16 {50, 50, 100, 150});   // top, left, bottom, right
    // Local (60, 60) is well outside the circle around local (200, 200).
    EXPECT_EQ(Pixel(10, 10), kOutsidePixel);
    EXPECT_EQ(Pixel(99, 5), kOutsidePixel);
    EXPECT_EQ(Pixel(100, 10), kSkyPixel);   // right of the update rectangle
    EXPECT_EQ(Pixel(10, 50), kSkyPixel);    // below it
}

TEST_F(DrawOutsideFieldTest, EachDrawingFillsItsOwnUpdateRectangle)
{
    view_.drawingDirectly = false;
    DrawOutsideField(*projection_, view_, Rect16 {0, 0, 50, 50});   // top, left, bottom, right
    DrawOutsideField(*projection_, view_, Rect16 {0, 100, 50, 150});
    EXPECT_EQ(Pixel(10, 10), kOutsidePixel);
    EXPECT_EQ(Pixel(120, 10), kOutsidePixel);
    EXPECT_EQ(Pixel(75, 10), kSkyPixel);   // between the two rectangles
}

TEST_F(DrawOutsideFieldTest, AtOrAboveTheDefaultScaleNothingIsDrawn)
{
    for (const bool directly : {true, false}) {
        view_.drawingDirectly = directly;
        projection_->SetScale(-1.0);
        DrawOutsideField(*projection_, view_, wholeView_);
        projection_->SetScale(5000.0);
        DrawOutsideField(*projection_, view_, wholeView_);
    }
    for (std::int32_t y = 0; y < kViewSide; y += 3) {
        for (std::int32_t x = 0; x < kViewSide; x += 3) {
            ASSERT_EQ(Pixel(x, y), kSkyPixel) << x << ", " << y;
        }
    }
}
