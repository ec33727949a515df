/*
 * Checks a star's label pixel by pixel: what the star selection draws must equal what the label
 * helpers draw for the expected text at the same point. The fixture aims the global draw context
 * at a small off-screen world and builds a state, a projection and a view that fit it. The test
 * makes a star whose direction projects into that world, gives the state a star layer whose
 * options choose the label format, and compares pixel copies taken between clears.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/standard_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_style.h"
#include "platform/graphics_world.h"
#include "skydata/layers/label_text.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_options.h"
#include "tests/skydata/stars/sao_fixture_catalogue.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

constexpr std::int16_t kSAOLabelWorldHeight = 40;
constexpr std::int16_t kSAOLabelWorldWidth = 120;

// The star layer of a sky state as far as its labels go: its options and
// the default label traits.
class SAOLabelLayer : public TSkyLayer {
public:
    SAOLabelLayer(TSkyStateLayersInterface& state, TSkyLayerType& type, const TStarOptions& starOptions)
        : TSkyLayer(state, type)
    {
        // The layer holds its own copy of the options, so a later change has to go through the
        // layer and not through the object passed in.
        options = std::make_unique<TStarOptions>();
        options->CopyFrom(starOptions);
    }
    void Draw(TSkyViewLayersInterface&, TOffscreenImage&, const Rect16&, bool) override {}
};

// A star's label drawn into a small white graphics world, against the label
// helpers drawing the text expected.
class SAOStarLabelRenderTest : public ::testing::Test {
protected:
    SAOStarLabelRenderTest()
        : projection_({kSAOLabelWorldHeight, kSAOLabelWorldWidth}, 0.0, 0.0, -1.0, state_.GetReferenceFrames()),
          view_(&state_, &projection_)
    {
        ChooseDefaultFonts();
        world_ = platform::NewGraphicsWorld({0, 0, kSAOLabelWorldHeight, kSAOLabelWorldWidth});
        device_ = platform::WorldDevice(world_);
        // Drawing goes through the global context, so the world has to exist before its port and
        // device are set, and the draw state is reset once they are in place.
        gDrawContext.SetGWorld(platform::WorldPort(world_), device_);
        gDrawContext.SetDC(nullptr, device_);
        ResetDrawState();
    }
    ~SAOStarLabelRenderTest() override
    {
        // The context lets go of the world before the world is disposed; otherwise the global
        // would keep pointers to a freed port and device.
        gDrawContext.SetDC(nullptr, nullptr);
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        platform::DisposeGraphicsWorld(world_);
    }

    std::vector<std::uint32_t> Pixels() const
    {
        std::vector<std::uint32_t> pixels;
        for (std::int32_t v = 0; v < kSAOLabelWorldHeight; ++v) {
            for (std::int32_t h = 0; h < kSAOLabelWorldWidth; ++h) {
                pixels.push_back(device_->PixelAt(h, v));
            }
        }
        return pixels;
    }
    void Clear() { gDrawContext.EraseRect({0, 0, kSAOLabelWorldHeight, kSAOLabelWorldWidth}); }

    ProgramResources resources_;
    FakeSkyApplication application_;
    FakeSkyState state_;
    TStandardProjection projection_;
    FakeSkyView view_;
    platform::GraphicsWorld* world_ = nullptr;
    platform::ImageDevice* device_ = nullptr;
};

TEST_F(SAOStarLabelRenderTest, LabelsTakeTheLayersFormatAndAGreekFirstLetter)
{
    const Point16 at{20, 10};
    FixedVector3 direction;
    // Working back from a point inside the world gives a direction that the view projects into it
    // again, so the label has somewhere to appear.
    projection_.ScreenToSkyAnyway(at, kFrameEquatorJ2000, direction);
    SAOStarRecord record;
    const std::int32_t components[] = {direction.x, direction.y, direction.z};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = static_cast<std::uint32_t>(components[i]);
        for (std::size_t b = 0; b < 4; ++b) {
            // High byte first: 0x12345678 is stored as 12 34 56 78, with shifts of 24, 16, 8 and
            // 0.
            record.bytes[i * 4 + b] = static_cast<std::uint8_t>(value >> (24 - 8 * b));
        }
    }
    const std::string entry = std::string("Rigil Kentaurus\ta1\t\t") + SAOFixtureConstellationCode("Cen");
    TSAOStarSelection star(record, LPascalString255(entry.c_str()));

    TStarOptions custom;
    custom.standardNames = false;
    custom.properName = false;
    custom.bayerLetter = true;
    TestLayerType starType(TestLayerType::Setup{.id = kStarLayerId, .subId = kStarLayerId});
    state_.AddLayer(std::make_unique<SAOLabelLayer>(state_, starType, custom));
    application_.labelMark = 1;

    const LTextStyle traits;
    const struct {
        bool standard;
        bool symbol;
        const char* text;
    } cases[] = {{false, true, "a1 Cen"}, {true, false, "Rigil Kentaurus Cen"}};
    Clear();
    // The blank image proves below that a label was drawn, as two empty images would also compare
    // equal.
    const std::vector<std::uint32_t> blank = Pixels();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dynamic_cast<TStarOptions&>(*state_.layers[0]->options).standardNames = c.standard;
        Clear();
        star.DrawLabel(view_, false);
        const std::vector<std::uint32_t> drawn = Pixels();
        EXPECT_NE(blank, drawn);
        Clear();
        Point16 point;
        ASSERT_TRUE(star.ProjectToView(view_, point));
        // A text that starts with a Bayer letter needs the symbol helper, which shows its first
        // letter as Greek; a proper name takes the plain one.
        if (c.symbol) {
            DrawSymbolLabelText(point, LPascalString255(c.text), kLabelPointer, traits, view_.GetLabelScale());
        } else {
            DrawLabelText(point, LPascalString255(c.text), kLabelPointer, traits, view_.GetLabelScale());
        }
        EXPECT_EQ(Pixels(), drawn);
    }

    // Erasing only asks the view to refresh itself.
    Clear();
    star.DrawLabel(view_, true);
    EXPECT_EQ(1, view_.refreshed);
    EXPECT_EQ(blank, Pixels());
}

} // namespace
