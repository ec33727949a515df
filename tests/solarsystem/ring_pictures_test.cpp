#include <gtest/gtest.h>

#include <cstdint>

#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/ring_lighting.h"
#include "solarsystem/ring_renderer.h"
#include "tests/graphics/image_test_support.h"

namespace {

// The sky image the ring pictures are loaded for, with the sunlight along
// the body frame's x axis, seen from the lit side.
class RingPicturesTest : public ::testing::Test {
protected:
    RingPicturesTest()
    {
        sky_.Begin();
        gBodyDrawState.image = &sky_.image;
        gRingLighting = {};
        gRingLighting.sunInRingPlane = {0x7FFFFFFF, 0, 0};
        gRingLighting.litSideSeen = true;
    }
    ~RingPicturesTest() override
    {
        TRingRenderer::Get()->PurgePictures();
        gBodyDrawState.image = nullptr;
    }

    image_test::SmallImage sky_ {40, 20};
};

std::uint32_t TexturePixel(TPicture& picture, std::int32_t h, std::int32_t v)
{
    return *reinterpret_cast<const std::uint32_t*>(picture.GetRowTable()[v] + 4 * h) & 0xFFFFFF;
}

// The nine pictures give the three rings their textures, each with the
// planet's shadow baked in on the side away from the Sun; with one picture
// missing all three rings are drawn flat.
TEST_F(RingPicturesTest, OneMissingRingPictureLeavesAllThreeRingsFlat)
{
    struct PictureCase {
        const char* name;
        const char* file;
        bool textured;
    };
    const PictureCase cases[] = {
        {"all nine", ORVANTA_RING_PICTURES_FILE, true},
        {"ring B's shadow missing", ORVANTA_RING_PICTURES_MISSING_FILE, false},
    };
    TRingRenderer& renderer = *TRingRenderer::Get();
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FileSpec spec;
        spec.path = c.file;
        const platform::FileRef pictures = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(pictures, 0);
        renderer.PurgePictures();
        renderer.LoadRingTextures();
        EXPECT_EQ(renderer.IsTextured(), c.textured);
        if (c.textured) {
            // Ring B (256 columns): the shadow about angle 0, the middle
            // column; the lit picture (235, 205, 150) at the seam.
            TPicture& ringB = renderer.WorkingTexture(1);
            ASSERT_NE(ringB.GetRowTable(), nullptr);
            EXPECT_EQ(TexturePixel(ringB, 0, 0), 0xEBCD96u);
            EXPECT_LT(TexturePixel(ringB, 128, 0) >> 16, 20u) << "shadowed";
            EXPECT_EQ(TexturePixel(ringB, 128, 15), TexturePixel(renderer.WorkingTexture(1), 129, 15));
        }
        renderer.EndTexturedRings();
        EXPECT_FALSE(renderer.IsTextured());
        platform::CloseResourceFile(pictures);
    }
}

} // namespace
