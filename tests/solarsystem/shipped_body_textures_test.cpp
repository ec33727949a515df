#include <gtest/gtest.h>

#include "astro/solar_body_record.h"
#include "graphics/body_texture.h"
#include "tests/graphics/image_test_support.h"
#include "tests/solarsystem/built_planet_bodies.h"
#include "tests/support/test_output.h"

namespace {

// The shipped planet file's bodies take their maps from its picture
// companion, and the pixel engine draws them: the Moon's grey map at its
// full size.
TEST(ShippedBodyTextures, TheMapsOfTheCompanionLoadIntoTheBodiesTextures)
{
    FakeSolarSystemDisplay display;
    TPlanetDatabase database;
    BodySkyState state;
    LoadBuiltPlanetBodies(database, state);
    const auto textureOf = [&](std::int32_t id) {
        const auto* record = dynamic_cast<const TSolarBodyRecord*>(database.GetRoot()->FindById(id));
        return record == nullptr ? nullptr : dynamic_cast<const TBodyTexture*>(record->GetTexture());
    };
    const TBodyTexture* venus = textureOf(3);
    ASSERT_NE(venus, nullptr);
    EXPECT_EQ(venus->SurfaceTextureId(), -1) << "Venus has only its cloud deck";
    EXPECT_EQ(venus->AlternateTextureId(), 20200);

    // The record keeps its texture const; loading fills the picture's own image.
    auto* moon = const_cast<TBodyTexture*>(textureOf(kMoonId));
    ASSERT_NE(moon, nullptr);
    image_test::SmallImage destination(16, 16);
    ASSERT_TRUE(destination.ok);
    ASSERT_TRUE(moon->LoadSurface(2, &destination.image));
    EXPECT_EQ(moon->LastFullHeight(), 1024);
    EXPECT_EQ(moon->LastFullWidth(), 2048);
    ASSERT_NE(moon->GetPixMap(), nullptr);
    WriteTestOutputPng(*moon->GetPixMap(), "solarsystem/shipped-moon-texture.png", 1024);
    // Grey everywhere along the equator, and neither black nor white.
    const std::uint8_t* const* rows = moon->GetRowTable();
    ASSERT_NE(rows, nullptr);
    const auto* equator = reinterpret_cast<const std::uint32_t*>(rows[512]);
    for (int column = 0; column < 2048; column += 97) {
        const std::uint32_t pixel = equator[column];
        const std::uint32_t red = (pixel >> 16) & 0xFF;
        EXPECT_EQ(red, (pixel >> 8) & 0xFF) << column;
        EXPECT_EQ(red, pixel & 0xFF) << column;
        EXPECT_GT(red, 20u) << column;
        EXPECT_LT(red, 250u) << column;
    }
    moon->Release();
}

} // namespace
