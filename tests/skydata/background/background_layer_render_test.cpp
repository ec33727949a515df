/*
 * Draws the background layer into small images and compares pixels with the colours the layer
 * reports. The fixture supplies a sky whose daylight colour and limit are fixed, a projection and
 * a view; Draw covers the image with a marker colour first, so untouched pixels can be recognised.
 * The tests change the scene through Reset, UseSky and Look, draw, and then check plain fills, the
 * glow near the horizon, 16-bit images and the glow arithmetic.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "graphics/pixel_format.h"
#include "skydata/background/background_layer.h"
#include "skydata/background/background_options.h"
#include "tests/astro/surface_location_fixture.h"
#include "tests/graphics/image_test_support.h"

namespace {

constexpr std::int16_t kWidth = 300;
constexpr std::int16_t kHeight = 200;
constexpr TRGBColour kBlack {0, 0, 0};
constexpr TRGBColour kWhite {65535, 65535, 65535};
constexpr TRGBColour kGrey {12000, 12000, 12000};
constexpr TRGBColour kDayBlue {10000, 20000, 50000};
constexpr TRGBColour kMarker {0, 65535, 0};
constexpr std::int16_t kDayLimit = 450;

// An observer on the Earth whose daylit sky is a fixed colour and limit.
class FixedSkyLocation : public TPlanetSurfaceLocation {
public:
    FixedSkyLocation(TSkyStateInterface* owner, TRGBColour sky) : TPlanetSurfaceLocation(owner, kEarthId), sky_(sky) {}

    void GetSkyColours(TSkyViewInterface* /*view*/, TRGBColour& sky, TRGBColour& glow,
                       std::int16_t& limit) const override
    {
        // Nothing depends on time or the sun's position, so the tests can name exact colours.
        sky = sky_;
        glow = kGrey;
        limit = kDayLimit;
    }

private:
    TRGBColour sky_;
};

// A background layer of a sky on the Earth's surface, looking along the
// horizon in the local orientation, drawn into a 300 x 200 image; daylight,
// glow, the planets and the horizon on.
class BackgroundLayerTest : public SurfaceSky {
protected:
    BackgroundLayerTest()
    {
        // The orientation is set once and is not part of Reset, so a test that changed it would
        // have to set it back.
        state_.BroadcastMessage(kCmdOrientLocal, nullptr);
        Reset();
    }

    // The starting scene: a black daylit sky seen along the horizon.
    void Reset()
    {
        state_.options.shown = true;
        state_.horizonShown = true;
        UseSky(kBlack);
        // Look builds a new view, which drops any printing, chart, frame or field of view setting
        // left by an earlier case. The other lines restore what lives in the state and the layer.
        Look(0.0);
        layer_->backgroundOptions->SetDaylight();
        layer_->backgroundOptions->horizonGlow = true;
    }

    void UseSky(TRGBColour sky)
    {
        state_.SetLocation(std::make_unique<FixedSkyLocation>(&state_, sky));
        // The message follows the change, so whoever reacts to it already finds the new location
        // in the state.
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);
    }

    // A new view at the gaze altitude (radians), azimuth 0, a radian across.
    void Look(double altitude)
    {
        // At 300 pixels to the radian the 300 x 200 image spans 1.0 by about 0.67 radians, which
        // is the field of view given to the view below. Sizes and rectangles name the height
        // before the width.
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {kHeight, kWidth}, altitude, 0.0, 300.0,
                                                            state_.GetReferenceFrames());
        view_ = std::make_unique<FakeSkyView>(&state_, projection_.get());
        view_->frame = LongRect {0, 0, kHeight, kWidth};
        view_->fieldOfView = std::pair {1.0, 0.67};
    }

    // Fills the image with the marker colour, then draws the layer over the
    // whole image.
    void Draw() { DrawInto(canvas_); }
    void DrawInto(image_test::SmallImage& canvas)
    {
        ASSERT_TRUE(canvas.ok);
        // A canvas can be drawn into several times in a test, so drawing is begun just once.
        if (!canvas.image.IsDrawing()) {
            canvas.image.BeginDrawing();
        }
        const std::uint32_t marker = canvas.image.PixelValueFromRGB(kMarker);
        canvas.image.BeginPixelAccess();
        for (std::int32_t v = 0; v < kHeight; ++v) {
            for (std::int32_t h = 0; h < kWidth; ++h) {
                canvas.image.PutPixel(h, v, marker);
            }
        }
        layer_->Draw(*view_, canvas.image, {0, 0, kHeight, kWidth}, false);
        // Pixel access is begun again after the layer has drawn, for the reads the tests make
        // next.
        canvas.image.BeginPixelAccess();
    }

    // Both helpers drop the top byte, so a comparison covers the 24 colour bits and nothing else.
    std::uint32_t Pixel(std::int32_t h, std::int32_t v) { return canvas_.Pixel(h, v) & 0xFFFFFF; }
    std::uint32_t Value(TRGBColour colour) const { return canvas_.image.PixelValueFromRGB(colour) & 0xFFFFFF; }

    // Declared before the view, which holds a bare pointer to it, so the view is destroyed first.
    std::unique_ptr<TStandardProjection> projection_;
    std::unique_ptr<FakeSkyView> view_;
    // Must stay ahead of layer_, whose initializer calls CreateLayer on it; members are
    // initialized in the order of their declaration.
    TBackgroundLayerType type_;
    std::unique_ptr<TBackgroundLayer> layer_ {static_cast<TBackgroundLayer*>(type_.CreateLayer(state_).release())};
    image_test::SmallImage canvas_ {kWidth, kHeight};
};

TEST_F(BackgroundLayerTest, PaperChartDaylightAndZenithCasesFillPlainly)
{
    struct Case {
        std::string name;
        std::function<void()> setUp;
        TRGBColour sky;
        std::int16_t limit;
        // The colour the whole image ends up in: kMarker when nothing is
        // painted.
        TRGBColour filled;
    };
    const std::vector<Case> cases {
        {"printing paints nothing", [this] { view_->printing = true; }, kWhite, kNoSkyLimit, kMarker},
        {"chart colours fill white", [this] { view_->chartView = true; }, kWhite, kNoSkyLimit, kWhite},
        {"daylight with the planets hidden is black",
         [this] {
             UseSky(kDayBlue);
             state_.options.shown = false;
         },
         kBlack, kNoSkyLimit, kBlack},
        {"daylight off is black",
         [this] {
             UseSky(kDayBlue);
             layer_->backgroundOptions->ClearDaylight();
         },
         kBlack, kNoSkyLimit, kBlack},
        {"a view straight up gets the daylit sky plainly",
         [this] {
             UseSky(kDayBlue);
             Look(std::numbers::pi / 2.0);
         },
         kDayBlue, kDayLimit, kDayBlue},
        {"a view of no height fills plainly",
         [this] {
             UseSky(kDayBlue);
             // Top and bottom are both 100, so the view's height is zero, while the area handed to
             // the layer is still the whole image and gets filled.
             view_->frame = LongRect {100, 0, 100, kWidth};
         },
         kDayBlue, kDayLimit, kDayBlue},
        {"without the horizon set there is no glow",
         [this] {
             UseSky(kDayBlue);
             state_.horizonShown = false;
         },
         kDayBlue, kDayLimit, kDayBlue},
        {"a field wider than the preference has no glow",
         [this] {
             UseSky(kDayBlue);
             // Slightly past the limit is enough: the width is 0.11 above the widest field that
             // still gets a glow by default.
             view_->fieldOfView = std::pair {kDefaultWidestFieldOfView + 0.11, 0.5};
         },
         kDayBlue, kDayLimit, kDayBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.setUp();
        Draw();
        EXPECT_EQ(layer_->skyColour, c.sky);
        // The second colour is the location's glow colour in all cases, even where the sky itself
        // ends up black or white.
        EXPECT_EQ(layer_->skyColour2, kGrey);
        EXPECT_EQ(layer_->GetSkyBrightnessLimit(), c.limit);
        EXPECT_FALSE(layer_->glowOn);
        // Rows 0, 100 and 199: with no glow, the top, middle and bottom must look the same.
        for (std::int32_t v : {0, kHeight / 2, kHeight - 1}) {
            EXPECT_EQ(Pixel(kWidth / 2, v), Value(c.filled)) << "row " << v;
            EXPECT_EQ(layer_->GetSkyColourAt(v), layer_->skyColour) << "row " << v;
        }
    }
}

TEST_F(BackgroundLayerTest, TheGlowBrightensTheRowsNearTheHorizonOnly)
{
    // Over the black sky of the starting scene, any colour found in a row comes from the glow.
    Draw();
    ASSERT_TRUE(layer_->glowOn);
    EXPECT_EQ(layer_->skyColour, kBlack);
    std::uint32_t brightestRow = 0;
    std::int32_t brightestBlue = -1;
    for (std::int32_t v = 0; v < kHeight; ++v) {
        const TRGBColour colour = layer_->GetSkyColourAt(v);
        // The glow changes with the row and not along it, so both edges and the middle must show
        // the row's reported colour.
        for (std::int32_t h : {0, kWidth / 2, kWidth - 1}) {
            ASSERT_EQ(Pixel(h, v), Value(colour)) << "row " << v << " column " << h;
        }
        // Starting from -1, row 0 is taken even when its blue is 0. The strict comparison keeps
        // the topmost of equally bright rows.
        if (colour.blue > brightestBlue) {
            brightestBlue = colour.blue;
            brightestRow = static_cast<std::uint32_t>(v);
        }
    }
    EXPECT_GT(brightestBlue, 0);
    EXPECT_GT(brightestRow, 0u) << "the horizon lies inside the view";
    EXPECT_EQ(layer_->GetSkyColourAt(0), kBlack) << "the top row is 0.2 and more above the horizon";
}

TEST_F(BackgroundLayerTest, TheGlowFillsSixteenBitImagesToo)
{
    UseSky(kDayBlue);
    image_test::SmallImage shallow(kWidth, kHeight, kPixelFormatL565);
    DrawInto(shallow);
    ASSERT_TRUE(layer_->glowOn);
    EXPECT_EQ(layer_->skyPixel >> 16, layer_->skyPixel & 0xFFFF) << "the 16-bit value in both halves";
    // Every seventh row, 0 to 196, is enough to cross the image from top to bottom.
    for (std::int32_t v = 0; v < kHeight; v += 7) {
        const std::uint32_t expected = shallow.image.PixelValueFromRGB(layer_->GetSkyColourAt(v));
        for (std::int32_t h : {0, kWidth - 1}) {
            ASSERT_EQ(shallow.Pixel(h, v) & 0xFFFF, expected) << "row " << v << " column " << h;
        }
    }
}

TEST_F(BackgroundLayerTest, GlowColourPinsTheFixedPointSteps)
{
    // Drawing comes first because it sets the sky and glow colours that GlowColourAt works from.
    Draw();
    EXPECT_EQ(layer_->GlowColourAt(0), (TRGBColour {1703, 1441, 4849}));
    // One step beyond the half width, on either side, the glow is gone and the plain sky colour
    // remains.
    EXPECT_EQ(layer_->GlowColourAt(kGlowBandHalfWidth + 1), kBlack);
    EXPECT_EQ(layer_->GlowColourAt(-kGlowBandHalfWidth - 1), kBlack);
    // 65000 plus the 1703 found over black makes 66703, more than a 16-bit channel holds; without
    // the cap it would wrap round to 1167 and turn nearly black.
    layer_->skyColour = TRGBColour {65000, 65000, 65000};
    EXPECT_EQ(layer_->GlowColourAt(0), (TRGBColour {65535, 65535, 65535})) << "each channel is capped";
}

} // namespace
