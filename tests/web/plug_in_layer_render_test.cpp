/*
 * Draws a plug-in's layer into an 800 by 600 image and checks the pixels, the number of objects
 * asked for and the report on stderr. One fixture uses a sample plug-in from a library, whose mode
 * chooses what it answers; the other uses a plug-in written here that plays back a list. In both,
 * the layer type makes a layer, the sky takes it over, and drawing it sends the plug-in a start
 * call and then requests for objects. Expected places come from the same projection the fixture's
 * view uses, so the tests hold no fixed screen positions.
 */
#include "web/plug_in_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "graphics/clipped_pen.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/draw_device.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_output.h"
#include "tests/web/plugins/layer_sample_objects.h"
#include "tests/web/sample_plug_in.h"

namespace {

constexpr std::int32_t kLayerRenderId = 770001;
// Vertical comes before horizontal here: 600 high, 800 wide. The device rectangle filled in Draw
// names the same area with the width first.
constexpr Rect16 kLayerRenderImage {0, 0, 600, 800};
// The night sky behind the objects (blue 0x20, green 0x10, red 0x08).
constexpr std::uint32_t kLayerRenderSky = 0x201008;

// What outlives the fixture's sky: the graphics services, the texts, the
// sample plug-in, its layer type and the image.
struct LayerRenderHolder {
    // Members are built in this order and destroyed in reverse. The type is made from the plug-in,
    // so the plug-in has to stand before it.
    ScopedGraphicsServices graphics;
    ProgramResources resources;
    SamplePlugIn plugIn {"layer.plug"};
    TPlugInLayer type {kLayerRenderId, kLayerSampleOrder, plugIn.PlugIn()};
    image_test::SmallImage canvas {800, 600};
};

// The sample layer in a sky looking 4 degrees from the north celestial pole
// across a 24-degree field, in the equatorial orientation.
class PlugInLayerRender : protected LayerRenderHolder, public SkyGridFixture {
protected:
    static constexpr double kCentreRightAscension = 1.2;
    static constexpr double kCentreDeclination = 86.0 * kRadiansPerDegree;

    PlugInLayerRender()
    {
        std::unique_ptr<TSkyLayer> made = type.CreateLayer(state_);
        // The plain pointer is taken before the move, which leaves made empty. The sky owns the
        // layer from then on, and layer_ only borrows it.
        layer_ = made.get();
        state_.AddLayer(std::move(made));
        Look(kCmdOrientEquatorial, kCentreRightAscension, kCentreDeclination, 24.0);
        view_->frame = WholeView();
        gSkyPen.SetClipRect(WholeView());
        SetMode(kLayerSampleTable);
    }
    // The mode is set inside the plug-in's library, not in this object, so it is put back to the
    // table at both ends of a test. A mode such as the runaway one then can't carry over into the
    // next test.
    ~PlugInLayerRender() override { SetMode(kLayerSampleTable); }

    void SetMode(std::int32_t mode) { plugIn.Symbol<void (*)(std::int32_t)>("LayerSampleSetMode")(mode); }
    // This count grows from drawing to drawing, so a test compares it with a value read
    // beforehand. The object count covers the latest drawing only: two drawings of a single object
    // leave it at 1.
    std::int64_t Drawings() { return plugIn.Symbol<std::int64_t (*)()>("LayerSampleDrawings")(); }
    std::int64_t ObjectCalls() { return plugIn.Symbol<std::int64_t (*)()>("LayerSampleObjectCalls")(); }

    // Clears the image to the night sky's colour and draws the layer as a
    // sky view does.
    void Draw()
    {
        canvas.image.BeginDrawing();
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(kLayerRenderSky));
        layer_->Draw(*view_, canvas.image, kLayerRenderImage, false);
        canvas.image.EndDrawing();
    }

    // The view's centre and scale as the plug-in is told them.
    PlugInLayerDrawBlock ViewBlock()
    {
        PlugInLayerDrawBlock block;
        canvas.image.BeginDrawing();
        TPlugInSkyObject::FillDrawBlock(*view_, canvas.image, false, block);
        canvas.image.EndDrawing();
        return block;
    }
    // Builds the object in the host's order: the defaults for this view first, then the sample's
    // own values over them. A field the sample leaves alone keeps its default, so the expected
    // colour, size and place match what the layer works with.
    PlugInLayerObject SampleObject(int index)
    {
        const PlugInLayerDrawBlock view = ViewBlock();
        PlugInLayerObject object;
        TPlugInSkyObject::FillObjectDefaults(view, object);
        LayerSampleFill(index, &view, &object);
        return object;
    }
    LongPoint ScreenOf(double rightAscension, double declination)
    {
        LongPoint point;
        projection_->SkyToScreenLong(kFrameEquatorOfDate,
                                     VectorToFixed(SphericalToCartesian({rightAscension, declination, 1.0})), point);
        return point;
    }
    LongPoint ScreenOf(const PlugInLayerObject& object) { return ScreenOf(object.rightAscension, object.declination); }
    // Whole-number division can move the middle by up to a pixel, which is why the callers search
    // a small area around it instead of reading one pixel.
    static LongPoint Between(const LongPoint& a, const LongPoint& b) { return {(a.v + b.v) / 2, (a.h + b.h) / 2}; }

    std::uint32_t Pixel(std::int32_t h, std::int32_t v) { return canvas.Pixel(h, v) & 0xFFFFFF; }
    // The colour goes through the image's own conversion, so it can be compared directly with a
    // pixel read back. Both sides drop the top byte, which holds no colour.
    std::uint32_t ValueOf(const PlugInLayerObject& object)
    {
        return canvas.image.PixelValueFromRGB({object.colour[0], object.colour[1], object.colour[2]}) & 0xFFFFFF;
    }
    // How many pixels of the object's colour lie in the rectangle around
    // the point (half sizes dv and dh).
    int CountNear(const LongPoint& point, std::int32_t dv, std::int32_t dh, std::uint32_t value)
    {
        int count = 0;
        // The rectangle is cut to the image, so no pixel outside it is read. Half sizes of 1 and 1
        // cover 3 by 3 pixels; a point at v = -5 gives rows 0 to -4, which is no rows and a count
        // of 0.
        for (std::int32_t v = std::max(0, point.v - dv); v <= std::min(599, point.v + dv); ++v) {
            for (std::int32_t h = std::max(0, point.h - dh); h <= std::min(799, point.h + dh); ++h) {
                count += Pixel(h, v) == value ? 1 : 0;
            }
        }
        return count;
    }
    // The label's pixels: the pixels of a few rows of text centred under
    // the point, beginning gap pixels below it, that show the colour over
    // the dark sky at some strength (the text is smoothed).
    int LabelPixels(const LongPoint& point, std::int32_t gap, std::uint32_t value)
    {
        int count = 0;
        // The area is 17 rows by 81 columns, and the parts outside the image are passed over.
        for (std::int32_t v = point.v + gap; v <= point.v + gap + 16; ++v) {
            for (std::int32_t h = point.h - 40; h <= point.h + 40; ++h) {
                if (h >= 0 && h < 800 && v >= 0 && v < 600 && ShowsColour(Pixel(h, v), value)) {
                    ++count;
                }
            }
        }
        return count;
    }
    // Whether the pixel is the colour at half strength or more over the
    // dark sky.
    static bool ShowsColour(std::uint32_t pixel, std::uint32_t value)
    {
        const auto channel = [](std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); };
        // The strongest channel tells how much of the text covers the pixel. The bare sky's
        // strongest channel is 0x20, or 32, far below 128, so the background never counts as text.
        const int strongest = std::max({channel(pixel, 0), channel(pixel, 8), channel(pixel, 16)});
        if (strongest < 128) {
            return false;
        }
        for (const int shift : {0, 8, 16}) {
            // The colour is scaled down to the pixel's strength before comparing. For a colour
            // with channels 255, 128 and 0 and a strongest pixel channel of 200, the expected
            // channels are 200, 100 and 0, each with 48 to spare for the sky showing through.
            if (std::abs(channel(pixel, shift) - channel(value, shift) * strongest / 255) > 48) {
                return false;
            }
        }
        return true;
    }

    TSkyLayer* layer_ = nullptr;
};

TEST_F(PlugInLayerRender, CrossesCirclesAndBoxesWithTheirLabelsAndTheBoxOverThePole)
{
    Draw();
    WriteTestOutputPng(canvas.image, "web/plugin-layer.png");
    EXPECT_EQ(ObjectCalls(), kLayerSampleObjectCount) << "the object behind the viewer did not end the drawing";

    const PlugInLayerObject cross = SampleObject(kLayerSampleCross);
    const LongPoint crossAt = ScreenOf(cross);
    for (const LongPoint& arm : {LongPoint {crossAt.v - 6, crossAt.h}, LongPoint {crossAt.v + 6, crossAt.h},
                                 LongPoint {crossAt.v, crossAt.h - 6}, LongPoint {crossAt.v, crossAt.h + 6}}) {
        EXPECT_EQ(Pixel(arm.h, arm.v), ValueOf(cross)) << "the cross's arm ends six pixels out";
    }
    // An arm reaches 6 pixels, so 8 pixels out must be clear of it. The label search then starts
    // at 7, one row below the lower arm.
    EXPECT_NE(Pixel(crossAt.h + 8, crossAt.v), ValueOf(cross));
    EXPECT_GT(LabelPixels(crossAt, 7, ValueOf(cross)), 10) << "Cross";

    const PlugInLayerObject circle = SampleObject(kLayerSampleCircle);
    const LongPoint circleAt = ScreenOf(circle);
    EXPECT_GT(CountNear({circleAt.v + 6, circleAt.h}, 1, 1, ValueOf(circle)), 0) << "a circle of radius 6";
    // The middle 5 by 5 pixels must be empty, which a cross through the centre would fail. The
    // label is measured from the circle's lowest point, so its gap is 1 rather than 7.
    EXPECT_EQ(CountNear(circleAt, 2, 2, ValueOf(circle)), 0) << "a circle, not a cross";
    EXPECT_GT(LabelPixels({circleAt.v + 6, circleAt.h}, 1, ValueOf(circle)), 10) << "Circle";

    const PlugInLayerObject ring = SampleObject(kLayerSampleRing);
    const LongPoint ringAt = ScreenOf(ring);
    EXPECT_GT(CountNear({ringAt.v + 30, ringAt.h}, 1, 1, ValueOf(ring)), 0) << "the ring after the skipped object";
    EXPECT_GT(LabelPixels({ringAt.v + 30, ringAt.h}, 1, ValueOf(ring)), 10) << "Ring";

    // A box's corners: its edges' half widths in right ascension grow with
    // 1 / cos(declination), and an edge past the pole lies on its far side
    // with its corners changed over.
    const auto corners = [&](const PlugInLayerObject& box) {
        const auto edge = [&](double declination, bool top) {
            // An edge at 92 degrees folds to 88 degrees with half a turn added to its right
            // ascension. There 1 / cos is about 28.7, so a width of 0.04 radians gives a half
            // width of about 0.57. The floor of 0.01 keeps the division finite at the pole itself.
            const double folded = declination > kPi / 2.0 ? kPi - declination : declination;
            const double halfWidth = box.width * 0.5 / std::max(std::cos(folded), 0.01);
            const double turn = folded != declination ? kPi : 0.0;
            const double first = box.rightAscension + turn + (turn != 0.0 ? -halfWidth : halfWidth);
            const double second = box.rightAscension + turn + (turn != 0.0 ? halfWidth : -halfWidth);
            // The bottom edge lists its corners the other way round from the top, so the four
            // corners run around the outline in order. Each side then joins a corner to the next,
            // and side 3 closes the box from corner 3 back to corner 0.
            return top ? std::array<LongPoint, 2> {ScreenOf(first, folded), ScreenOf(second, folded)}
                       : std::array<LongPoint, 2> {ScreenOf(second, folded), ScreenOf(first, folded)};
        };
        const std::array<LongPoint, 2> top = edge(box.declination + box.size / 2.0, true);
        const std::array<LongPoint, 2> bottom = edge(box.declination - box.size / 2.0, false);
        return std::array<LongPoint, 4> {top[0], top[1], bottom[0], bottom[1]};
    };
    for (const int index : {kLayerSampleTallBox, kLayerSampleWideBox, kLayerSamplePoleBox}) {
        const PlugInLayerObject box = SampleObject(index);
        SCOPED_TRACE(reinterpret_cast<const char*>(&box.label[1]));
        const std::array<LongPoint, 4> corner = corners(box);
        for (int side = 0; side < 4; ++side) {
            EXPECT_GT(CountNear(Between(corner[side], corner[(side + 1) % 4]), 1, 1, ValueOf(box)), 0)
                << "the middle of side " << side;
        }
        // v grows downwards, so the largest v is the lowest corner. The label is centred under the
        // box's own centre, not under that corner.
        const std::int32_t lowest = std::max({corner[0].v, corner[1].v, corner[2].v, corner[3].v});
        EXPECT_GT(LabelPixels({lowest, ScreenOf(box).h}, 1, ValueOf(box)), 10) << "the label under the box";
    }
    const PlugInLayerObject pole = SampleObject(kLayerSamplePoleBox);
    // Makes sure the sample really crosses the pole; otherwise the folded edge above would go
    // untested.
    EXPECT_GT(pole.declination + pole.size / 2.0, kPi / 2.0) << "the pole box reaches past the pole";
}

TEST_F(PlugInLayerRender, EachDrawingAsksOnceWhenTheLastByteStaysAndStopsARunawayAtTheLimit)
{
    SetMode(kLayerSampleSingle);
    const std::int64_t before = Drawings();
    Draw();
    Draw();
    EXPECT_EQ(Drawings(), before + 2);
    EXPECT_EQ(ObjectCalls(), 1) << "a plug-in leaving the last-object byte at 1 is asked once";

    SetMode(kLayerSampleRunaway);
    // Capturing has to begin before the drawing and ends when the text is fetched, so each drawing
    // gets its own capture. The first report must name the plug-in in a single line, and the
    // second must be empty.
    testing::internal::CaptureStderr();
    Draw();
    const std::string firstReport = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ObjectCalls(), kPlugInLayerObjectLimit);
    EXPECT_NE(firstReport.find("layer.plug"), std::string::npos) << firstReport;
    EXPECT_EQ(std::count(firstReport.begin(), firstReport.end(), '\n'), 1) << firstReport;

    testing::internal::CaptureStderr();
    Draw();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the plug-in is named once a run";
    EXPECT_EQ(ObjectCalls(), kPlugInLayerObjectLimit) << "the next drawing still happens";
    // Two drawings in the single mode and two in the runaway mode make four.
    EXPECT_EQ(Drawings(), before + 4);
}

// A plug-in that answers a fixed list of objects, each but the last with
// the last-object byte cleared.
class ScriptedLayerPlugIn : public TPlugIn {
public:
    ScriptedLayerPlugIn() : TPlugIn("scripted") {}

    std::int32_t DoOperation(std::int32_t selector, void* block) override
    {
        // The start call rewinds the list, so each drawing begins with the first object. Once the
        // list is used up, or if it is empty, the block is left untouched.
        if (selector == kPlugInLayerDrawStart) {
            next = 0;
        } else if (selector == kPlugInLayerNextObject && next < objects.size()) {
            auto& object = *static_cast<PlugInLayerObject*>(block);
            const PlugInLayerObject& answer = objects[next++];
            object.returned = 1;
            object.box = answer.box;
            // next has already moved on, so it equals the size exactly when the final object is
            // being answered: with 9 objects, the answer at index 8 leaves next at 9 and sets the
            // byte. The last field of a stored object is ignored.
            object.last = next == objects.size() ? 1 : 0;
            object.rightAscension = answer.rightAscension;
            object.declination = answer.declination;
            object.size = answer.size;
            object.width = answer.width;
        }
        return 0;
    }

    std::vector<PlugInLayerObject> objects;
    std::size_t next = 0;
};

struct ScriptedLayerHolder {
    ScopedGraphicsServices graphics;
    ProgramResources resources;
    ScriptedLayerPlugIn plugIn;
    TPlugInLayer type {kLayerRenderId, kLayerSampleOrder, plugIn};
    image_test::SmallImage canvas {800, 600};
};

// As in the other fixture, the holder comes first so that the layer type and its plug-in outlive
// the sky that owns the layer.
class PlugInLayerValues : protected ScriptedLayerHolder, public SkyGridFixture {
protected:
    PlugInLayerValues()
    {
        std::unique_ptr<TSkyLayer> made = type.CreateLayer(state_);
        layer_ = made.get();
        state_.AddLayer(std::move(made));
        // The view is centred on right ascension 1.0 and declination 0.3, where the final,
        // ordinary object is placed, so its circle falls well inside the image.
        Look(kCmdOrientEquatorial, 1.0, 0.3, 30.0);
        view_->frame = WholeView();
        gSkyPen.SetClipRect(WholeView());
    }

    TSkyLayer* layer_ = nullptr;
};

TEST_F(PlugInLayerValues, ValuesBeyondTheSkyAreSkippedOrLimitedAndTheNextObjectIsStillDrawn)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Value {
        const char* what;
        std::uint8_t box;
        double rightAscension, declination, size, width;
    };
    // Some values are not finite, while others are finite but far beyond a 32-bit pixel count once
    // scaled: 1e300 radians stays an ordinary double yet fits no screen coordinate. The box rows
    // take the path that works out edges, the others the circle's.
    const Value values[] = {
        {"a right ascension that is not a number", 0, nan, 0.3, 0.01, 0.01},
        {"an infinite declination", 0, 1.0, inf, 0.01, 0.01},
        {"an infinite size", 0, 1.0, 0.3, inf, 0.01},
        {"a size of 1e300 radians", 0, 1.0, 0.3, 1e300, 0.01},
        {"a box 1e308 radians wide", 1, 1.0, 0.3, 0.05, 1e308},
        {"a box 1e308 radians tall", 1, 1.0, 0.3, 1e308, 0.05},
        {"a negative size", 0, 1.0, 0.3, -0.5, 0.01},
        {"a declination of 10 radians", 1, 1.0, 10.0, 0.05, 0.05},
    };
    for (const Value& value : values) {
        PlugInLayerObject object {};
        object.box = value.box;
        object.rightAscension = value.rightAscension;
        object.declination = value.declination;
        object.size = value.size;
        object.width = value.width;
        plugIn.objects.push_back(object);
    }
    // The zeroed box field makes this a circle. Standing after all the extreme values, it shows
    // that none of them ended the drawing.
    PlugInLayerObject last {};
    last.rightAscension = 1.0;
    last.declination = 0.3;
    last.size = 0.02;
    plugIn.objects.push_back(last);

    canvas.image.BeginDrawing();
    // The ground is black because the scripted plug-in sets no colour: whatever colour the circle
    // gets, a pixel that isn't 0 has been drawn on.
    canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(0));
    layer_->Draw(*view_, canvas.image, kLayerRenderImage, false);
    canvas.image.EndDrawing();
    EXPECT_EQ(plugIn.next, plugIn.objects.size()) << "every object was asked for";
    // The last object: a circle whose lowest point lies one radius below
    // its centre.
    LongPoint centre;
    ASSERT_TRUE(projection_->SkyToScreenLong(kFrameEquatorOfDate,
                                             VectorToFixed(SphericalToCartesian({1.0, 0.3, 1.0})), centre));
    // The size is a diameter in radians and the scale is pixels per radian, so a scale of 1500
    // would give a radius of 15. Rows 14 and 15 below the centre would then be searched, three
    // pixels in each, to allow for rounding.
    const auto radius = static_cast<std::int32_t>(0.02 * 0.5 * projection_->GetScale());
    int lit = 0;
    for (std::int32_t dv = radius - 1; dv <= radius; ++dv) {
        for (std::int32_t dh = -1; dh <= 1; ++dh) {
            lit += (canvas.Pixel(centre.h + dh, centre.v + dv) & 0xFFFFFF) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 0) << "the circle of the last object";
}

} // namespace
