/*
 * Checks that images drawn from resources are decoded once and then reused, and that the reuse
 * still follows the resource chain as files are opened, selected, changed and closed. Each image
 * is one solid colour, so a single pixel tells which resource was drawn. Decoding is observed
 * through a running counter, and the fixture keeps a list of its open files so that none outlives
 * a test.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstring>
#include <string>
#include <vector>

#include "framework/drawing/bitmap_cache.h"
#include "framework/drawing/draw_context.h"
#include "platform/bitmap.h"
#include "platform/memory.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/framework/draw_test_support.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/device_colours.h"

namespace {

using draw_test::kWhite;
using draw_test::Resource;

// A flat colour looks the same at any scale, so the 4 by 4 image can be stretched to 8 by 8 or 10
// by 10 and still be recognised by one inner pixel.
std::vector<std::uint8_t> SolidPng(QColor colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// The id is fixed at 500, so icons in different files compete for the same lookup.
platform::ResourceEntry Icon(QColor colour)
{
    return Resource(platform::kColourIconResourceType, 500, SolidPng(colour));
}

class BitmapCacheRenderTest : public draw_test::DrawingTest {
protected:
    // Runs before the members are destroyed, so the files are closed while the scratch folder
    // object still exists.
    ~BitmapCacheRenderTest() override
    {
        for (platform::FileRef ref : open_) {
            platform::CloseResourceFile(ref);
        }
    }

    // Writes a resource file of the entries and opens it for reading and
    // writing: the newest file of the chain and the current one.
    platform::FileRef Open(const std::string& name, const std::vector<platform::ResourceEntry>& entries)
    {
        platform::FileSpec spec;
        spec.path = folder_ / (name + ".qtr");
        spec.name = name + ".qtr";
        EXPECT_EQ(platform::kNoError, platform::WriteResourceFile(spec.path, entries));
        const platform::FileRef ref = platform::OpenResourceFile(spec, 3);
        EXPECT_GT(ref, 0);
        open_.push_back(ref);
        return ref;
    }

    void Close(platform::FileRef ref)
    {
        // Taken off the list first, or the destructor would close the same file again.
        std::erase(open_, ref);
        platform::CloseResourceFile(ref);
    }

    // The colour icon 500 drawn afresh on white, seen at its centre.
    platform::DeviceColour IconColour()
    {
        // Clearing first means that an icon which is not found reads as white instead of showing
        // the previous drawing.
        Image().Fill(kWhite);
        gDrawContext.DrawIcon(500, {0, 0, 8, 8});
        return Image().PixelAt(4, 4);
    }

    ScratchFolder folder_;
    std::vector<platform::FileRef> open_;
};

TEST_F(BitmapCacheRenderTest, RedrawingDecodesNothing)
{
    Open("Images", {Icon(QColor(255, 0, 0)), Resource(platform::kBitmapResourceType, 600, SolidPng(QColor(0, 0, 255)))});
    // The counter is not reset for a test, so the checks compare against this starting value.
    const std::uint64_t before = platform::ResourceBitmapDecodeCount();
    for (int pass = 0; pass < 3; ++pass) {
        Image().Fill(kWhite);
        gDrawContext.DrawIcon(500, {0, 0, 8, 8});
        gDrawContext.DrawBitmapResource(600, {20, 20, 30, 30});
        EXPECT_EQ(kDeviceRed, Image().PixelAt(4, 4)) << "pass " << pass;
        EXPECT_EQ(kDeviceBlue, Image().PixelAt(21, 21)) << "pass " << pass;
        // The first pass decodes the icon and the bitmap. The sum stays at two on the later
        // passes, which shows that they decode nothing.
        EXPECT_EQ(before + 2, platform::ResourceBitmapDecodeCount()) << "pass " << pass;
    }
    EXPECT_EQ(2, CachedBitmapCount());
    FreeBitmapCache();
    EXPECT_EQ(0, CachedBitmapCount());
    EXPECT_EQ(kDeviceRed, IconColour());
    // Emptying the cache costs one more decode, not two, because only the icon has been drawn
    // since.
    EXPECT_EQ(before + 3, platform::ResourceBitmapDecodeCount());
}

TEST_F(BitmapCacheRenderTest, EveryChangeOfTheResourceChainShowsTheImageItNowAnswers)
{
    const platform::FileRef base = Open("Base", {Icon(QColor(255, 0, 0))});
    // Drawing here puts the red icon in the cache, so the next step would fail if a stale image
    // were served. The later checks prepare the following step in the same way.
    EXPECT_EQ(kDeviceRed, IconColour());

    const platform::FileRef over = Open("Over", {Icon(QColor(0, 0, 255))});
    EXPECT_EQ(kDeviceBlue, IconColour()) << "a newer file opened";
    platform::UseResourceFile(base);
    EXPECT_EQ(kDeviceRed, IconColour()) << "an older file made current";
    platform::UseResourceFile(over);
    EXPECT_EQ(kDeviceBlue, IconColour()) << "the newer file made current again";
    Close(over);
    EXPECT_EQ(kDeviceRed, IconColour()) << "the newer file closed";

    platform::Handle removed = platform::LookUpResource(platform::kColourIconResourceType, 500);
    platform::RemoveResource(removed);
    ASSERT_EQ(platform::kNoError, platform::LastResourceError());
    // Once removed, the handle no longer belongs to the resource file, so the test frees it.
    platform::FreeHandle(removed);
    EXPECT_EQ(kWhite, IconColour()) << "the icon removed";

    const std::vector<std::uint8_t> green = SolidPng(QColor(0, 255, 0));
    // Sized to the PNG exactly, since the handle's contents become the resource's data. After
    // AddResource the test does not free this handle, unlike the removed one.
    platform::Handle added = platform::AllocateHandle(static_cast<std::int32_t>(green.size()));
    std::memcpy(*added, green.data(), green.size());
    platform::AddResource(added, platform::kColourIconResourceType, 500, std::nullopt);
    ASSERT_EQ(platform::kNoError, platform::LastResourceError());
    EXPECT_EQ(kDeviceGreen, IconColour()) << "another icon added under the id";
    platform::UpdateResourceFile(base);
    ASSERT_EQ(platform::kNoError, platform::LastResourceError());
    EXPECT_EQ(kDeviceGreen, IconColour()) << "the file written";
}

} // namespace
