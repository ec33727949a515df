#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "graphics/clipped_pen.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/draw_device.h"
#include "platform/installed.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/constellations/constellation_layer_type.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/ports/plug_ins.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/skydata/constellations/constellation_resource_file.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_output.h"
#include "tools/datawriter/constellation_resources.h"

// Keeps every drawn-object record the constellation layer hands on.
class ConstellationRecordingPlugIns : public TPlugInManagerInterface {
public:
    ConstellationRecordingPlugIns() { platform::Installed<TPlugInManagerInterface>::Install(this); }
    ConstellationRecordingPlugIns(const ConstellationRecordingPlugIns&) = delete;
    ConstellationRecordingPlugIns& operator=(const ConstellationRecordingPlugIns&) = delete;
    ~ConstellationRecordingPlugIns() override { platform::Installed<TPlugInManagerInterface>::Install(nullptr); }

    void TestDrawnObject(PlugInObjectRecord& record) override { records.push_back(record); }

    std::vector<PlugInObjectRecord> records;
};

// A J2000.0 direction from B1875.0 right ascension and declination in
// degrees.
inline FixedVector3 ConstellationTestDirection(double rightAscension, double declination)
{
    const double ra = rightAscension * kRadiansPerDegree;
    const double dec = declination * kRadiansPerDegree;
    const std::array<double, 3> j2000 =
        datawriter::B1875ToJ2000({std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)});
    return VectorToFixed(Vector3(j2000[0], j2000[1], j2000[2]));
}

// What outlives the fixture's sky state: the resources, the layer type and
// the image.
struct ConstellationTestHolder {
    explicit ConstellationTestHolder(const datawriter::ConstellationTables& tables)
        : file(datawriter::ConstellationResourceBytes(tables)), type(std::make_unique<TConstellationLayerType>())
    {
    }

    ScopedGraphicsServices graphics;
    ProgramResources resources;
    ConstellationResourceFile file;
    std::unique_ptr<TConstellationLayerType> type;
    image_test::SmallImage canvas{800, 600};
};

// A constellation layer over a set of constellation tables (the fixture's
// unless a test changes them first), drawn through an 800 x 600 view.
class ConstellationLayerFixture : protected ConstellationTestHolder, public SkyGridFixture {
protected:
    static constexpr Rect16 kWholeImage{0, 0, 600, 800};

    explicit ConstellationLayerFixture(
        const datawriter::ConstellationTables& tables = datawriter::ConstellationFixtureTables())
        : ConstellationTestHolder(tables)
    {
        auto made = type->CreateLayer(state_);
        layer = static_cast<TConstellationLayer*>(made.get());
        state_.AddLayer(std::move(made));
        layer->TakeOptions(false);
        Options().shown = true;
        Options().figures = false;
        Options().labelsShown = false;
        Options().boundaries = true;
        LookAt(0.0, 48.0, 30.0);
    }

    // Looks at a B1875.0 right ascension and declination (degrees).
    void LookAt(double rightAscension, double declination, double fieldDegrees)
    {
        const Vector3 gaze = FixedToVector(ConstellationTestDirection(rightAscension, declination));
        Look(kCmdOrientEquatorial, std::atan2(gaze.y, gaze.x), std::asin(gaze.z), fieldDegrees);
        view_->frame = WholeView();
        gSkyPen.SetClipRect(WholeView());
        layer->AttachToView(*view_);
    }

    TConstellationOptions& Options() { return layer->ConstellationOptions(); }

    // Clears to the colour, draws the layer and then its labels, as the sky
    // view does.
    void Draw(std::uint32_t background = 0)
    {
        canvas.image.BeginDrawing();
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(background));
        layer->Draw(*view_, canvas.image, kWholeImage, false);
        layer->DrawLabels(*view_);
        canvas.image.EndDrawing();
    }

    // Draws the highlight of one constellation over the background colour
    // in the current foreground colour.
    void DrawHighlight(std::int32_t n, std::uint8_t mode, const TRGBColour& current,
                       std::uint32_t background = 0)
    {
        canvas.image.BeginDrawing();
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(background));
        gDrawContext.SetForeColor(current);
        layer->DrawHighlighted(*view_, n, mode);
        canvas.image.EndDrawing();
    }

    std::uint32_t Pixel(std::int32_t h, std::int32_t v) { return canvas.Pixel(h, v) & 0xFFFFFF; }
    std::uint32_t Value(TRGBColour colour) const { return canvas.image.PixelValueFromRGB(colour) & 0xFFFFFF; }

    // Where a B1875.0 position lands on the screen.
    LongPoint ScreenOf(double rightAscension, double declination)
    {
        LongPoint point;
        EXPECT_TRUE(
            projection_->SkyToScreenLong(kFrameEquatorJ2000, ConstellationTestDirection(rightAscension, declination), point));
        return point;
    }

    // The colour found most near the point within the radius that is not
    // the background; the background when there is none.
    std::uint32_t ColourNear(const LongPoint& point, std::int32_t radius, std::uint32_t background = 0)
    {
        for (std::int32_t dv = -radius; dv <= radius; ++dv) {
            for (std::int32_t dh = -radius; dh <= radius; ++dh) {
                const std::int32_t h = point.h + dh;
                const std::int32_t v = point.v + dv;
                if (h >= 0 && h < 800 && v >= 0 && v < 600 && Pixel(h, v) != background) {
                    return Pixel(h, v);
                }
            }
        }
        return background;
    }
    bool LitNear(const LongPoint& point, std::int32_t radius, std::uint32_t background = 0)
    {
        return ColourNear(point, radius, background) != background;
    }
    // Whether a pixel within the radius has the colour, each channel within
    // a few steps (the drawing layer's colour conversion rounds).
    bool HasColourNear(const LongPoint& point, std::int32_t radius, const TRGBColour& colour)
    {
        const std::uint32_t wanted = Value(colour);
        for (std::int32_t dv = -radius; dv <= radius; ++dv) {
            for (std::int32_t dh = -radius; dh <= radius; ++dh) {
                const std::int32_t h = point.h + dh;
                const std::int32_t v = point.v + dv;
                if (h < 0 || h >= 800 || v < 0 || v >= 600) {
                    continue;
                }
                const std::uint32_t found = Pixel(h, v);
                bool close = true;
                for (const int shift : {0, 8, 16}) {
                    const int difference = static_cast<int>((found >> shift) & 0xFF) -
                                           static_cast<int>((wanted >> shift) & 0xFF);
                    close = close && difference >= -2 && difference <= 2;
                }
                if (close) {
                    return true;
                }
            }
        }
        return false;
    }
    void Save(const std::string& name) { WriteTestOutputPng(canvas.image, "skydata/" + name + ".png"); }

    TConstellationLayer* layer = nullptr;
};
