#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/drawing/draw_context.h"
#include "framework/io/file_stream.h"
#include "graphics/clipped_pen.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/constellations/constellation_layer_type.h"
#include "skydata/constellations/constellation_options.h"
#include "tests/skydata/stars/built_star_sky.h"
#include "tests/support/test_output.h"

namespace {

constexpr std::int32_t kSkyOrion = 59;
constexpr std::int32_t kSkySagittarius = 71;
constexpr SkyViewSize kFullHd{1080, 1920};

} // namespace

// The program's constellations over the built stars, 1920 x 1080, written
// as PNGs under test-output/skydata/ for a person to look at.
class ConstellationSkyRender : public BuiltStarSkyTest {
protected:
    ConstellationSkyRender() : type_(std::make_unique<TConstellationLayerType>())
    {
        const std::filesystem::path art = std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Constellation Art.ssd";
        if (std::filesystem::exists(art)) {
            platform::FileSpec spec;
            platform::ThrowIfError(platform::MakeFileSpec(art, spec));
            auto stream = std::make_unique<LFileStream>(spec);
            stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
            stream->ReadUInt8();
            type_->GetConstellationPictures().ReadPictureData(stream);
        }
    }

    // Looks at right ascension (hours) and declination (degrees) with stars
    // to magnitude 5.5 and the constellation layer with its current
    // options.
    void Show(double hours, double degrees, double fieldDegrees)
    {
        LookAtStars(hours, degrees, fieldDegrees, kFullHd, 550);
        gSkyPen.SetClipRect(WholeView());
        auto made = type_->CreateLayer(state_);
        constellations_ = static_cast<TConstellationLayer*>(made.get());
        state_.AddLayer(std::move(made));
        constellations_->TakeOptions(false);
        TConstellationOptions& set = constellations_->ConstellationOptions();
        set.shown = true;
        set.labelsShown = true;
        set.astronomicalNames = true;
        set.commonNames = true;
        set.boundaries = true;
        set.figures = true;
        set.figureStyle = kTavFigureStyle;
        set.pictures = false;
    }
    TConstellationOptions& Options() { return constellations_->ConstellationOptions(); }

    // Stars, then the constellations, then their names, as the sky view
    // orders them; writes the PNG.
    std::unique_ptr<image_test::SmallImage> DrawSky(const std::string& name, std::int32_t highlighted = -1,
                                                    std::uint8_t mode = TConstellationLayer::kCurrentColour)
    {
        std::unique_ptr<image_test::SmallImage> canvas = DrawStars();
        canvas->image.BeginDrawing();
        const Rect16 whole{0, 0, kFullHd.height, kFullHd.width};
        constellations_->Draw(*view_, canvas->image, whole, false);
        constellations_->DrawLabels(*view_);
        if (highlighted >= 0) {
            gDrawContext.SetForeColor({0xFFFF, 0xFFFF, 0});
            constellations_->DrawHighlighted(*view_, highlighted, mode);
        }
        canvas->image.EndDrawing();
        WriteTestOutputPng(canvas->image, "skydata/constellations_" + name + ".png");
        return canvas;
    }

    // The share of the image's pixels in the colour (each channel within
    // two steps: the drawing layer's colour conversion rounds).
    double ShareOf(image_test::SmallImage& canvas, const TRGBColour& colour)
    {
        const std::uint32_t wanted = canvas.image.PixelValueFromRGB(colour) & 0xFFFFFF;
        std::int64_t count = 0;
        canvas.image.BeginDrawing();
        canvas.image.BeginPixelAccess();
        for (std::int32_t v = 0; v < kFullHd.height; v += 2) {
            for (std::int32_t h = 0; h < kFullHd.width; h += 2) {
                const std::uint32_t found = canvas.Pixel(h, v);
                bool close = true;
                for (const int shift : {0, 8, 16}) {
                    const int difference =
                        static_cast<int>((found >> shift) & 0xFF) - static_cast<int>((wanted >> shift) & 0xFF);
                    close = close && difference >= -2 && difference <= 2;
                }
                count += close ? 1 : 0;
            }
        }
        canvas.image.EndPixelAccess();
        canvas.image.EndDrawing();
        return static_cast<double>(count) / (kFullHd.height / 2 * kFullHd.width / 2);
    }

    std::unique_ptr<TConstellationLayerType> type_;
    TConstellationLayer* constellations_ = nullptr;
};

TEST_F(ConstellationSkyRender, OrionTaurusAndGeminiWithBothFigureStylesAndTheArt)
{
    Show(5.6, 15.0, 90.0);
    auto tav = DrawSky("orion_tav");
    EXPECT_GT(ShareOf(*tav, Options().boundaryColour), 0.0005);
    EXPECT_GT(ShareOf(*tav, Options().figureColour), 0.0005);
    Options().figureStyle = kAstronomicalFigureStyle;
    DrawSky("orion_astronomical");
    Options().figureStyle = kTavFigureStyle;
    Options().pictures = true;
    Options().brightness = kConstellationFullBrightness / 2;
    DrawSky("orion_art");
}

TEST_F(ConstellationSkyRender, UrsaMinorAndOctansCloseRoundThePoles)
{
    Show(0.0, 90.0, 60.0);
    auto north = DrawSky("north_pole");
    EXPECT_GT(ShareOf(*north, Options().boundaryColour), 0.0005);
    Show(0.0, -90.0, 60.0);
    auto south = DrawSky("south_pole");
    EXPECT_GT(ShareOf(*south, Options().boundaryColour), 0.0005);
}

TEST_F(ConstellationSkyRender, OrionSelectedAndSagittariusInTheToolWindowsParts)
{
    Show(5.6, 5.0, 60.0);
    auto selected = DrawSky("orion_selected", kSkyOrion, TConstellationLayer::kCurrentColour);
    EXPECT_GT(ShareOf(*selected, {0xFFFF, 0xFFFF, 0}), 0.0002);
    application_.selectedConstellationParts = {true, true, true, false};
    Show(19.0, -28.0, 60.0);
    auto tool = DrawSky("sagittarius_tool_window", kSkySagittarius, TConstellationLayer::kToolWindowColours);
    EXPECT_GT(ShareOf(*tool, application_.selectionColour), 0.0002);
}
