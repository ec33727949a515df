#include "skydata/constellations/constellation_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/io/file_stream.h"
#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"
#include "tests/support/code_of.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/constellation_art_fixture.h"

namespace {

// Where a record's fields lie in the file.
constexpr std::size_t kPictureRecordStart = 1;
constexpr std::size_t kPictureIdField = 64;
constexpr std::size_t kPictureScaleField = 66;

std::size_t PictureRecordOffset(std::int32_t number)
{
    return kPictureRecordStart + static_cast<std::size_t>(number) * kConstellationPictureRecordSize;
}

std::int32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return static_cast<std::int32_t>(value);
}

void PutBigEndian32(std::string& bytes, std::size_t at, std::int32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (24 - 8 * i)) & 0xFF);
    }
}

// Multiplies the direction at the offset by the factor.
void StretchDirection(std::string& bytes, std::size_t at, double factor)
{
    for (std::size_t i = 0; i < 3; ++i) {
        const double component = BigEndian32(bytes, at + 4 * i);
        PutBigEndian32(bytes, at + 4 * i, static_cast<std::int32_t>(std::lround(component * factor)));
    }
}

// A layer type of id 6000 that owns a picture set, as the constellation
// layer type does.
class PictureOwningLayerType : public TestLayerType, public TConstellationPictureOwner {
public:
    PictureOwningLayerType() : TestLayerType(kConstellationLayerId, kConstellationLayerId) {}
    TConstellationPictureSet& GetConstellationPictures() override { return pictures; }
    TConstellationPictureSet pictures;
};

// The fixture's picture file in a scratch folder, with its companion.
class ConstellationPictureFile : public ::testing::Test {
protected:
    ConstellationPictureFile()
    {
        datawriter::WriteConstellationArtFixture(path_);
        bytes_ = ReadWholeFile(path_);
    }

    // A stream on the bytes written over the file, standing after the kind
    // byte, as the loader hands it on.
    std::unique_ptr<LFileStream> Open(const std::string& bytes) const
    {
        WriteWholeFile(path_, bytes);
        platform::FileSpec spec;
        platform::ThrowIfError(platform::MakeFileSpec(path_, spec));
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
        stream->ReadUInt8();
        return stream;
    }

    ScratchFolder scratch_;
    std::filesystem::path path_ = scratch_ / "Constellation Art.ssd";
    std::string bytes_;
};

// When ORVANTA_ART_SEEDS names a folder, the fixture is also stored there as
// a seed of the picture file's fuzz harness (fuzz/make_seeds.sh).
TEST_F(ConstellationPictureFile, ReadsTheRecordsOfEveryConstellationAndKeepsTheFile)
{
    if (const char* seedFolder = std::getenv("ORVANTA_ART_SEEDS")) {
        WriteWholeFile(std::filesystem::path(seedFolder) / "fixture-two-pictures", bytes_);
    }
    ASSERT_EQ(static_cast<std::size_t>(kConstellationPictureFileSize), bytes_.size());
    TConstellationPictureSet set;
    EXPECT_FALSE(set.HasPictures());
    EXPECT_EQ(nullptr, set.Picture(0));
    std::unique_ptr<LFileStream> stream = Open(bytes_);
    set.ReadPictureData(stream);
    EXPECT_EQ(nullptr, stream) << "the set keeps the file for its companion";
    ASSERT_TRUE(set.HasPictures());

    const TConstellationPicture& orion = *set.Picture(datawriter::kArtFixtureOrion);
    EXPECT_EQ(8059, orion.pictureId);
    EXPECT_EQ(1, orion.scale);
    EXPECT_EQ(1000, orion.firstKeptValue);
    EXPECT_EQ(1000, orion.secondKeptValue);
    EXPECT_EQ(-1, orion.loadedWidth);
    const std::size_t at = PictureRecordOffset(datawriter::kArtFixtureOrion);
    EXPECT_EQ(BigEndian32(bytes_, at), orion.anchor.x);
    EXPECT_EQ(BigEndian32(bytes_, at + 12 + 3 * 12 + 8), orion.corners[3].z) << "corner C4, last component";
    EXPECT_EQ(8078, set.Picture(datawriter::kArtFixtureTaurus)->pictureId);
    EXPECT_EQ(0, set.Picture(0)->pictureId);
    EXPECT_EQ(0, set.Picture(88)->pictureId);
    EXPECT_EQ(nullptr, set.Picture(89));
    EXPECT_EQ(nullptr, set.Picture(-1));
}

TEST_F(ConstellationPictureFile, RefusesDamagedFilesAndLeavesTheSetWithoutPictures)
{
    const struct {
        const char* what;
        void (*damage)(std::string& bytes);
        std::int32_t code;
    } cases[] = {
        {"one byte short", [](std::string& b) { b.pop_back(); }, platform::kCodeAssertion},
        {"only the kind byte", [](std::string& b) { b.resize(1); }, platform::kCodeAssertion},
        {"an anchor 1.5 % short", [](std::string& b) { StretchDirection(b, PictureRecordOffset(10), 0.985); },
         platform::kCodeAssertion},
        {"a corner 1.5 % long",
         [](std::string& b) { StretchDirection(b, PictureRecordOffset(59) + 48, 1.015); }, platform::kCodeAssertion},
        {"a zero direction", [](std::string& b) { StretchDirection(b, PictureRecordOffset(88) + 24, 0.0); },
         platform::kCodeAssertion},
        {"scale 0", [](std::string& b) { PutBigEndian32(b, PictureRecordOffset(0) + kPictureScaleField, 0); },
         platform::kCodeAssertion},
        {"scale 101", [](std::string& b) { PutBigEndian32(b, PictureRecordOffset(88) + kPictureScaleField, 101); },
         platform::kCodeAssertion},
        {"a negative scale",
         [](std::string& b) { PutBigEndian32(b, PictureRecordOffset(40) + kPictureScaleField, -1); },
         platform::kCodeAssertion},
        {"scale 100", [](std::string& b) { PutBigEndian32(b, PictureRecordOffset(88) + kPictureScaleField, 100); },
         0},
        {"directions 0.5 % off", [](std::string& b) { StretchDirection(b, PictureRecordOffset(3), 1.005); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = bytes_;
        c.damage(bytes);
        std::unique_ptr<LFileStream> stream = Open(bytes);
        TConstellationPictureSet set;
        EXPECT_EQ(c.code, CodeOf([&] { set.ReadPictureData(stream); }));
        EXPECT_EQ(c.code == 0, set.HasPictures());
        EXPECT_EQ(c.code != 0, stream != nullptr) << "a refused file is left to the loader, which closes it";
    }
}

TEST_F(ConstellationPictureFile, ASecondFileIsLeftUnreadForTheLoaderToClose)
{
    TConstellationPictureSet set;
    std::unique_ptr<LFileStream> first = Open(bytes_);
    set.ReadPictureData(first);
    std::string other = bytes_;
    other[PictureRecordOffset(datawriter::kArtFixtureOrion) + kPictureIdField + 1] = 1;
    std::unique_ptr<LFileStream> second = Open(other);
    set.ReadPictureData(second);
    EXPECT_NE(nullptr, second);
    EXPECT_EQ(8059, set.Picture(datawriter::kArtFixtureOrion)->pictureId);
}

TEST_F(ConstellationPictureFile, TheLoaderHandsKindNineToTheConstellationLayerTypeOnly)
{
    RegisterSkyDataClasses();
    const DataFileKindReader reader = DataFileKindFor(EDataFileKind::kConstellationPictures).reader;
    ASSERT_NE(nullptr, reader);

    TSkyLayerTypeList list;
    std::unique_ptr<LFileStream> stream = Open(bytes_);
    reader(list, stream, ECatalogueAccess::kLoaded);
    EXPECT_NE(nullptr, stream) << "without layer type 6000 the file is closed";

    list.AppendLayerType(std::make_unique<TestLayerType>(kConstellationLayerId, kConstellationLayerId));
    reader(list, stream, ECatalogueAccess::kLoaded);
    EXPECT_NE(nullptr, stream) << "a type 6000 without pictures takes nothing";

    TSkyLayerTypeList owning;
    auto type = std::make_unique<PictureOwningLayerType>();
    TConstellationPictureSet& pictures = type->pictures;
    owning.AppendLayerType(std::move(type));
    reader(owning, stream, ECatalogueAccess::kLoaded);
    EXPECT_EQ(nullptr, stream);
    ASSERT_TRUE(pictures.HasPictures());
    EXPECT_EQ(8078, pictures.Picture(datawriter::kArtFixtureTaurus)->pictureId);
}

} // namespace
