#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "skydata/messier/messier_layer.h"
#include "skydata/messier/messier_layer_type.h"
#include "skydata/messier/messier_options.h"
#include "skydata/messier/messier_selection.h"
#include "skydata/sky_data_classes.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "platform/menu_model.h"
#include "platform/toolbox_menus.h"
#include "tests/skydata/messier/messier_test_file.h"
#include "tests/support/code_of.h"
#include "tests/support/menu_items.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_fakes.h"

namespace {

std::unique_ptr<TMessierLayerType> ReadMessierType(const std::string& records)
{
    std::string bytes = records;
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return std::make_unique<TMessierLayerType>(stream);
}

std::string MessierLabelOf(const MessierObject& object, bool numbers, bool names)
{
    LPascalString255 text;
    object.GetName(text, numbers, names);
    return std::string(text.Text());
}

// A Messier layer type from the test file, in a list the selections find.
class MessierObjects : public ::testing::Test {
protected:
    MessierObjects()
    {
        RegisterSkyDataClasses();
        auto type = ReadMessierType(file_.Records());
        type_ = type.get();
        list_.AppendLayerType(std::move(type));
        platform::Installed<TSkyLayerTypeList>::Install(&list_);
    }
    ~MessierObjects() override { platform::Installed<TSkyLayerTypeList>::Install(nullptr); }

    ProgramResources resources_;
    MessierTestFile file_;
    TSkyLayerTypeList list_;
    TMessierLayerType* type_ = nullptr;
};

TEST_F(MessierObjects, RecordsAreReadWithTheirApparentRadius)
{
    const MessierObject& m42 = type_->Object(42);
    EXPECT_EQ(42, m42.number);
    EXPECT_EQ(42 % 9, m42.typeCode);
    EXPECT_EQ(850, m42.magnitude100);
    EXPECT_EQ(1042, m42.designationNumber);
    EXPECT_FLOAT_EQ(1000.0F, m42.distance);
    EXPECT_EQ(-1, m42.cachedPictureWidth);
    // Corners 1 and 4 lie 2 x 0.002 x sqrt 2 apart on the tangent plane.
    const double radius = m42.apparentRadius / 2147483648.0;
    EXPECT_NEAR(0.002 * std::sqrt(2.0), radius, 1e-6);
}

TEST_F(MessierObjects, LabelsByNumbersAndNames)
{
    const struct {
        std::int32_t number;
        bool numbers;
        bool names;
        const char* label;
    } cases[] = {
        {42, true, true, "M42 (Orion Nebula)"},
        {42, true, false, "M42"},
        {31, false, true, " (Andromeda Galaxy)"},
        {2, false, true, ""},
        {2, true, true, "M2"},
        {110, true, false, "M110"},
        {43, false, true, " (de Mairan\x92s Nebula)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.label, MessierLabelOf(type_->Object(c.number), c.numbers, c.names));
    }
}

TEST_F(MessierObjects, DesignationsKindsAndIdentityCodes)
{
    file_.records[24].designation = 2;
    file_.records[24].designationNumber = 4715;
    file_.records[40].designation = 0;
    file_.records[40].designationNumber = 0;
    file_.records[42].designationNumber = 1976;
    const auto type = ReadMessierType(file_.Records());
    const struct {
        std::int32_t number;
        const char* text;
    } designations[] = {{42, "NGC 1976"}, {24, "IC 4715"}, {40, ""}};
    for (const auto& c : designations) {
        LPascalString255 text;
        type->Object(c.number).GetDesignationText(text);
        EXPECT_EQ(c.text, std::string(text.Text()));
    }
    const struct {
        std::int32_t number;   // type number mod 9
        const char* kind;
    } kinds[] = {{9, "Super nova remnant"}, {3, ""}, {7, "Galaxy"}, {8, "Double star"}, {4, "Cluster with nebula"}};
    for (const auto& c : kinds) {
        LPascalString255 text;
        type->Object(c.number).GetKindName(text);
        EXPECT_EQ(c.kind, std::string(text.Text()));
    }
    for (std::int32_t n = 1; n <= kMessierObjectCount; ++n) {
        EXPECT_EQ(0x4D4C0000U + static_cast<std::uint32_t>(n) * 65536U, type->Object(n).GetIdentityCode());
    }
}

TEST_F(MessierObjects, DamagedFilesAreRefusedOrMended)
{
    const auto refused = [](const std::string& records) {
        try {
            ReadMessierType(records);
        } catch (const platform::CodeException& error) {
            return error.Code() == platform::kCodeAssertion;
        }
        return false;
    };
    const std::string whole = file_.Records();
    EXPECT_TRUE(refused(whole.substr(0, whole.size() - 1))) << "one byte short";
    EXPECT_TRUE(refused(std::string())) << "empty";

    MessierTestFile zeroVector = file_;
    std::string bytes = zeroVector.Records();
    // Object 5's corner 2 (record offset 24) becomes the zero vector.
    bytes.replace(4 * kMessierRecordSize + 24, 12, 12, '\0');
    EXPECT_TRUE(refused(bytes));

    MessierTestFile zeroSize = file_;
    zeroSize.records[110].nominalSize = 0;
    EXPECT_TRUE(refused(zeroSize.Records()));
    zeroSize.records[110].nominalSize = -5;
    EXPECT_TRUE(refused(zeroSize.Records()));

    MessierTestFile oddDistances = file_;
    oddDistances.records[1].distance = std::numeric_limits<float>::quiet_NaN();
    oddDistances.records[2].distance = std::numeric_limits<float>::infinity();
    oddDistances.records[3].distance = -3.0F;
    // Corners 1 and 4 almost opposite: half their angle is above one radian.
    oddDistances.records[4].halfWidth = 1000.0;
    const auto type = ReadMessierType(oddDistances.Records());
    EXPECT_EQ(2147483647, type->Object(4).apparentRadius) << "held to the largest 1.31 angle";
    EXPECT_EQ(0.0F, type->Object(1).distance);
    EXPECT_EQ(0.0F, type->Object(2).distance);
    EXPECT_EQ(0.0F, type->Object(3).distance);
}

TEST_F(MessierObjects, FindVisitsEveryMatchInNumberOrderOncePerCall)
{
    FakeSkyState state;
    TMessierLayer layer(state, *type_);
    type_->findMenuItem = 9;
    FakeFinder finder(TFinderInterface::kAllKindsItem, "m1");
    layer.ResetObjectIterator();
    std::vector<std::int32_t> found;
    while (const std::unique_ptr<TSkyObjectSelection> next = layer.NextObject(finder)) {
        found.push_back(dynamic_cast<const TMessierSelection&>(*next).number);
    }
    std::vector<std::int32_t> expected{1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (std::int32_t n = 100; n <= 110; ++n) {
        expected.push_back(n);
    }
    EXPECT_EQ(expected, found);
    EXPECT_EQ(nullptr, layer.NextObject(finder)) << "nothing more until a reset";
    layer.ResetObjectIterator();
    FakeFinder byName(TFinderInterface::kAllKindsItem, "orion");
    const auto orion = layer.NextObject(byName);
    ASSERT_NE(nullptr, orion);
    EXPECT_EQ(42, dynamic_cast<const TMessierSelection&>(*orion).number);
    FakeFinder otherKind(3, "M1");
    layer.ResetObjectIterator();
    EXPECT_EQ(nullptr, layer.NextObject(otherKind)) << "another category";
}

TEST_F(MessierObjects, TheTypeIsNamedMessierWithItsOwnFindCategoryAndLayer)
{
    const platform::MenuRef kinds = menu_items::MenuOf({menu_items::Plain("All", 0)});
    type_->AddFindCategory(*kinds);
    EXPECT_EQ(2, type_->findMenuItem);
    EXPECT_EQ("Messier", platform::GetMenuItemText(kinds.get(), 2));
    LPascalString255 name;
    type_->GetName(name);
    EXPECT_EQ("Messier", std::string(name.Text()));
    EXPECT_EQ(TMessierOptions::kClassId, type_->currentOptions->tag);
    FakeSkyState state;
    const std::unique_ptr<TSkyLayer> layer = type_->CreateLayer(state);
    EXPECT_EQ(3000, layer->searchOrder);
    EXPECT_EQ(7500, layer->subId);
    EXPECT_TRUE(layer->HasSkyObjects());
}

TEST_F(MessierObjects, SelectionsRoundTripClampTheirNumberAndLabelM43Apart)
{
    FakeSkyState state;
    LHandleStream stream;
    TMessierSelection(57).Write(stream);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    const std::unique_ptr<TSkyObjectSelection> read = ReadSkyObjectSelection(stream);
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->IsSame(TMessierSelection(57)));
    EXPECT_FALSE(read->IsSame(TMessierSelection(58)));
    LPascalString255 name;
    read->GetName(name, state);
    EXPECT_EQ("M57 (Ring Nebula)", std::string(name.Text()));

    EXPECT_EQ(&type_->Object(1), TMessierSelection(0).GetObjectRecord());
    EXPECT_EQ(&type_->Object(110), TMessierSelection(111).GetObjectRecord());
    EXPECT_EQ(111, TMessierSelection(111).number) << "the number itself is kept";

    TMessierSelection m42(42);
    EXPECT_DOUBLE_EQ(8.5, m42.GetMagnitude(state));
    EXPECT_NEAR(0.004 * std::sqrt(2.0), m42.GetAngularSize(state), 1e-6);
    FixedVector3 direction{};
    TMessierSelection(43).GetDirection(state, direction, 0.0);
    EXPECT_EQ((FixedVector3{228037787, 2126100844, -198443844}), direction);
    EXPECT_NE(type_->Object(43).centre, direction);
    TMessierSelection(42).GetDirection(state, direction, 0.0);
    EXPECT_EQ(type_->Object(42).centre, direction);
}

TEST_F(MessierObjects, ASelectionRecordWithAShortNumberIsRefused)
{
    LHandleStream whole;
    TMessierSelection(57).Write(whole);
    for (std::int32_t missing = 1; missing <= 4; ++missing) {
        SCOPED_TRACE(missing);
        std::vector<unsigned char> record(static_cast<std::size_t>(whole.GetLength() - missing));
        whole.SetMarker(0, platform::PositionMode::FromStart);
        whole.ReadBlock(record.data(), static_cast<std::int32_t>(record.size()));
        LMemoryStream stream(record.data(), static_cast<std::int32_t>(record.size()));
        EXPECT_EQ(platform::kErrReadFailed, CodeOf([&] { ReadSkyObjectSelection(stream); }));
    }
}

TEST_F(MessierObjects, ASelectionWithoutMessierDataKeepsItsNumberAndAnswersNone)
{
    platform::Installed<TSkyLayerTypeList>::Install(nullptr);
    FakeSkyState state;
    LHandleStream stream;
    TMessierSelection(12).Write(stream);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    const std::unique_ptr<TSkyObjectSelection> read = ReadSkyObjectSelection(stream);
    auto& selection = dynamic_cast<TMessierSelection&>(*read);
    EXPECT_EQ(12, selection.number);
    EXPECT_FALSE(selection.HasInfoWindow());
    EXPECT_EQ(nullptr, selection.GetObjectRecord());
    EXPECT_EQ(kNoSelectionValue, selection.GetMagnitude(state));
    LPascalString255 name("x");
    selection.GetName(name, state);
    EXPECT_EQ("", std::string(name.Text()));
    selection.PrepareCloseUp();
    selection.OpenInfoWindow(nullptr);
}

// When ORVANTA_MESSIER_SEEDS names a folder, the first file is also stored
// there as a seed of the Messier file's fuzz harness (fuzz/make_seeds.sh).
TEST_F(MessierObjects, TheFirstMessierFileWinsAndKeepsItsCompanionInTheResourceChain)
{
    ScratchFolder scratch;
    const std::filesystem::path first = scratch.Path() / "A Messier.ssd";
    const std::filesystem::path second = scratch.Path() / "B Messier.ssd";
    MessierTestFile other;
    other.records[1].magnitude100 = 123;
    WriteWholeFile(first, file_.Bytes());
    if (const char* seedFolder = std::getenv("ORVANTA_MESSIER_SEEDS")) {
        WriteWholeFile(std::filesystem::path(seedFolder) / "fixture-110-objects", file_.Bytes());
    }
    WriteWholeFile(second, other.Bytes());
    const platform::FourCC probeType = platform::MakeFourCC("tMes");
    platform::ResourceEntry probe;
    probe.type = probeType;
    probe.id = 7501;
    probe.data = {1, 2, 3};
    ASSERT_EQ(platform::kNoError, platform::WriteResourceFile(platform::ResourceCompanionPath(first), {probe}));

    TSkyLayerTypeList list;
    list.ReadDataFile(first, nullptr, ECatalogueAccess::kLoaded);
    list.ReadDataFile(second, nullptr, ECatalogueAccess::kLoaded);
    auto* type = dynamic_cast<TMessierLayerType*>(list.FindLayerType(kMessierLayerId));
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(850, type->Object(1).magnitude100) << "the first file's objects";
    auto found = platform::LookUpResource(probeType, 7501);
    EXPECT_NE(nullptr, found) << "the companion stays open";
    platform::ReleaseResource(found);
}

} // namespace
