/*
 * Draws one guide layer at a time into a black image and judges the result by counting or sampling
 * pixels. The fixture makes a layer from its type, switches its marks off and gives it pure green
 * and red, so a test turns on just what it wants to see. Look sets up the view before a layer is
 * drawn, and Draw clears the image on every call, so one test can compare several drawings. A
 * derived fixture looks at the ecliptic plane from outside it, where colour and brightness depend
 * on position. Colour choice and visibility are asked of the layer directly, without drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "astro/space_location.h"
#include "graphics/clipped_pen.h"
#include "graphics/drawing_utilities.h"
#include "platform/draw_device.h"
#include "skydata/guides/guide_options.h"
#include "skydata/guides/guides_layer.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_output.h"

namespace {

constexpr TRGBColour kGuideGreen {0, 0xFFFF, 0};
constexpr TRGBColour kGuideRed {0xFFFF, 0, 0};
constexpr std::uint32_t kGreenPixel = 0x00FF00;
constexpr std::uint32_t kRedPixel = 0xFF0000;
// A Rect16 lists top, left, bottom and right, so the height of 600 comes before the width of 800.
constexpr Rect16 kWholeGuideImage {0, 0, 600, 800};

// An observer standing on a body, as far as the kind tells.
class SurfaceStandIn : public TSpaceLocation {
public:
    explicit SurfaceStandIn(TSkyStateInterface* owner) : TSpaceLocation(owner) { kind_ = 1; }
};

// The pixels of an image by their colour.
struct PixelCounts {
    int green = 0;
    int red = 0;
    int other = 0;
};

// One guide layer of a fake sky drawn into an 800 x 600 black image.
class GuidesRender : public SkyGridFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(canvas_.ok);
        // gSkyPen is shared by the whole program and would keep the clip rectangle of an earlier
        // user, so it is set for each test.
        gSkyPen.SetClipRect({0, 0, kViewSize.height, kViewSize.width});
    }

    // SetDefaults comes first because it would overwrite the marks and colours set after it. The
    // colours are assigned directly to the fields, so the chart copies have to be derived by hand.
    // The reference returned is to the layer owned by the fixture and ends with the next call.
    TGuidesLayer& MakeLayer(std::unique_ptr<TSkyLayerType> made)
    {
        type_ = std::move(made);
        layer_ = type_->CreateLayer(state_);
        auto& guide = static_cast<TGuidesLayer&>(*layer_);
        guide.Guide().SetDefaults();
        guide.Guide().Show();
        Marks(false, false, false, false, false);
        guide.Guide().gridColour = kGuideGreen;
        guide.Guide().emphasisColour = kGuideRed;
        guide.Guide().DeriveChartColours();
        return guide;
    }

    TGuidesLayer& Layer() { return static_cast<TGuidesLayer&>(*layer_); }

    void Marks(bool grid, bool equator, bool meridian, bool poles, bool plane)
    {
        TGuideOptions& set = Layer().Guide();
        set.grid = grid;
        set.equator = equator;
        set.meridian = meridian;
        set.poles = poles;
        set.plane = plane;
    }

    void Draw(const Rect16& update = kWholeGuideImage)
    {
        if (!canvas_.image.IsDrawing()) {
            canvas_.Begin();
        }
        // Painting the image black again makes Count see this drawing alone. Begin is called just
        // once, as a second Draw in the same test finds the image still open.
        canvas_.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(0));
        layer_->Draw(*view_, canvas_.image, update, false);
    }

    // Counts the pixels from left and top up to, but not including, right and bottom. The mask
    // drops the top byte, and only exact green or red goes into its own count. A blended edge or
    // another line colour lands in other, and black is not counted.
    PixelCounts Count(std::int32_t left = 0, std::int32_t top = 0, std::int32_t right = 800, std::int32_t bottom = 600)
    {
        PixelCounts counts;
        for (std::int32_t v = top; v < bottom; ++v) {
            for (std::int32_t h = left; h < right; ++h) {
                const std::uint32_t pixel = canvas_.Pixel(h, v) & 0xFFFFFF;
                if (pixel == kGreenPixel) {
                    ++counts.green;
                } else if (pixel == kRedPixel) {
                    ++counts.red;
                } else if (pixel != 0) {
                    ++counts.other;
                }
            }
        }
        return counts;
    }

    ProgramResources resources_;
    image_test::SmallImage canvas_ {800, 600};
    std::unique_ptr<TSkyLayerType> type_;
    std::unique_ptr<TSkyLayer> layer_;
};

TEST_F(GuidesRender, TheEquatorOrTheMeridianAloneIsDrawnWithoutTheGrid)
{
    Look(kCmdOrientEquatorial, 0.3, 0.2, 90.0);
    MakeLayer(MakeEquatorialGuidesLayerType());

    Marks(false, true, false, false, false);
    Draw();
    PixelCounts counts = Count();
    EXPECT_GT(counts.red, 300) << "the equator across the view";
    EXPECT_EQ(counts.green, 0);

    Marks(false, false, true, false, false);
    Draw();
    counts = Count();
    EXPECT_GT(counts.red, 150) << "the zero meridian";
    EXPECT_EQ(counts.green, 0);

    Marks(true, false, false, false, false);
    Draw();
    counts = Count();
    EXPECT_GT(counts.green, 1000);
    EXPECT_EQ(counts.red, 0);

    Marks(false, false, false, false, false);
    // Numbers are labels of the other marks, so with those off the image has to stay entirely
    // black.
    Layer().Guide().numbers = true;
    Draw();
    counts = Count();
    EXPECT_EQ(counts.green + counts.red + counts.other, 0) << "numbers alone draw nothing";
}

TEST_F(GuidesRender, AFullGuideDrawsItsGridNumbersEmphasisAndPoles)
{
    Look(kCmdOrientEquatorial, 0.0, Radians(60.0), 100.0);
    MakeLayer(MakeEquatorialGuidesLayerType());
    Marks(true, true, true, true, false);
    Layer().Guide().numbers = true;
    // A grid that is neither pure green nor pure red falls into the other count, together with the
    // numbers. That leaves red to the emphasised lines and the poles.
    Layer().Guide().gridColour = {0x5555, 0x5555, 0xFFFF};
    Draw();
    WriteTestOutputPng(canvas_.image, "skydata/guides-equatorial-grid.png");
    const PixelCounts counts = Count();
    EXPECT_GT(counts.red, 300) << "equator, zero meridian and pole";
    EXPECT_GT(counts.other, 3000) << "grid lines and their numbers";
}

TEST_F(GuidesRender, ExtraFineFallsBackToCoarserSpacingsInWideViews)
{
    const struct {
        double field;
        std::uint8_t drawnAs;
    } cases[] {{100.0, kGuideSpacingMedium}, {50.0, kGuideSpacingFine}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Look(kCmdOrientEquatorial, 0.3, 0.2, c.field);
        MakeLayer(MakeEquatorialGuidesLayerType());
        Marks(true, false, false, false, false);
        // The asserts pin the view to the range of scales under test: below 700 extra fine is
        // drawn as medium, from 700 to 1199 as fine. Drawing the coarser spacing outright gives
        // the pixel count that the fallback has to match exactly.
        ASSERT_LT(projection_->GetIntegerScale(), c.drawnAs == kGuideSpacingMedium ? 700 : 1200);
        ASSERT_GE(projection_->GetIntegerScale(), c.drawnAs == kGuideSpacingMedium ? 0 : 700);
        Layer().Guide().spacing = c.drawnAs;
        Draw();
        const int expected = Count().green;
        Layer().Guide().spacing = kGuideSpacingExtraFine;
        Draw();
        EXPECT_EQ(Count().green, expected);
    }
    Look(kCmdOrientEquatorial, 0.3, 0.2, 35.0);
    MakeLayer(MakeEquatorialGuidesLayerType());
    Marks(true, false, false, false, false);
    ASSERT_GE(projection_->GetIntegerScale(), 1200);
    Layer().Guide().spacing = kGuideSpacingFine;
    Draw();
    const int fine = Count().green;
    Layer().Guide().spacing = kGuideSpacingExtraFine;
    Draw();
    // Half as many pixels again is asked for, so 1000 with fine would need more than 1500 here. A
    // mere fallback to fine would give an equal count.
    EXPECT_GT(Count().green, fine + fine / 2) << "a narrow view draws every 2.5 degrees";
}

TEST_F(GuidesRender, PoleMarkersAreDrawnWithTheirLabelsOnlyInsideTheUpdateRectangle)
{
    // The north celestial pole in the middle of the view.
    Look(kCmdOrientEquatorial, 0.0, std::numbers::pi / 2.0, 60.0);
    MakeLayer(MakeEquatorialGuidesLayerType());
    Marks(false, false, false, true, false);
    LongPoint pole;
    ASSERT_TRUE(projection_->SkyToScreenLong(kFrameEquatorOfDate, FixedVector3 {0, 0, kFract31One}, pole));

    Draw();
    EXPECT_EQ(canvas_.Pixel(pole.h, pole.v) & 0xFFFFFF, kRedPixel);
    EXPECT_EQ(canvas_.Pixel(pole.h + 3, pole.v) & 0xFFFFFF, kRedPixel) << "the cross's arm";
    // The box starts right of the arm tested above and ends two rows above the centre, so the
    // cross's horizontal arm cannot be taken for the label. Red and other are added because the
    // edges of letters may be blended.
    const PixelCounts label = Count(pole.h + 4, pole.v - 20, pole.h + 200, pole.v - 2);
    EXPECT_GT(label.red + label.other, 20) << "the label right of the cross";
    WriteTestOutputPng(canvas_.image, "skydata/guides-north-pole.png");

    // An update rectangle that leaves the pole out.
    Draw({0, 0, 600, static_cast<std::int16_t>(pole.h - 10)});
    // The rectangle ended ten pixels left of the pole, and Draw had cleared the first drawing, so
    // red left anywhere would mean the marker ignored the update rectangle.
    const PixelCounts none = Count();
    EXPECT_EQ(none.red + none.other, 0);
}

TEST_F(GuidesRender, TheColourChoiceFollowsPrintingAndChartColours)
{
    Look(kCmdOrientEquatorial, 0.3, 0.2, 90.0);
    TGuidesLayer& layer = MakeLayer(MakeEquatorialGuidesLayerType());
    const TGuideOptions& set = layer.Guide();
    // Chart view and colour printing both take the chart colours. A black-and-white printer gets a
    // black grid but keeps the chart emphasis colour. The rows copy the colours from the set after
    // MakeLayer has derived them.
    const struct {
        const char* what;
        bool printing;
        bool colourPrinter;
        bool chart;
        TRGBColour grid;
        TRGBColour emphasis;
    } cases[] {
        {"screen", false, false, false, set.gridColour, set.emphasisColour},
        {"chart colours", false, false, true, set.chartGridColour, set.chartEmphasisColour},
        {"colour printer", true, true, false, set.chartGridColour, set.chartEmphasisColour},
        {"black-and-white printer", true, false, false, TRGBColour {0, 0, 0}, set.chartEmphasisColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view_->printing = c.printing;
        view_->colourPrinter = c.colourPrinter;
        view_->chartView = c.chart;
        EXPECT_EQ(layer.GetGridColour(*view_), c.grid);
        EXPECT_EQ(layer.GetEmphasisColour(*view_), c.emphasis);
    }
}

// The ecliptic plane seen from 2 au away, 45 degrees above the ecliptic on
// the side of its zero meridian's opposite, looking at the Sun.
class ReferencePlaneRender : public GuidesRender {
protected:
    // The angles are in radians. Turning (0.707, 0, -0.707) by the obliquity of about 23.4 degrees
    // gives roughly (0.707, 0.281, -0.649) in the equatorial frame, hence right ascension 0.378
    // and declination -0.706.
    void SetUp() override
    {
        GuidesRender::SetUp();
        // The ecliptic direction (1, 0, -1) in right ascension and
        // declination.
        Look(kCmdOrientEquatorial, 0.378, -0.706, 110.0);
        MakeLayer(MakeEclipticGuidesLayerType());
        Marks(false, false, false, false, true);
    }

    // Where the direction from the observer to a point of the plane lands.
    LongPoint PlanePoint(double x, double y)
    {
        // This is the point minus the observer, who stands at (-0.354, 0, 0.354) in these units.
        // The point (0.1, 0) gives (0.454, 0, -0.354), which is then brought to length 1, as a
        // direction in fixed-point form requires.
        Vector3 towards {x + kObserverOffset, y, -kObserverOffset};
        SetVectorLength(towards, 1.0);
        LongPoint point;
        EXPECT_TRUE(projection_->SkyToScreenLong(kFrameEclipticOfDate, VectorToFixed(towards), point));
        return point;
    }

    // The observer at half a unit from the origin, in the plane of x and z.
    static constexpr double kObserverOffset = 0.5 * std::numbers::sqrt2 / 2.0;

    // Searches five by five pixels, since a thin line may miss the computed point by a pixel or
    // two. Colours are compared as whole 0xRRGGBB numbers, so red outweighs green: 0x010000 beats
    // 0x00FF00.
    std::uint32_t BrightestNear(LongPoint point)
    {
        std::uint32_t brightest = 0;
        for (std::int32_t dv = -2; dv <= 2; ++dv) {
            for (std::int32_t dh = -2; dh <= 2; ++dh) {
                const std::uint32_t pixel = canvas_.Pixel(point.h + dh, point.v + dv) & 0xFFFFFF;
                brightest = std::max(brightest, pixel);
            }
        }
        return brightest;
    }
};

TEST_F(ReferencePlaneRender, ThePlaneFadesWithDistanceAndMarksItsPositiveFirstAxis)
{
    auto* location = static_cast<TSpaceLocation*>(state_.GetViewingLocation());
    // The vector (-1.414, 0, 1.414) has length 2, opposite to the direction in which SetUp turned
    // the view, so the origin lies in the middle.
    location->SetPositionFromEcliptic({-std::numbers::sqrt2, 0.0, std::numbers::sqrt2});
    Draw();

    // The nearest and the farthest line of constant x: the green of the
    // nearer is brighter.
    const std::uint32_t nearGreen = (BrightestNear(PlanePoint(-0.2, 0.1)) >> 8) & 0xFF;
    // The far point is about 0.67 units from the observer, the near one about 0.40. The shift and
    // mask take out the green byte alone.
    const std::uint32_t cornerGreen = (BrightestNear(PlanePoint(0.2, 0.2 / 7.0 * 5.0)) >> 8) & 0xFF;
    EXPECT_GT(nearGreen, 0U);
    EXPECT_GT(nearGreen, cornerGreen) << "farther lines are darker";
    // The positive first axis is red, the negative one green.
    const std::uint32_t positiveAxis = BrightestNear(PlanePoint(0.1, 0.0));
    const std::uint32_t negativeAxis = BrightestNear(PlanePoint(-0.1, 0.0));
    // More than half brightness in one channel and none in the other proves the hue, even though
    // distance darkens the line.
    EXPECT_GT((positiveAxis >> 16) & 0xFF, 0x80U);
    EXPECT_EQ(positiveAxis & 0xFF00, 0U);
    EXPECT_GT((negativeAxis >> 8) & 0xFF, 0x80U);
    EXPECT_EQ(negativeAxis & 0xFF0000, 0U);
}

TEST_F(ReferencePlaneRender, AnObserverAtTheOriginSeesNoPlane)
{
    // The plane is switched on, but the observer has not been moved away as in the test above.
    Draw();
    const PixelCounts counts = Count();
    EXPECT_EQ(counts.green + counts.red + counts.other, 0);
}

TEST_F(GuidesRender, LocalGuidesAreShownOnlyToAnObserverOnASurface)
{
    Look(kCmdOrientEquatorial, 0.3, 0.2, 90.0);
    MakeLayer(MakeLocalGuidesLayerType());
    EXPECT_EQ(Layer().labelDirection, 0);
    EXPECT_EQ(std::string(Layer().northPoleLabel.Text()), "Zenith");
    EXPECT_EQ(std::string(Layer().southPoleLabel.Text()), "Nadir");
    // MakeLayer has already shown the guide, so this false is due to the location alone. The last
    // check reverses that: the observer stands on a surface and the hidden guide is what fails.
    EXPECT_FALSE(Layer().IsShown(false)) << "an observer in space";
    state_.SetLocation(std::make_unique<SurfaceStandIn>(&state_));
    EXPECT_TRUE(Layer().IsShown(false));
    Layer().Guide().Hide();
    EXPECT_FALSE(Layer().IsShown(false));
}

} // namespace
