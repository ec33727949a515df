/*
 * Draws the symbols of a set of solar system bodies into a small off-screen world and checks where
 * each lands and that it has grey and dark pixels. The fixture loads the bodies and points the
 * global draw context at that world, so DrawBodySymbol needs no target argument. The test then
 * compares the world with its white fill to find what was drawn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "astro/planet_database.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "framework/io/file_stream.h"
#include "platform/bitmap.h"
#include "platform/file_spec.h"
#include "platform/graphics_world.h"
#include "solarsystem/body_symbol.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/solarsystem/built_planet_bodies.h"
#include "tests/support/changed_bounds.h"
#include "tests/support/device_colours.h"
#include "tests/support/program_resources.h"

namespace {

constexpr std::int32_t kSymbolBodyIds[] = {1, 2, 3, 4, 5, 6, 9, 17, 28, 34, 37};
// The symbol's 32-pixel square covers columns 24 to 55 and rows 8 to 39, so this size leaves a
// margin on all four sides where stray pixels show up.
constexpr std::int16_t kSymbolWorldHeight = 48;
constexpr std::int16_t kSymbolWorldWidth = 80;

// The bodies of the built planet file, the program's resources and a small
// white graphics world to draw into.
class BodySymbols : public ::testing::Test {
protected:
    BodySymbols()
    {
        LoadBuiltPlanetBodies(database_, state_);
        world_ = platform::NewGraphicsWorld({0, 0, kSymbolWorldHeight, kSymbolWorldWidth});
        device_ = platform::WorldDevice(world_);
        gDrawContext.SetGWorld(platform::WorldPort(world_), device_);
        gDrawContext.SetDC(nullptr, device_);
    }
    ~BodySymbols() override
    {
        // The context must let go of the device and the world before the world is disposed, or
        // later drawing through the global would use freed memory.
        gDrawContext.SetDC(nullptr, nullptr);
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        platform::DisposeGraphicsWorld(world_);
    }

    ProgramResources resources_;
    FakeSolarSystemDisplay display_;
    TPlanetDatabase database_;
    BodySkyState state_;
    platform::GraphicsWorld* world_ = nullptr;
    platform::ImageDevice* device_ = nullptr;
};

TEST_F(BodySymbols, EachShippedBodyDrawsItsGreyOutlinedSymbolLeftOfItsPoint)
{
    for (const std::int32_t id : kSymbolBodyIds) {
        SCOPED_TRACE(id);
        const TSolarBody* body = state_.FindBody(id);
        ASSERT_NE(body, nullptr);
        const TSolarBodyRecord& record = *body->GetRecord();
        // Icon ids follow the body id: body 5 has icon 6605.
        EXPECT_EQ(record.GetIconId(), 6600 + id);
        const platform::Bitmap icon = platform::LoadResourceBitmap(platform::kColourIconResourceType,
                                                                   record.GetIconId());
        ASSERT_FALSE(icon.IsNull());
        EXPECT_EQ(icon.Width(), 32);
        EXPECT_EQ(icon.Height(), 32);

        // Refilled for each body, so that the changed bounds hold this symbol and nothing of the
        // previous one.
        device_->Fill(kDeviceWhite);
        DrawBodySymbol(record, {24, 60}, 1.0);
        // The 32-pixel square ends 4 pixels left of the point, centred on
        // its row: the glyph lies inside it, with grey and dark pixels.
        const platform::DeviceRect drawn = ChangedBounds(*device_, kDeviceWhite);
        // The rectangle's edges are inclusive: the square ends before column 56, which makes 55
        // the last column allowed.
        ASSERT_GE(drawn.left, 24);
        EXPECT_LE(drawn.right, 55);
        EXPECT_GE(drawn.top, 8);
        EXPECT_LE(drawn.bottom, 39);
        int grey = 0;
        int dark = 0;
        for (std::int32_t v = drawn.top; v <= drawn.bottom; ++v) {
            for (std::int32_t h = drawn.left; h <= drawn.right; ++h) {
                const platform::DeviceColour pixel = device_->PixelAt(h, v);
                grey += pixel == platform::MakeDeviceColour(0xCC, 0xCC, 0xCC) ? 1 : 0;
                // Red alone tells dark from the rest, as both the white fill and the light grey
                // have a high red value.
                dark += platform::RedOf(pixel) < 0x40 ? 1 : 0;
            }
        }
        EXPECT_GT(grey, 0) << "the glyph's light grey";
        EXPECT_GT(dark, 0) << "its dark outline";
    }
}

} // namespace
