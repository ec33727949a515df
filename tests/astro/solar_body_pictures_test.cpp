/*
 * Checks which pictures a solar body record makes its texture from, and where its symbol square
 * lies on screen. Small resource files written to a scratch folder hold the pictures, and a fake
 * texture maker, installed globally while it lives, notes the pairs of ids it is asked for. A
 * picture's variants are found by id: base, base + 5000 and base + 10000. Each texture test sets
 * the picture id and the resource file before it loads or enables pictures, and the scratch file
 * global has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "astro/solar_body_record.h"
#include "astro/ports/body_texture.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/support/code_of.h"
#include "tests/support/scratch_folder.h"
#include "tests/astro/astro_test_values.h"

namespace {

// A picture of the given frame size; its image data is left out.
platform::ResourceEntry Picture(std::int16_t id, std::int16_t width, std::int16_t height)
{
    platform::ResourceEntry entry;
    entry.type = kPict;
    entry.id = id;
    // A picture starts with a size word and then its frame as top, left, bottom, right,
    // big-endian. With top and left at 0, bottom is the height and right the width: 1500 is stored
    // as 5, 0xDC.
    entry.data = {0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                  static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width)};
    return entry;
}

// An open resource file of the given pictures, closed when the object goes.
class PictureFile {
public:
    PictureFile(const ScratchFolder& folder, const char* name, const std::vector<platform::ResourceEntry>& pictures)
    {
        platform::FileSpec spec;
        spec.path = folder.Path() / name;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // is reported here and the test goes on.
        EXPECT_EQ(platform::WriteResourceFile(spec.path, pictures), platform::kNoError);
        ref_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(ref_, 0);
    }
    // A copy would close the same file a second time.
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;
    ~PictureFile() { platform::CloseResourceFile(ref_); }
    std::int32_t Ref() const { return ref_; }

private:
    platform::FileRef ref_ = 0;
};

class RecordingTexture : public TBodyTextureInterface {
};

// Records the picture pairs textures are made from.
class FakeTextureMaker : public TBodyTextureMaker {
public:
    FakeTextureMaker() { platform::Installed<TBodyTextureMaker>::Install(this); }
    FakeTextureMaker(const FakeTextureMaker&) = delete;
    FakeTextureMaker& operator=(const FakeTextureMaker&) = delete;
    // Uninstalled here, or the next record to load pictures would call a destroyed maker.
    ~FakeTextureMaker() override { platform::Installed<TBodyTextureMaker>::Install(nullptr); }

    std::unique_ptr<TBodyTextureInterface> MakeTexture(std::int16_t first, std::int16_t second) override
    {
        made.emplace_back(first, second);
        return std::make_unique<RecordingTexture>();
    }
    std::vector<std::pair<std::int16_t, std::int16_t>> made;
};

using Made = std::vector<std::pair<std::int16_t, std::int16_t>>;

TEST(SolarBodyPictures, TextureFromThePicturesPresentInTheRecordsOwnFile)
{
    ScratchFolder folder;
    const PictureFile withSecond(folder, "second.qtr", {Picture(500, 64, 64), Picture(5500, 64, 64)});
    const PictureFile withFirstAndThird(folder, "third.qtr", {Picture(500, 64, 64), Picture(10500, 64, 64)});
    const PictureFile empty(folder, "empty.qtr", {Picture(501, 64, 64)});
    const platform::FileRef current = platform::CurrentResourceFile();
    FakeTextureMaker maker;

    TSolarBodyRecord record(2000, 1);
    record.SetPictureId(500);
    struct Case {
        std::int32_t file;
        Made made;
    };
    const Case cases[] = {
        {withSecond.Ref(), {{5500, -1}}},
        {withFirstAndThird.Ref(), {{500, 10500}}},
        {empty.Ref(), {}},  // 500 is only in older files of the chain
        {-1, {}},           // a record without a picture file
    };
    for (const Case& c : cases) {
        maker.made.clear();
        record.SetResourceFile(c.file);
        record.ReloadPictures();
        EXPECT_EQ(maker.made, c.made) << c.file;
        EXPECT_EQ(record.GetTexture() != nullptr, !c.made.empty());
        // Looking in the record's own file changes global resource state, which must be as before
        // even when nothing was found.
        EXPECT_EQ(platform::CurrentResourceFile(), current);
        EXPECT_TRUE(platform::ResourceLoading());
    }
}

TEST(SolarBodyPictures, ScratchPicturesAreCheckedAndForced)
{
    ScratchFolder folder;
    const PictureFile own(folder, "own.qtr", {Picture(600, 64, 64)});
    const PictureFile scratch(folder, "scratch.qtr",
                              {Picture(5600, 25, 1500), Picture(10600, 24, 64), Picture(700, 64, 1501),
                               Picture(701, 1500, 1500)});
    FakeTextureMaker maker;
    TSolarBodyRecord record(2000, 1);
    record.SetPictureId(600);
    record.SetResourceFile(own.Ref());
    EXPECT_FALSE(TSolarBodyRecord::CheckPictureFrame(5600));  // no scratch file yet

    gScratchPictureFile = scratch.Ref();
    EXPECT_TRUE(TSolarBodyRecord::CheckPictureFrame(5600));
    EXPECT_TRUE(TSolarBodyRecord::CheckPictureFrame(701));
    EXPECT_FALSE(TSolarBodyRecord::CheckPictureFrame(10600));  // 24 wide
    EXPECT_FALSE(TSolarBodyRecord::CheckPictureFrame(700));    // 1501 high
    EXPECT_FALSE(TSolarBodyRecord::CheckPictureFrame(600));    // not in the scratch file

    // Picture 10600 fails the frame check, so nothing changes. The three id getters are compared
    // with file references here, not picture ids.
    record.EnableThirdPicture();
    EXPECT_FALSE(record.ArePicturesChanged());
    EXPECT_EQ(record.GetThirdPictureId(), own.Ref());
    record.EnableSecondPicture();
    EXPECT_TRUE(record.ArePicturesChanged());
    EXPECT_EQ(record.GetSecondPictureId(), scratch.Ref());
    EXPECT_EQ(record.GetPrimaryPictureId(), own.Ref());
    EXPECT_EQ(maker.made, (Made{{5600, -1}}));
    // Forcing takes 10600 although its frame was refused above.
    record.ForceThirdPicture();
    EXPECT_EQ(maker.made.back(), (std::pair<std::int16_t, std::int16_t>{5600, 10600}));
    // The global outlives the test, while the file it names is closed at the end of this scope.
    gScratchPictureFile = -1;
}

TEST(SolarBodyPictures, NoTextureMakerIsTheMissingObjectError)
{
    ScratchFolder folder;
    const PictureFile own(folder, "own.qtr", {Picture(600, 64, 64)});
    TSolarBodyRecord record(2000, 1);
    record.SetPictureId(600);
    record.SetResourceFile(own.Ref());
    EXPECT_EQ(CodeOf([&] { record.ReloadPictures(); }), static_cast<std::int32_t>(platform::kCodeNilObject));
}

} // namespace

namespace {

TEST(SolarBodySymbol, SquareLeftOfThePointCentredVertically)
{
    struct Case {
        double scale;
        platform::ToolboxRect rect;
    };
    // Rectangles are top, left, bottom, right. For 0.99, 31.68 gives side 31 and 3.96 gives gap 3,
    // so right is 197 and left 166; half of 31 truncates to 15, so top is 85 and bottom 116.
    const Case cases[] = {
        {1.0, {84, 164, 116, 196}},   // side 32, 4 pixels left of (100, 200)
        {0.5, {92, 182, 108, 198}},   // side 16, gap 2
        {0.99, {85, 166, 116, 197}},  // side 31, gap 3: both truncated
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSolarBodyRecord::SymbolRect({100, 200}, c.scale), c.rect) << c.scale;
    }
}

} // namespace
