#include "skydata/stars/gsc_star_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "platform/installed.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/ports/info_windows.h"
#include "skydata/sky_data_classes.h"
#include "skydata/stars/star_options.h"
#include "tests/skydata/stars/gsc_test_records.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

std::vector<unsigned char> GSCSelectionRecord(const TSkyObjectSelection& selection)
{
    LHandleStream stream;
    selection.Write(stream);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

class GSCStarSelectionTest : public ::testing::Test {
protected:
    GSCStarSelectionTest() { RegisterSkyDataClasses(); }

    ProgramResources resources_;
    FakeSkyState state_;
    const GSCStarRecord star_ = MakeGSCRecord(GSCDirectionInRegion(4567), 512, 0, 123);
};

TEST_F(GSCStarSelectionTest, RecordRoundTripsWithItsSixteenBytes)
{
    const TGSCStarSelection original(star_);
    EXPECT_EQ(original.kind, 2003);
    EXPECT_EQ(original.layerId, kStarLayerId);
    EXPECT_EQ(original.drawOrder, 9500);

    const std::vector<unsigned char> bytes = GSCSelectionRecord(original);
    ASSERT_GE(bytes.size(), 4 + GSCStarRecord::kSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "HSel");
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 16, bytes.end()),
              std::vector<unsigned char>(star_.bytes.begin(), star_.bytes.end()));

    std::vector<unsigned char> copy = bytes;
    LMemoryStream stream(copy.data(), static_cast<std::int32_t>(copy.size()));
    const std::unique_ptr<TSkyObjectSelection> read = ReadSkyObjectSelection(stream);
    auto* star = dynamic_cast<TGSCStarSelection*>(read.get());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->record.bytes, star_.bytes);
    EXPECT_EQ(star->kind, 2003);
    EXPECT_EQ(star->layerId, kStarLayerId);
    EXPECT_TRUE(star->IsSame(original));

    // A record cut inside the star's bytes is refused.
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 1);
    LMemoryStream cutStream(cut.data(), static_cast<std::int32_t>(cut.size()));
    EXPECT_ANY_THROW(ReadSkyObjectSelection(cutStream));
}

TEST_F(GSCStarSelectionTest, SameOnlyWithEveryRecordByte)
{
    const TGSCStarSelection original(star_);
    EXPECT_TRUE(original.Clone()->IsSame(original));

    // Even the unused bits of the packed word tell two records apart.
    GSCStarRecord unusedBits = star_;
    unusedBits.bytes[12] |= 0x80;
    GSCStarRecord otherNumber = star_;
    otherNumber.bytes[15] ^= 0x01;
    EXPECT_FALSE(TGSCStarSelection(unusedBits).IsSame(original));
    EXPECT_FALSE(TGSCStarSelection(otherNumber).IsSame(original));
    // Another kind of selection at the same place is not the same.
    EXPECT_FALSE(TSkyPointSelection(star_.Direction()).IsSame(original));
}

TEST_F(GSCStarSelectionTest, NameMagnitudeKindAndIdentityComeFromTheRecord)
{
    TGSCStarSelection selection(star_);
    LPascalString255 text;
    selection.GetName(text, state_);
    EXPECT_EQ(text.Text(), "H4567.123");
    selection.GetDisplayName(text, state_);
    EXPECT_EQ(text.Text(), "H4567.123");
    EXPECT_DOUBLE_EQ(selection.GetMagnitude(state_), 12.0);
    FixedVector3 direction;
    selection.GetDirection(state_, direction, 0.0);
    EXPECT_EQ(direction, star_.Direction());
    const auto x = static_cast<std::uint32_t>(direction.x);
    const auto y = static_cast<std::uint32_t>(direction.y);
    EXPECT_EQ(selection.GetIdentityCode(), (x >> 16) | (y >> 16) << 16);

    const struct {
        int objectClass;
        const char* kind;
    } kinds[] = {{0, "Star"}, {1, "Galaxy"}, {2, "Blended object"}, {3, "Non-star"},
                 {4, "Unclassified"}, {5, "Artefact"}, {6, "Star"}, {15, "Star"}};
    for (const auto& k : kinds) {
        TGSCStarSelection ofClass(MakeGSCRecord(star_.Direction(), 300, k.objectClass, 1));
        ofClass.GetKindName(text);
        EXPECT_EQ(text.Text(), k.kind) << "class " << k.objectClass;
    }
}

// Records the windows it is asked to open.
class GSCInfoWindowRecorder : public TInfoWindowOpener {
public:
    void OpenInfoWindow(std::int16_t layoutId, const TSkyObjectSelection& selection,
                        TSkyViewLayersInterface*) override
    {
        layouts.push_back(layoutId);
        selections.push_back(selection.Clone());
    }
    std::vector<std::int16_t> layouts;
    std::vector<std::unique_ptr<TSkyObjectSelection>> selections;
};

TEST_F(GSCStarSelectionTest, OpensTheFaintStarInformationWindow)
{
    GSCInfoWindowRecorder windows;
    const platform::ScopedInstall<TInfoWindowOpener> installed(&windows);
    TGSCStarSelection selection(star_);
    EXPECT_TRUE(selection.HasInfoWindow());
    selection.OpenInfoWindow(nullptr);
    ASSERT_EQ(windows.layouts, std::vector<std::int16_t>{2209});
    EXPECT_TRUE(windows.selections[0]->IsSame(selection));
}

}  // namespace
