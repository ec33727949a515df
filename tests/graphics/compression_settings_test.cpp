/*
 * Checks how compression settings are remembered between objects, validated when read back and
 * used to compress frames. The saved state is a global handle holding an encoded block: a new
 * object starts from that block, or from the defaults when there is none or it is damaged. While
 * an object lives, a second global points to it. The dialog, the movie writer and a compression
 * failure are steered through testing hooks, and the fixture puts the dialog and writer hooks back
 * after each test.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "graphics/compression_settings.h"
#include "graphics/ports/saved_compression_settings.h"
#include "platform/code_exception.h"
#include "platform/memory.h"
#include "platform/movie_writer.h"
#include "platform/widget_application.h"

namespace {

using platform::MovieSettings;

// Each test starts with no saved settings and no dialog answer.
class CompressionSettingsTest : public ::testing::Test {
protected:
    // The dialog's bracket disables the program's windows, as in the program.
    void SetUp() override { platform::EnsureWidgetApplication(); }

    // The saved handle and the hooks are global, so whatever a test leaves in them would leak into
    // the next one. The pointer is cleared after the free because the next test relies on finding
    // no saved block.
    void TearDown() override
    {
        platform::SetMovieSettingsDialogAnswerForTesting(nullptr);
        platform::SetMovieMuxerHiddenForTesting(false);
        platform::FreeHandle(gSavedCompressionSettings);
        gSavedCompressionSettings = nullptr;
    }

    static void SaveBlock(const std::vector<std::uint8_t>& bytes)
    {
        platform::FreeHandle(gSavedCompressionSettings);
        gSavedCompressionSettings = platform::AllocateHandle(static_cast<std::int32_t>(bytes.size()));
        // The handle is a pointer to the data pointer, so one dereference gives the bytes to fill.
        std::memcpy(*gSavedCompressionSettings, bytes.data(), bytes.size());
    }

    static std::vector<std::uint8_t> SavedBlock()
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(*gSavedCompressionSettings);
        return {bytes, bytes + platform::HandleSize(gSavedCompressionSettings)};
    }
};

TEST_F(CompressionSettingsTest, FirstUseDefaultsAreKeptForTheNextObject)
{
    {
        TCompressionSettings first;
        EXPECT_EQ(gCurrentCompressionSettings, &first);
        EXPECT_EQ(first.Settings(), MovieSettings {});
        EXPECT_EQ(first.Settings().compressor, platform::kCompressorAnimation);
        EXPECT_EQ(first.Settings().quality, 1023);
        EXPECT_DOUBLE_EQ(first.GetFrameRate(), 15.0);
    }
    EXPECT_EQ(gCurrentCompressionSettings, nullptr);
    ASSERT_NE(gSavedCompressionSettings, nullptr);
    // Big-endian fields: four magic characters, version 1, the compressor code, quality 0x03FF =
    // 1023, the frame rate as 16.16 fixed point (15, then a zero fraction) and the key frame
    // interval 15. Eighteen bytes in all.
    const std::vector<std::uint8_t> expected = {'O', 'V', 'm', 'v', 0, 1, 'r', 'l', 'e', ' ', 0x03, 0xFF,
                                                0, 15, 0, 0, 0, 15};
    EXPECT_EQ(SavedBlock(), expected);

    // A choice made in the dialog is what the next object starts from.
    platform::SetMovieSettingsDialogAnswerForTesting([](MovieSettings& settings) {
        settings.compressor = platform::kCompressorH264;
        settings.quality = 512;
        settings.frameRate = 24 * platform::kFixedOne;
        return true;
    });
    {
        TCompressionSettings second;
        EXPECT_TRUE(second.ShowDialog());
    }
    TCompressionSettings third;
    EXPECT_EQ(third.Settings().compressor, platform::kCompressorH264);
    EXPECT_EQ(third.Settings().quality, 512);
    EXPECT_DOUBLE_EQ(third.GetFrameRate(), 24.0);
}

TEST_F(CompressionSettingsTest, CancelledDialogChangesNothing)
{
    // The answer changes the compressor before it returns false, so the test shows that edits made
    // in a cancelled dialog are dropped and not merely absent.
    platform::SetMovieSettingsDialogAnswerForTesting([](MovieSettings& settings) {
        settings.compressor = platform::kCompressorPng;
        return false;
    });
    TCompressionSettings settings;
    EXPECT_FALSE(settings.ShowDialog());
    EXPECT_EQ(settings.Settings(), MovieSettings {});
}

TEST_F(CompressionSettingsTest, DamagedSavedBlocksGiveTheDefaults)
{
    const platform::MovieSettingsBlock good = platform::EncodeMovieSettings(
        {platform::kCompressorPhotoJpeg, 700, 30 * platform::kFixedOne, 10});
    // Returns a copy of the valid block with one byte replaced, so that a refusal can be traced to
    // that byte.
    const auto with = [&good](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes(good.begin(), good.end());
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Offsets follow the block layout: version in byte 5, compressor from 6, quality from 10,
    // frame rate from 12, interval in 16 and 17. Quality 700 is 0x02BC, so a high byte of 0x07
    // makes it 1980, above the 1023 of the defaults.
    const Case cases[] = {
        {"short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"long", [&good] { std::vector<std::uint8_t> b(good.begin(), good.end()); b.push_back(0); return b; }()},
        {"magic", with(0, 'X')},
        {"version", with(5, 2)},
        {"compressor", with(6, 'x')},
        {"quality 2000", with(10, 0x07)},   // 0x07BC
        {"frame rate 0", [&good] { std::vector<std::uint8_t> b(good.begin(), good.end()); b[12] = b[13] = 0; return b; }()},
        {"frame rate 61", with(13, 61)},
        {"interval 0", with(17, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveBlock(c.bytes);
        TCompressionSettings settings;
        EXPECT_EQ(settings.Settings(), MovieSettings {});
    }
    // The unchanged block must be accepted, or the cases above would prove nothing. Reading it
    // must also leave the handle unlocked.
    SaveBlock({good.begin(), good.end()});
    TCompressionSettings settings;
    EXPECT_EQ(settings.Settings().compressor, platform::kCompressorPhotoJpeg);
    EXPECT_EQ(settings.Settings().keyFrameInterval, 10);
    EXPECT_FALSE(platform::IsHandleLocked(gSavedCompressionSettings));
}

TEST_F(CompressionSettingsTest, FramesOutsideThePixelMapAreRefusedWithoutStarting)
{
    std::vector<std::uint32_t> pixels(16 * 8, 0x00102030);
    TPixelMapView pixelMap {reinterpret_cast<const std::uint8_t*>(pixels.data()), 16 * 4, {0, 0, 8, 16}};
    TCompressionSettings settings;
    platform::MovieSample sample;
    // One row and column too far, then one row above the top, then a view without pixels. Refusals
    // return false and must not start a sequence.
    EXPECT_FALSE(settings.CompressFrame(pixelMap, {0, 0, 9, 17}, sample));
    EXPECT_FALSE(settings.CompressFrame(pixelMap, {-1, 0, 8, 16}, sample));
    EXPECT_FALSE(settings.CompressFrame({}, {0, 0, 8, 16}, sample));
    EXPECT_FALSE(settings.SequenceStarted());

    EXPECT_TRUE(settings.CompressFrame(pixelMap, {0, 0, 8, 16}, sample));
    EXPECT_TRUE(settings.SequenceStarted());
    EXPECT_FALSE(sample.data.empty());
    settings.Close();
    EXPECT_FALSE(settings.SequenceStarted());

    // A compression that fails is reported by an exception, unlike a refused frame, which only
    // returns false.
    TCompressionSettings::FailNextCompressionForTesting();
    try {
        settings.CompressFrame(pixelMap, {0, 0, 8, 16}, sample);
        ADD_FAILURE() << "a failed compression must throw";
    } catch (const platform::CodeException& e) {
        EXPECT_EQ(static_cast<platform::FourCC>(e.Code()), platform::kCodeTransferFailed);
    }
}

TEST_F(CompressionSettingsTest, NoMovieWriterMeansNoSettings)
{
    platform::SetMovieMuxerHiddenForTesting(true);
    try {
        TCompressionSettings settings;
        ADD_FAILURE() << "settings without a movie writer";
    } catch (const platform::CodeException& e) {
        EXPECT_EQ(static_cast<platform::FourCC>(e.Code()), platform::kCodeOutOfResources);
    }
    // A constructor that throws gets no destructor call, so the constructor itself must not leave
    // the global pointing at the dead object.
    EXPECT_EQ(gCurrentCompressionSettings, nullptr);
}

} // namespace
