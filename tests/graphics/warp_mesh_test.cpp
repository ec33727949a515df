/*
 * Checks how a body's picture map is warped onto a sphere, from the choice of mesh step and
 * picture quality to the shading of single cells. The WarpSetUp tests share an image and a body;
 * they change the body's size or distance, then let a TBodyTexture prepare or draw it, after
 * image_.Begin() where pixels are involved. Preparing leaves a mesh that the test disposes of
 * itself, while drawing leaves neither mesh nor row table behind. The remaining tests need no
 * image and feed the row and column tables, the cell planning, the shading choice and the picture
 * lookup with hand-made values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "astro/core/constants.h"
#include "graphics/blitter.h"
#include "graphics/body_texture.h"
#include "graphics/global_sky_grid.h"
#include "graphics/warp_cells.h"
#include "graphics/warp_tables.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/warp_test_body.h"

namespace {

using image_test::SmallImage;

// Fewer pixels across than the 120 columns of a step 1 mesh, which makes a cell narrower than one
// map pixel.
constexpr std::int16_t kNarrowMap = 5500;     // 100 x 50

class WarpSetUp : public WarpSphereTest {
protected:
    static constexpr Rect16 kWholeImage {0, 0, kWarpImageSide, kWarpImageSide};
};

TEST_F(WarpSetUp, TheMeshStepFollowsTheDiscSize)
{
    struct Case {
        std::uint32_t size;
        std::int16_t step;
    };
    // The sizes sit on both sides of each threshold, and a threshold belongs to the coarser step:
    // 60 still takes 6, 61 takes 5. The largest value would be -1 if it were read as signed and
    // would then land in the coarsest step instead of the finest.
    for (const Case c : {Case {0, 6}, Case {60, 6}, Case {61, 5}, Case {110, 5}, Case {111, 4}, Case {225, 4},
                         Case {226, 3}, Case {600, 3}, Case {601, 2}, Case {1600, 2}, Case {1601, 1},
                         Case {0xFFFFFFFF, 1}}) {
        EXPECT_EQ(TBodyTexture::MeshStepForSize(c.size), c.step) << c.size;
    }
    // The step sets the mesh and the picture pixels of one cell.
    image_.Begin();
    TBodyTexture texture(kQuadrantMap, -1);
    // One texture serves all three sizes, so a step or mesh kept from the previous pass would
    // show. Step 6 must give 20 columns by 10 rows, step 2 gives 60 by 30 and step 1 gives 120 by
    // 60.
    for (const Case c : {Case {60, 6}, Case {601, 2}, Case {1601, 1}}) {
        body_.discSize = c.size;
        ASSERT_TRUE(texture.PrepareWarpedPicture(body_, &image_.image, false, kWholeImage)) << c.size;
        EXPECT_EQ(texture.MeshStep(), c.step);
        EXPECT_EQ(texture.MeshColumns(), 120 / c.step);
        EXPECT_EQ(texture.MeshRows(), 60 / c.step);
        ASSERT_NE(texture.CurrentMesh(), nullptr);
        EXPECT_EQ(texture.CurrentMesh()->GetColumns(), 120 / c.step);
        const std::int32_t height = texture.GetFrame().bottom;
        // Cell sizes are 16.16 fixed point, and the division comes last so that fractions of a
        // pixel survive. A picture 30 rows high at step 6 has cells of (30 << 16) * 6 / 60 = 3 <<
        // 16, three rows each.
        EXPECT_EQ(texture.CellHeight(), (height << 16) * c.step / 60);
        // The map is twice as wide as high and the mesh has twice as many columns as rows, so this
        // equals the cell height up to rounding.
        EXPECT_EQ(texture.CellWidth(), (2 * height << 16) * c.step / 120);
        texture.DisposeMesh();
    }
}

TEST_F(WarpSetUp, QualityFollowsTheDiscSizeFirstByFixedThresholdsThenByTheLastMap)
{
    image_.Begin();
    struct Case {
        std::uint32_t size;
        std::uint8_t quality;
    };
    // Before any load: a quarter below 75 pixels, a half below 150.
    for (const Case c : {Case {74, TPicture::kQuarter}, Case {75, TPicture::kHalf}, Case {149, TPicture::kHalf},
                         Case {150, TPicture::kFull}}) {
        // A new texture for each size, because the height remembered from an earlier load would
        // replace the fixed thresholds.
        TBodyTexture texture(kQuadrantMap, -1);
        body_.discSize = c.size;
        ASSERT_TRUE(texture.PrepareWarpedPicture(body_, &image_.image, false, kWholeImage)) << c.size;
        EXPECT_EQ(texture.AskedQuality(), c.quality) << c.size;
        // The remembered size is that of the full map, 240 x 120, even when only a quarter or a
        // half was asked for.
        EXPECT_EQ(texture.LastFullHeight(), 120);
        EXPECT_EQ(texture.LastFullWidth(), 240);
    }
    // After a load of the 120-pixel-high map: a quarter below 30, a half
    // below 60.
    for (const Case c : {Case {29, TPicture::kQuarter}, Case {30, TPicture::kHalf}, Case {59, TPicture::kHalf},
                         Case {60, TPicture::kFull}, Case {74, TPicture::kFull}}) {
        TBodyTexture texture(kQuadrantMap, -1);
        // This first load only serves to make the texture remember the map's height of 120. The
        // limits that follow are 120 / 4 = 30 and 120 / 2 = 60.
        body_.discSize = 500;
        ASSERT_TRUE(texture.PrepareWarpedPicture(body_, &image_.image, false, kWholeImage));
        texture.DisposeMesh();
        // The picture goes but the remembered height must stay: size 74 then asks for full
        // quality, where a texture that had loaded nothing would ask for a quarter.
        texture.Purge();
        body_.discSize = c.size;
        ASSERT_TRUE(texture.PrepareWarpedPicture(body_, &image_.image, false, kWholeImage)) << c.size;
        EXPECT_EQ(texture.AskedQuality(), c.quality) << c.size;
    }
}

TEST_F(WarpSetUp, PreparationFailsOnlyWithoutAMapAVisibleAreaOrAReasonableMagnification)
{
    image_.Begin();
    struct Case {
        const char* what;
        std::int16_t surface;
        Rect16 clip;
        std::uint32_t size;
        // Counted in radii from the body's centre: 1.0 is on the surface and anything less is
        // inside.
        double distance;
        bool prepared;
    };
    const Case cases[] = {
        {"the whole image", kQuadrantMap, kWholeImage, 200, 1000.0, true},
        {"a clip beside the image", kQuadrantMap, {0, 300, 100, 400}, 200, 1000.0, false},
        {"a map that cannot be found", 5999, kWholeImage, 200, 1000.0, false},
        // Step 1 over a map of 100 / 120 pixels per cell: one pixel counts.
        {"a map narrower than the mesh", kNarrowMap, kWholeImage, 1700, 1000.0, true},
        {"the observer on the surface", kQuadrantMap, kWholeImage, 200, 1.0, false},
        {"the observer inside the body", kQuadrantMap, kWholeImage, 200, 0.5, false},
        {"a margin of more than 60 cells", kNarrowMap, kWholeImage, 1700, 1.01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBodyTexture texture(c.surface, -1);
        // The body is shared by all cases, so each one sets both size and distance and inherits
        // nothing from the case before.
        body_.discSize = c.size;
        body_.distance = c.distance;
        EXPECT_EQ(texture.DrawWarpedPicture(body_, &image_.image, false, c.clip, {0, 0, 0}), c.prepared);
        // Holds for the failing cases too: whichever check stops the drawing, mesh and texture
        // must have been given up by the time it returns.
        EXPECT_EQ(texture.CurrentMesh(), nullptr) << "the mesh lives for one drawing";
        EXPECT_EQ(texture.GetRowTable(), nullptr) << "the texture is released";
    }
}

TEST_F(WarpSetUp, ABodyOutsideTheClipDrawsNothingYetSucceeds)
{
    image_.Begin();
    // A colour other than black, so that a drawing that merely cleared its area would be noticed
    // as well.
    for (std::int32_t v = 0; v < 260; ++v) {
        for (std::int32_t h = 0; h < 260; ++h) {
            image_.image.PutPixel(h, v, 0x123456);
        }
    }
    TestSphereBody far {{130, 1000}, 100.0};
    // Without a file to find the map in, the drawing would return false for that reason, and the
    // test is about a body that succeeds without touching a pixel.
    far.record.SetResourceFile(pictures_);
    TBodyTexture texture(kQuadrantMap, -1);
    EXPECT_TRUE(texture.DrawWarpedPicture(far, &image_.image, false, kWholeImage, {0, 0, 0}));
    image_.image.BeginPixelAccess();
    // Every seventh pixel both ways, 38 x 38 samples spread over the whole image, is enough to
    // notice a body drawn by mistake.
    for (std::int32_t v = 0; v < 260; v += 7) {
        for (std::int32_t h = 0; h < 260; h += 7) {
            ASSERT_EQ(image_.Pixel(h, v), 0x123456u) << h << ", " << v;
        }
    }
}

TEST_F(WarpSetUp, DirectionsFallInTheCellsOfTheirLongitudeAndLatitude)
{
    TBodyTexture texture(kQuadrantMap, -1);
    // Step 6 makes cells of 18 degrees. Columns count eastwards from 180 degrees west, so
    // longitude 92 falls in (92 + 180) / 18 = column 15; rows count from the north pole, so
    // latitude -89 falls in 179 / 18 = row 9.
    const TWarpMesh mesh(20, 10, WarpRowHeights(6), body_, texture);
    BuildSharedSphereGridTables();
    // This grid counts its columns from longitude 0 instead, 5 degrees each: 92 gives column 18,
    // and -47, which is 313, gives column 62.
    TGlobalSkyGrid grid(kCoarseSphereColumns, kCoarseSphereRows, CoarseSphereGridTables());
    struct Case {
        double longitude;   // degrees east
        double latitude;
        GridCell meshCell;   // row, column
        GridCell gridCell;
    };
    // The directions lie just beside the seams at 0 and 180 degrees and beside the equator, where
    // a wrong sign or rounding moves to another cell. Exactly on the equator the southern row is
    // taken.
    const Case cases[] = {
        {180.0, 0.0, {5, 0}, {16, 36}},
        {-179.9, 0.0, {5, 0}, {16, 36}},
        {179.9, 0.0, {5, 19}, {16, 35}},
        {0.0, 0.1, {4, 10}, {15, 0}},
        {-0.1, -0.1, {5, 9}, {16, 71}},
        {92.0, 89.0, {0, 15}, {0, 18}},
        {-47.0, -89.0, {9, 7}, {31, 62}},
    };
    for (const Case& c : cases) {
        const double lon = c.longitude * kRadiansPerDegree;
        const double lat = c.latitude * kRadiansPerDegree;
        // The vector is 0.1 long on purpose: the cell must depend on the direction alone, not on a
        // unit length.
        const FixedVector3 direction = VectorToFixed(
            {0.1 * std::cos(lat) * std::cos(lon), 0.1 * std::cos(lat) * std::sin(lon), 0.1 * std::sin(lat)});
        EXPECT_EQ(mesh.DirectionToCell(direction), c.meshCell) << c.longitude << ", " << c.latitude;
        EXPECT_EQ(grid.DirectionToCell(direction), c.gridCell) << c.longitude << ", " << c.latitude;
    }
}

TEST(WarpTables, RowsAndColumnsLieOnTheSurfaceFromTheNorthPoleAndFrom180Degrees)
{
    InitWarpTables();
    // Rows are 3 degrees apart, with 0 the north pole, 30 the equator and 60 the south pole. The
    // radius is that of the circle of latitude, hence nothing at the pole and greatest at the
    // equator.
    EXPECT_EQ(gWarpRowRadius[0], 0);
    EXPECT_EQ(gWarpRowHeight[0], kBodySurfaceLength - 1);
    EXPECT_EQ(gWarpRowHeight[30], 0);
    EXPECT_EQ(gWarpRowRadius[30], kBodySurfaceLength - 1);
    EXPECT_NEAR(gWarpRowHeight[60], -kBodySurfaceLength, 1);
    // Columns start at 180 degrees, where the cosine is -1, and reach longitude 0 at index 60. One
    // is stored as 2147483647, the largest value 32 signed bits hold.
    EXPECT_EQ(gWarpColumnCos[0], -2147483647);
    EXPECT_EQ(gWarpColumnCos[60], 2147483647);
    EXPECT_EQ(gWarpColumnSin[30], -2147483647) << "90 degrees west";
    // A mesh of step n takes every nth of the 61 rows and includes both poles, so it has 60 / n +
    // 1 heights: step 4 gives 16.
    const std::vector<std::size_t> lengths {61, 31, 21, 16, 13, 11};
    for (std::int16_t step = 1; step <= 6; ++step) {
        const auto heights = WarpRowHeights(step);
        ASSERT_EQ(heights.size(), lengths[static_cast<std::size_t>(step - 1)]) << step;
        EXPECT_EQ(heights.back(), gWarpRowHeight[60]) << step;
        EXPECT_EQ(heights[1], gWarpRowHeight[static_cast<std::size_t>(step)]) << step;
    }
}

// Makes a node that counts as already computed. The position may be left out where only the flags
// matter, as in the planning of a cell, which counts triangles even when all corners coincide.
WarpNode WarpCorner(std::uint32_t flags, std::int32_t x = 0, std::int32_t y = 0)
{
    return {x, y, flags | WarpNode::kComputed};
}

TEST(WarpCells, CellsNeedTwoFacingCornersAndTrianglesThreeDistinctOnes)
{
    constexpr std::uint32_t kSeen = WarpNode::kFacing | WarpNode::kNearVisible;
    constexpr std::uint32_t kAway = 0;
    // One facing corner: nothing, however visible.
    for (int facing = 0; facing < 4; ++facing) {
        std::uint32_t f[4] = {kAway, kAway, kAway, kAway};
        f[facing] = kSeen;
        // The corners are passed as A, B, C, D: the first three form the upper-left triangle, the
        // last three the lower-right one, and B and C belong to both.
        EXPECT_EQ(PlanWarpCell(WarpCorner(f[0]), WarpCorner(f[1]), WarpCorner(f[2]), WarpCorner(f[3])).count, 0) << facing;
    }
    // A, B facing: the upper-left triangle has more and goes first; both
    // have a visible corner.
    WarpCellPlan plan = PlanWarpCell(WarpCorner(kSeen), WarpCorner(kSeen), WarpCorner(kAway), WarpCorner(kAway));
    ASSERT_EQ(plan.count, 2);
    EXPECT_EQ(plan.triangles[0], WarpTriangle::kUpperLeft);
    EXPECT_EQ(plan.triangles[1], WarpTriangle::kLowerRight);
    // D, C facing: lower-right first; A's triangle still reaches C.
    plan = PlanWarpCell(WarpCorner(kAway), WarpCorner(kAway), WarpCorner(kSeen), WarpCorner(kSeen));
    ASSERT_EQ(plan.count, 2);
    EXPECT_EQ(plan.triangles[0], WarpTriangle::kLowerRight);
    // Facing but outside the near-visible rectangle: not drawn.
    plan = PlanWarpCell(WarpCorner(WarpNode::kFacing), WarpCorner(WarpNode::kFacing), WarpCorner(kAway), WarpCorner(kSeen));
    // Three corners face the observer, so the cell itself qualifies, but each triangle also needs
    // a near-visible corner. A, B, C has none, while B, C, D has D.
    ASSERT_EQ(plan.count, 1);
    EXPECT_EQ(plan.triangles[0], WarpTriangle::kLowerRight);

    EXPECT_TRUE(IsDegenerateTriangle(WarpCorner(kSeen, 5, 5), WarpCorner(kSeen, 5, 5), WarpCorner(kSeen, 9, 1)));
    EXPECT_TRUE(IsDegenerateTriangle(WarpCorner(kSeen, 5, 5), WarpCorner(kSeen, 9, 1), WarpCorner(kSeen, 5, 5)));
    // Corners only one pixel apart still make a triangle; only coinciding ones do not.
    EXPECT_FALSE(IsDegenerateTriangle(WarpCorner(kSeen, 5, 5), WarpCorner(kSeen, 5, 6), WarpCorner(kSeen, 6, 5)));
}

TEST(WarpCells, TheShadingStyleChoosesModeLevelAndWhetherToDrawAt8_16And32Bits)
{
    // Corner light in bits 16 to 31.
    constexpr std::uint32_t kLit = 0x40000000;     // half lit
    constexpr std::uint32_t kFaint = 0x00FF0000;   // lit below the top seven bits
    constexpr std::uint32_t kDark = 0;
    struct Case {
        std::int16_t style;
        std::int32_t bits;
        std::uint32_t p, q, r, s;
        WarpCellShading shading;
    };
    // The fourth corner s has no say in styles 3 and 4, so a cell lit only there counts as dark.
    // Style 4 doubles the light's upper 16 bits, 0x4000 becoming 0x8000, and never goes below
    // 2048. Styles 5 and 6 pack the top byte of each corner, p highest: 0x7F, 0x20, 0 and 1 give
    // 0x7F200001. At 8 bits cells are only copied or left out.
    const Case cases[] = {
        {0, 32, kLit, kLit, kLit, kLit, {0, 0, false}},
        {1, 32, kDark, kDark, kDark, kDark, {kBlitCopy, 0, true}},
        {2, 32, kDark, kFaint, kDark, kLit, {kBlitCopy, 0, false}},
        {3, 32, kDark, kDark, kLit, kDark, {kBlitCopy, 0, true}},
        {4, 32, kLit, kLit, kLit, kDark, {kBlitShade, 0x8000, true}},
        {4, 32, kDark, kDark, kDark, kLit, {kBlitShade, 2048, true}},
        {4, 32, 0x7FFF0000, 0x7FFF0000, 0x7FFF0000, kDark, {kBlitShade, 0xFFFE, true}},
        {5, 32, 0x7F000000, 0x20000000, kDark, 0x01000000, {kBlitShadeCorners, 0x7F200001, true}},
        {6, 32, kDark, kLit, kDark, kDark, {kBlitShadeCorners, 0x00400000, true}},
        {7, 32, kLit, kLit, kLit, kLit, {0, 0, false}},
        {3, 16, kDark, kDark, kDark, kLit, {kBlitCopy, 0, false}},
        {4, 16, kDark, kDark, kDark, kDark, {kBlitShade, 2048, true}},
        {5, 16, kLit, kDark, kDark, kDark, {kBlitShadeCorners, 0x40000000, true}},
        {6, 16, kDark, kDark, kDark, kLit, {kBlitShadeCorners, 0x00000040, true}},
        {0, 8, kLit, kLit, kLit, kLit, {0, 0, false}},
        {1, 8, kDark, kDark, kDark, kDark, {kBlitCopy, 0, true}},
        {2, 8, kLit, kDark, kDark, kDark, {kBlitCopy, 0, true}},
        {3, 8, kDark, kDark, kDark, kLit, {kBlitCopy, 0, false}},
        {4, 8, kDark, kDark, kDark, kDark, {kBlitCopy, 0, false}},
        {4, 8, kLit, kDark, kDark, kDark, {kBlitCopy, 0, true}},
        {5, 8, kDark, kDark, kDark, kLit, {kBlitCopy, 0, false}},
        {6, 8, kDark, kDark, kDark, kDark, {kBlitCopy, 0, true}},
        {7, 8, kLit, kLit, kLit, kLit, {0, 0, false}},
    };
    for (const Case& c : cases) {
        const WarpCellShading shading = ChooseCellShading(c.style, c.bits, c.p, c.q, c.r, c.s);
        EXPECT_EQ(shading.drawn, c.shading.drawn) << "style " << c.style << " at " << c.bits << " bits";
        // Mode and level mean nothing for a cell that is not drawn, so they are not compared
        // there.
        if (c.shading.drawn) {
            EXPECT_EQ(shading.mode, c.shading.mode) << "style " << c.style << " at " << c.bits << " bits";
            EXPECT_EQ(shading.level, c.shading.level) << "style " << c.style << " at " << c.bits << " bits";
        }
    }
}

TEST(WarpPictures, TheAlternateMapIsTakenAsAskedAndLookedUpInItsOwnFile)
{
    // Two different numbers, so that the result tells which file the lookup chose.
    constexpr platform::FileRef kRecordFile = 11;
    constexpr platform::FileRef kScratchFile = 22;
    const std::int32_t savedScratch = gScratchPictureFile;
    gScratchPictureFile = kScratchFile;
    TSolarBodyRecord record(2000, 1);
    record.SetPictureId(400);
    record.SetResourceFile(kRecordFile);
    // The forced second picture must not influence the lookup: the first case still expects the
    // surface map when the alternate is not asked for.
    record.ForceSecondPicture();   // the map without atmosphere was pasted
    struct Case {
        std::int16_t surface;
        std::int16_t alternate;
        bool useAlternate;
        bool found;
        std::int16_t id;
        platform::FileRef file;
    };
    // An id of -1 means that there is no such map; the other one then stands in, whatever was
    // asked for, and the lookup fails only when both are missing. Surface maps come from the
    // scratch file, alternates from the record's own.
    const Case cases[] = {
        {5400, 10400, false, true, 5400, kScratchFile},
        {5400, 10400, true, true, 10400, kRecordFile},
        {5400, -1, false, true, 5400, kScratchFile},
        {5400, -1, true, true, 5400, kScratchFile},
        {-1, 10400, false, true, 10400, kRecordFile},
        {-1, 10400, true, true, 10400, kRecordFile},
        {-1, -1, false, false, 0, 0},
        {-1, -1, true, false, 0, 0},
        // The record's own picture id stands in for a missing surface map.
        {400, -1, false, true, 400, kRecordFile},
    };
    for (const Case& c : cases) {
        const TBodyTexture texture(c.surface, c.alternate);
        std::int16_t id = 0;
        platform::FileRef file = 0;
        ASSERT_EQ(texture.FindWarpPicture(record, c.useAlternate, id, file), c.found)
            << c.surface << ", " << c.alternate << (c.useAlternate ? " alternate" : "");
        if (c.found) {
            EXPECT_EQ(id, c.id) << c.surface << ", " << c.alternate << (c.useAlternate ? " alternate" : "");
            EXPECT_EQ(file, c.file) << c.surface << ", " << c.alternate << (c.useAlternate ? " alternate" : "");
        }
    }
    gScratchPictureFile = savedScratch;
}

} // namespace
