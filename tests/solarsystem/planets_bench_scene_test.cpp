#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "astro/elements_kess.h"
#include "bench/planets_bench_scene.h"
#include "tests/support/program_resources.h"

namespace {

std::vector<TSolarBody*> BodiesOf(planets_bench::Scene& scene)
{
    std::vector<TSolarBodyNode*> nodes;
    scene.State().GetRootBody()->CollectSubtree(nodes);
    std::vector<TSolarBody*> bodies;
    for (TSolarBodyNode* node : nodes) {
        bodies.push_back(static_cast<TSolarBody*>(node));
    }
    return bodies;
}

// The pixels of the image that are not black, after clearing it and drawing
// one frame.
int LitPixelsOfFrame(planets_bench::Scene& scene, int frame)
{
    TOffscreenImage& image = scene.Image();
    const auto rowBytes = static_cast<std::size_t>(image.RowBytes());
    const auto height = static_cast<std::size_t>(image.Height());
    image.BeginPixelAccess();
    std::memset(image.GetBaseAddress(), 0, rowBytes * height);
    image.EndPixelAccess();
    scene.DrawFrame(frame);
    image.BeginPixelAccess();
    const std::uint8_t* base = image.GetBaseAddress();
    int lit = 0;
    for (std::size_t v = 0; v < height; ++v) {
        const std::uint8_t* row = base + v * rowBytes;
        for (std::size_t h = 0; h < static_cast<std::size_t>(image.Width()); ++h) {
            const std::uint8_t* pixel = row + 4 * h;
            lit += (pixel[0] | pixel[1] | pixel[2]) != 0 ? 1 : 0;
        }
    }
    image.EndPixelAccess();
    return lit;
}

// The benchmark measures what it claims: its asteroids circle the Sun in the
// main belt, and every frame places every body again at a new time and
// draws those in the view, the asteroids among them, into its image.
TEST(PlanetsBenchSceneTest, AsteroidsFillTheBeltAndEachFramePlacesEveryBodyAgain)
{
    ProgramResources resources;
    constexpr int kAsteroids = 100;
    planets_bench::Scene scene(ORVANTA_BUILT_DATA_FOLDER "/Planets.ssd", kAsteroids);
    const std::vector<TSolarBody*> bodies = BodiesOf(scene);
    ASSERT_EQ(bodies.size(), scene.BodyCount());
    std::vector<TSolarBody*> asteroids;
    for (TSolarBody* body : bodies) {
        const TSolarBodyRecord& record = *body->GetRecord();
        if (record.GetBodyType() != kBodyAsteroid) {
            continue;
        }
        asteroids.push_back(body);
        EXPECT_EQ(body->GetParentId(), kSunId);
        const auto* elements = dynamic_cast<const TElementsKESS*>(record.GetElements());
        ASSERT_NE(elements, nullptr) << record.GetName();
        const KessCoefficients& c = elements->GetCoefficients();
        EXPECT_TRUE(c.a0 >= planets_bench::kInnerBeltAu && c.a0 <= planets_bench::kOuterBeltAu) << c.a0;
        EXPECT_TRUE(c.e0 >= 0.0 && c.e0 <= planets_bench::kLargestEccentricity) << c.e0;
        EXPECT_TRUE(c.i0 >= 0.0 && c.i0 <= planets_bench::kLargestInclination) << c.i0;
    }
    ASSERT_EQ(asteroids.size(), static_cast<std::size_t>(kAsteroids));

    std::vector<FixedVector3> before;
    for (int frame = 0; frame < 2; ++frame) {
        const planets_bench::FrameCounts counts = scene.DrawFrame(frame);
        EXPECT_GT(counts.onScreen, static_cast<std::size_t>(kAsteroids) / 4) << "frame " << frame;
        const std::uint32_t stamp = scene.State().GetEphemerisStamp();
        for (TSolarBody* body : bodies) {
            // The moons of the other planets are placed only where their
            // planet's orbits of moons span 4 pixels or more; in the bench's
            // widest view they span under 2.
            if (body->GetRecord()->GetBodyType() == kBodyMoon && body->GetParentId() != kEarthId) {
                continue;
            }
            double distance = 0.0;
            EXPECT_TRUE(body->GetDistanceIfCurrent(stamp, distance)) << body->GetRecord()->GetName();
        }
        for (std::size_t index = 0; index < asteroids.size(); ++index) {
            const FixedVector3& direction = asteroids[index]->GetDirection();
            if (frame == 0) {
                before.push_back(direction);
            } else {
                EXPECT_NE(direction, before[index]) << asteroids[index]->GetRecord()->GetName();
            }
        }
    }
    EXPECT_GT(LitPixelsOfFrame(scene, 2), 100);
}

} // namespace
