#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/menu_model.h"
#include "platform/toolbox_menus.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer_type.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/sky_data_classes.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "tests/skydata/constellations/constellation_resource_file.h"
#include "tests/support/code_of.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/menu_items.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_fakes.h"
#include "tools/datawriter/constellation_art_fixture.h"

namespace {

constexpr std::int32_t kSelectionOrion = 59;

std::unique_ptr<TSkyObjectSelection> WrittenAndReadBack(const TConstellationSelection& selection,
                                                        std::uint8_t storedNumber)
{
    LHandleStream stream;
    selection.Write(stream);
    platform::Handle bytes = stream.GetDataHandle();
    (*bytes)[platform::HandleSize(bytes) - 1] = static_cast<char>(storedNumber);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    return ReadSkyObjectSelection(stream);
}

// The constellation layer type over the fixture resources, in the
// application's layer-type list.
class ConstellationSelections : public ::testing::Test {
protected:
    ConstellationSelections()
    {
        RegisterSkyDataClasses();
        auto type = std::make_unique<TConstellationLayerType>();
        data_ = &type->GetData();
        list_.AppendLayerType(std::move(type));
        platform::Installed<TSkyLayerTypeList>::Install(&list_);
    }
    ~ConstellationSelections() override { platform::Installed<TSkyLayerTypeList>::Install(nullptr); }

    ProgramResources resources_;
    ConstellationResourceFile file_{FixtureConstellationResources()};
    TSkyLayerTypeList list_;
    TConstellationData* data_ = nullptr;
    FakeSkyState state_;
};

} // namespace

TEST_F(ConstellationSelections, RoundTripKeepsTheNumberAndAnswersFromTheData)
{
    const TConstellationSelection orion(kSelectionOrion);
    const std::unique_ptr<TSkyObjectSelection> read = WrittenAndReadBack(orion, kSelectionOrion);
    ASSERT_NE(nullptr, read);
    auto& selection = dynamic_cast<TConstellationSelection&>(*read);
    EXPECT_TRUE(selection.IsSame(orion));
    EXPECT_FALSE(selection.IsSame(TConstellationSelection(kSelectionOrion + 1)));
    EXPECT_EQ(data_, selection.data);
    EXPECT_EQ(TConstellationSelection::kObjectKind, selection.GetKind());
    EXPECT_EQ(6000, selection.layerId);
    EXPECT_EQ(6000, orion.drawOrder);
    LPascalString255 text;
    selection.GetName(text, state_);
    EXPECT_EQ("Area 59", std::string(text.Text()));
    selection.GetKindName(text);
    EXPECT_EQ("Constellation", std::string(text.Text()));
    FixedVector3 direction{};
    selection.GetDirection(state_, direction, 0.0);
    EXPECT_EQ(data_->GetLabelDirection(kSelectionOrion), direction);
    EXPECT_TRUE(selection.HasInfoWindow());
}

TEST_F(ConstellationSelections, IdentityCodesRunFromAndromedaToVulpecula)
{
    EXPECT_EQ(0x43530000U, TConstellationSelection(0).GetIdentityCode());
    EXPECT_EQ(0x43530058U, TConstellationSelection(88).GetIdentityCode());
}

TEST_F(ConstellationSelections, ANumberAbove88IsRefused)
{
    const auto assertion = static_cast<std::int32_t>(platform::kCodeAssertion);
    EXPECT_EQ(assertion, CodeOf([] { TConstellationSelection(89); }));
    EXPECT_EQ(assertion, CodeOf([] { WrittenAndReadBack(TConstellationSelection(88), 89); }));
    EXPECT_EQ(assertion, CodeOf([] { WrittenAndReadBack(TConstellationSelection(88), 255); }));
    EXPECT_EQ(0, CodeOf([] { WrittenAndReadBack(TConstellationSelection(0), 88); }));
}

TEST_F(ConstellationSelections, ARecordWithoutItsNumberIsRefusedByEveryStream)
{
    // Tag, kind and layer id, and no number byte after them.
    std::vector<unsigned char> record {'C', 'S', 'e', 'l', 0x1E, 0x53, 0x74, 0x00, 0x00, 0x00};
    LMemoryStream memory(record.data(), static_cast<std::int32_t>(record.size()));
    EXPECT_EQ(platform::kErrReadFailed, CodeOf([&] { ReadSkyObjectSelection(memory); }));

    LHandleStream handle;
    TConstellationSelection(30).Write(handle);
    handle.SetLength(handle.GetLength() - 1);
    handle.SetMarker(0, platform::PositionMode::FromStart);
    EXPECT_EQ(platform::kErrReadFailed, CodeOf([&] { ReadSkyObjectSelection(handle); }));
}

TEST_F(ConstellationSelections, WithoutTheLayerTypeASelectionHasNothingToShow)
{
    platform::Installed<TSkyLayerTypeList>::Install(nullptr);
    const std::unique_ptr<TSkyObjectSelection> read = WrittenAndReadBack(TConstellationSelection(30), 30);
    auto& selection = dynamic_cast<TConstellationSelection&>(*read);
    EXPECT_EQ(nullptr, selection.data);
    EXPECT_EQ(0x4353001EU, selection.GetIdentityCode());
    LPascalString255 text("x");
    selection.GetName(text, state_);
    EXPECT_EQ("", std::string(text.Text()));
    FixedVector3 direction{1, 2, 3};
    selection.GetDirection(state_, direction, 0.0);
    EXPECT_EQ(FixedVector3{}, direction);
    EXPECT_FALSE(selection.HasInfoWindow());
    selection.OpenInfoWindow(nullptr);
    FakeSkyView view(&state_);
    view.frame = LongRect(0, 0, 100, 100);
    selection.DrawSelected(view);
    selection.DrawLabel(view, false);
    selection.DrawLabel(view, true);
    EXPECT_EQ(1, view.refreshed);
}

TEST_F(ConstellationSelections, TheTypeIsTheLastBuiltInWithItsFindCategoryLayerAndPictures)
{
    auto& type = dynamic_cast<TConstellationLayerType&>(*list_.FindLayerType(kConstellationLayerId));
    EXPECT_EQ(&MakeConstellationLayerType, BuiltInLayerTypeMakerFor(EBuiltInLayerType::kConstellations));
    const platform::MenuRef kinds = menu_items::MenuOf({menu_items::Plain("All", 0)});
    type.AddFindCategory(*kinds);
    EXPECT_EQ(2, type.findMenuItem);
    EXPECT_EQ("Constellation", platform::GetMenuItemText(kinds.get(), 2));
    LPascalString255 name;
    type.GetName(name);
    EXPECT_EQ("Constellations", std::string(name.Text()));
    EXPECT_EQ(TConstellationLayerType::kObjectKind, type.kind);
    EXPECT_EQ(6, type.group);
    EXPECT_EQ(6000, type.subId);
    EXPECT_EQ(TConstellationOptions::kClassId, type.currentOptions->tag);

    const std::unique_ptr<TSkyLayer> layer = type.CreateLayer(state_);
    EXPECT_EQ(2000, layer->searchOrder);
    EXPECT_TRUE(layer->HasSkyObjects());
    FakeFinder otherKind(static_cast<std::int16_t>(type.findMenuItem + 1), "area 59");
    EXPECT_EQ(nullptr, layer->NextObject(otherKind)) << "another kind is chosen";
    FakeFinder belt(type.findMenuItem, "belt");
    const std::unique_ptr<TSkyObjectSelection> orion = layer->NextObject(belt);
    ASSERT_NE(nullptr, orion) << "\"Orion's Belt\", though the fixture names Orion \"Area 59\"";
    EXPECT_EQ(0x4353003BU, orion->GetIdentityCode());
    EXPECT_EQ(nullptr, layer->NextObject(belt));
    FakeFinder area(type.findMenuItem, "area 59");
    EXPECT_EQ(nullptr, layer->NextObject(area)) << "past Orion";
    layer->ResetObjectIterator();
    const std::unique_ptr<TSkyObjectSelection> found = layer->NextObject(area);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(0x4353003BU, found->GetIdentityCode());

    // The data-folder loader hands a picture file to the type.
    EXPECT_FALSE(type.GetConstellationPictures().HasPictures());
    const ScratchFolder folder;
    datawriter::WriteConstellationArtFixture(folder / "Constellation Art.ssd");
    list_.ReadDataFile(folder / "Constellation Art.ssd", nullptr, ECatalogueAccess::kLoaded);
    EXPECT_TRUE(type.GetConstellationPictures().HasPictures());
}
