/*
 * Tests selections of sky objects, mainly the plain point: their stream records, their identity,
 * and how they reach the layer they belong to and the screen. Records are written to bytes and
 * read back through the class registry, which must know the sky data classes before any tag can be
 * turned into an object. The draw order is worked out on reading from the installed list of layer
 * types. The remaining tests use small local selections and layers with a fake state and view to
 * check options, label style and label bounds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/standard_projection.h"
#include "framework/core/class_registry.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/program_values.h"
#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "platform/text_measure.h"
#include "skydata/layers/label_text.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/options/option_set.h"
#include "skydata/sky_data_classes.h"
#include "tests/support/code_of.h"
#include "tests/support/sky_fakes.h"
#include "tests/support/sky_test_selection.h"

namespace {

// The leading bytes of the three parts differ, so a mixed-up order would show. The second value is
// too large for a positive 32-bit integer and needs the cast, which also gives the tests a
// negative part.
constexpr FixedVector3 kVegaDirection {0x12345678, static_cast<std::int32_t>(0x9ABCDEF0), 0x0F0F0F0F};

using SelectionBytes = std::vector<unsigned char>;

// Sets the stream version for the life of the object.
class SelectionStreamVersion {
public:
    // The old version is saved in the initialiser, before the body overwrites the global.
    explicit SelectionStreamVersion(std::int32_t version) : previous_(gOptionsStreamVersion) { gOptionsStreamVersion = version; }
    // A copy would restore the version a second time when it is destroyed, so copying is ruled
    // out.
    SelectionStreamVersion(const SelectionStreamVersion&) = delete;
    SelectionStreamVersion& operator=(const SelectionStreamVersion&) = delete;
    ~SelectionStreamVersion() { gOptionsStreamVersion = previous_; }

private:
    std::int32_t previous_;
};

SelectionBytes SelectionRecordOf(const TSkyObjectSelection& selection)
{
    LHandleStream stream;
    selection.Write(stream);
    SelectionBytes bytes(static_cast<std::size_t>(stream.GetLength()));
    // Writing leaves the marker at the end of the data, so it must go back to the start before the
    // block is read.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

// The bytes are taken by value, so the stream works on a buffer of its own that lives until the
// reading is done. The selection returned must not refer to it.
std::unique_ptr<TSkyObjectSelection> ReadSelectionRecord(SelectionBytes bytes)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return ReadSkyObjectSelection(stream);
}

// A star-like selection at a fixed place: another class than the point.
class TestStarSelection : public TestSelection<TestStarSelection> {
public:
    // Its own tag and class set it apart from a point even when both have the same direction.
    explicit TestStarSelection(const FixedVector3& place) : place_(place) { tag = platform::MakeFourCC("tSta"); }
    void GetDirection(TSkyStateInterface&, FixedVector3& out, double) override { out = place_; }

private:
    FixedVector3 place_;
};

// Objects that a damaged record might make in place of a selection; every
// one that is made is counted until it is deleted.
int gLiveNonSelections = 0;

class CountedOptionSet : public TOptionSet {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("tOpt");
    // Nothing is read from the stream: creating the object is all that counts here, and the
    // matching destructor lowers the count again.
    explicit CountedOptionSet(LStream&) { ++gLiveNonSelections; }
    ~CountedOptionSet() override { --gLiveNonSelections; }
};

// Unlike the counted option set, this is registered as a layout class, so the two cover both kinds
// of registration a wrong tag could lead to.
class CountedPane : public LRegistrable {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("tPan");
    explicit CountedPane(LStream&) { ++gLiveNonSelections; }
    ~CountedPane() override { --gLiveNonSelections; }
};

class SelectionRecordTest : public ::testing::Test {
protected:
    // Reading looks up the class by the record's tag, so the classes must be registered before a
    // test reads a record.
    SelectionRecordTest() { RegisterSkyDataClasses(); }
};

TEST_F(SelectionRecordTest, PointRecordsRoundTripAtEveryVersion)
{
    // Up to the direction, a version 5 record has 4 bytes of tag, 2 of kind, 2 of zero and 4 of
    // layer id, 12 in all. From version 6 the zero word is absent, leaving 10.
    const struct {
        std::int32_t version;
        SelectionBytes head;   // tag, kind, (zero word), layer id
    } cases[] = {
        {5, {'S', 'p', 'S', 'e', 0, 0, 0, 0, 0, 0, 0, 0}},
        {6, {'S', 'p', 'S', 'e', 0, 0, 0, 0, 0, 0}},
        {20, {'S', 'p', 'S', 'e', 0, 0, 0, 0, 0, 0}},
    };
    const TSkyPointSelection original(kVegaDirection);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The same version must hold for writing and reading, because the record does not carry
        // it. The object puts the old one back at the end of each pass.
        const SelectionStreamVersion version(c.version);
        const SelectionBytes bytes = SelectionRecordOf(original);
        // The 12 bytes after the head are the direction: three parts of 4 bytes each.
        ASSERT_EQ(c.head.size() + 12, bytes.size());
        EXPECT_EQ(c.head, SelectionBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.head.size())));
        // The x part starts 12 bytes before the end and has its high byte first, so 0x12345678
        // appears as 12 34 56 78.
        EXPECT_EQ((SelectionBytes {0x12, 0x34, 0x56, 0x78}), SelectionBytes(bytes.end() - 12, bytes.end() - 8));

        const std::unique_ptr<TSkyObjectSelection> read = ReadSelectionRecord(bytes);
        ASSERT_NE(nullptr, dynamic_cast<TSkyPointSelection*>(read.get()));
        EXPECT_EQ(TSkyPointSelection::kClassId, read->tag);
        EXPECT_EQ(0, read->kind);
        EXPECT_EQ(0, read->layerId);
        // The draw order is not in the record, so the reader has to supply it.
        EXPECT_EQ(kDefaultSelectionDrawOrder, read->drawOrder);
        EXPECT_TRUE(read->IsSame(original));
        EXPECT_FALSE(read->HasInfoWindow());
    }
}

class DrawOrderLayerType : public TSkyLayerType {
public:
    // Only the layer id and the sub-id matter to the draw order, so the other arguments are 0 and
    // no layer is made.
    DrawOrderLayerType(std::int32_t layerId, std::int32_t order) : TSkyLayerType(0, 0, layerId, order) {}
    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface&) override { return nullptr; }
};

TEST_F(SelectionRecordTest, DrawOrderComesFromTheLayerTypeOfTheRecord)
{
    TSkyLayerTypeList types;
    types.AddLayerType(std::make_unique<DrawOrderLayerType>(9000, 6000), false);
    types.AddLayerType(std::make_unique<DrawOrderLayerType>(9001, 10000), false);
    types.AddLayerType(std::make_unique<DrawOrderLayerType>(9002, 9500), false);
    const struct {
        std::int32_t layerId;
        bool withList;
        std::int32_t drawOrder;
    } cases[] = {
        {9000, true, 9500},    // drawn before the stars: the stars' order
        {9001, true, 10000},   // at or after the stars: the type's sub-id
        {9002, true, 9500},
        {9003, true, 9500},    // no such type
        {9001, false, 9500},   // no list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layerId);
        platform::Installed<TSkyLayerTypeList>::Install(c.withList ? &types : nullptr);
        TSkyPointSelection point(kVegaDirection);
        point.layerId = c.layerId;
        const std::unique_ptr<TSkyObjectSelection> read = ReadSelectionRecord(SelectionRecordOf(point));
        // The list is local to this test, so the installed pointer is cleared right after the
        // reading and cannot outlast it.
        platform::Installed<TSkyLayerTypeList>::Install(nullptr);
        EXPECT_EQ(c.layerId, read->layerId);
        EXPECT_EQ(c.drawOrder, read->drawOrder);
    }
}

TEST_F(SelectionRecordTest, DamagedRecordsAreRefusedAndLeaveNothingBehind)
{
    // Both classes are registered so that their tags really create an object. The reader must then
    // find that it is no selection and delete it.
    RegisterClassCreator(CountedOptionSet::kClassId, CreateFromStream<CountedOptionSet>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(CountedPane::kClassId, CreateFromStream<CountedPane>, ERegisteredKind::kLayoutClass);
    const SelectionBytes whole = SelectionRecordOf(TSkyPointSelection(kVegaDirection));
    // The body after the tag is kept from a good record, so in the tagged cases only the tag can
    // be the reason for the refusal.
    const SelectionBytes rest(whole.begin() + 4, whole.end());
    auto tagged = [&](const char* tag) {
        SelectionBytes bytes(tag, tag + 4);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    struct Case {
        std::string what;
        SelectionBytes bytes;
    };
    std::vector<Case> cases = {
        {"unregistered tag", tagged("zzzz")},
        {"option set", tagged("tOpt")},
        {"layout class", tagged("tPan")},
    };
    // Each length from 0 to one byte short of the whole record is tried, so the cut falls inside
    // and between all the fields.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        cases.push_back({"cut to " + std::to_string(length), SelectionBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(static_cast<std::int32_t>(platform::kCodeAssertion), CodeOf([&] { ReadSelectionRecord(c.bytes); }));
        // The count is back at 0 after each case, which shows that an object made from a wrong tag
        // was deleted before the failure left the reader.
        EXPECT_EQ(0, gLiveNonSelections);
    }
}

TEST(SkyPointSelection, SameObjectOnlyForAPointAtTheSamePosition)
{
    const TSkyPointSelection point(kVegaDirection);
    FixedVector3 nudged = kVegaDirection;
    // One unit is the smallest step of a 32-bit part, so the comparison is exact and includes z.
    nudged.z += 1;
    EXPECT_TRUE(point.IsSame(TSkyPointSelection(kVegaDirection)));
    EXPECT_TRUE(point.IsSame(*point.Clone()));
    EXPECT_FALSE(point.IsSame(TSkyPointSelection(nudged)));
    // The direction is equal here, so it is the class that makes the two differ.
    EXPECT_FALSE(point.IsSame(TestStarSelection(kVegaDirection)));
}

TEST(SkyPointSelection, IdentityCodePacksTheUpperHalvesOfXAndY)
{
    // The code is y's upper 16 bits followed by x's, so 0x12345678 and 0x9ABCDEF0 give 0x9ABC1234.
    // In the second row x is -1 and must add only 0xFFFF: extending its sign would turn the upper
    // half into 0xFFFF too. The third row shows the lower halves dropped without rounding. z has
    // no part in the code, so different points can share one.
    const struct {
        FixedVector3 direction;
        std::uint32_t code;
    } cases[] = {
        {kVegaDirection, 0x9ABC1234u},
        {{-1, 0x7FFFFFFF, 5}, 0x7FFFFFFFu},
        {{0x0000FFFF, 0x0001FFFF, 0}, 0x00010000u},
        {{static_cast<std::int32_t>(0x80000000), 0, -1}, 0x00008000u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.code, TSkyPointSelection(c.direction).GetIdentityCode());
    }
}

TEST(SkyObjectSelection, MagnifiedFieldOfViewIsTheProjectionsDefaultScale)
{
    FakeSkyApplication application;
    FakeSkyState state;
    for (const double fieldOfView : {1.75, 0.5}) {
        // Set before the projection is built, so the value is in place whether it is read at
        // construction or later.
        application.widestFieldOfView = fieldOfView;
        TStandardProjection projection({300, 500}, 0.0, 0.0, -1.0, state.GetReferenceFrames());
        FakeSkyView view(&state, &projection);
        TSkyPointSelection point(kVegaDirection);
        EXPECT_DOUBLE_EQ(projection.GetDefaultScale(), point.GetMagnifiedFieldOfView(view));
    }
}

class ShownLayerType : public TSkyLayerType {
public:
    ShownLayerType() : TSkyLayerType(0, 0, 9100, 9500) {}
    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface&) override { return nullptr; }
};

class ShownLayer : public TSkyLayer {
public:
    ShownLayer(TSkyStateLayersInterface& state, TSkyLayerType& type) : TSkyLayer(state, type)
    {
        // The layer gets its own plain option set here, which the tests then reach through the
        // state.
        options = std::make_unique<TOptionSet>();
    }
    void Draw(TSkyViewLayersInterface&, TOffscreenImage&, const Rect16&, bool) override {}
};

TEST(SkyObjectSelection, SetLayerShownReachesTheLayersOptionsOnly)
{
    FakeSkyState state;
    ShownLayerType type;
    // The state owns the layer from here on. The type is a local declared after the state, so it
    // is destroyed before the layer.
    state.AddLayer(std::make_unique<ShownLayer>(state, type));
    TOptionSet& options = *state.layers.front()->options;
    TSkyPointSelection onLayer(kVegaDirection);
    onLayer.layerId = type.id;
    TSkyPointSelection elsewhere(kVegaDirection);
    elsewhere.layerId = type.id + 1;

    onLayer.SetLayerShown(state, true);
    EXPECT_TRUE(options.shown);
    // The selection of another layer always asks for the opposite of the present value, so a call
    // that reached the wrong layer would flip the flag.
    elsewhere.SetLayerShown(state, false);
    EXPECT_TRUE(options.shown);
    onLayer.SetLayerShown(state, false);
    EXPECT_FALSE(options.shown);
    elsewhere.SetLayerShown(state, true);
    EXPECT_FALSE(options.shown);
}

TEST(SkyObjectSelection, LabelTraitsAreTheLayersOrTheDefaultStyle)
{
    FakeSkyState state;
    ShownLayerType type;
    state.AddLayer(std::make_unique<ShownLayer>(state, type));
    TOptionSet& options = *state.layers.front()->options;
    ASSERT_NE(nullptr, options.textStyle);
    // 14 differs from the default size of 9, so the two sources of the style cannot be confused.
    options.textStyle->SetSize(14);
    FakeSkyView view(&state);
    TSkyPointSelection onLayer(kVegaDirection);
    onLayer.layerId = type.id;
    EXPECT_EQ(14, onLayer.GetLabelTextTraits(view).GetSize());

    TSkyPointSelection elsewhere(kVegaDirection);
    elsewhere.layerId = type.id + 1;
    const LTextStyle fallback = elsewhere.GetLabelTextTraits(view);
    EXPECT_EQ(9, fallback.GetSize());
    EXPECT_EQ(1, fallback.GetFontNumber()) << "the application font";
}

// A named point, for the label's measures.
class NamedPointSelection : public TestSelection<NamedPointSelection> {
public:
    NamedPointSelection(const FixedVector3& place, const char* name) : place_(place), name_(name) {}
    void GetDirection(TSkyStateInterface&, FixedVector3& out, double) override { out = place_; }
    void GetName(LPascalString& out, TSkyStateLayersInterface&) override { out = name_; }

private:
    FixedVector3 place_;
    // The text is not copied, so it must outlive the selection. The string literals used here do.
    const char* name_;
};

TEST(SkyObjectSelection, ScreenBoundsMeasureTheNameAndTheMark)
{
    constexpr std::int32_t kByteWidth = 6;
    // With a fixed width per byte and fixed metrics, the expected sizes can be worked out by hand
    // and do not depend on the fonts of the machine.
    platform::FixedWidthMeasurer measurer(kByteWidth, {9, 3, 6, 1});
    const platform::ScopedTextMeasurer installed(measurer);
    FakeSkyApplication application;
    FakeSkyState state;
    TStandardProjection projection({300, 500}, 0.0, 0.0, -1.0, state.GetReferenceFrames());
    FakeSkyView view(&state, &projection);
    FixedVector3 ahead;
    // Working back from a screen point to a direction means that the bounds must return this same
    // point, with v 100 and h 200.
    projection.ScreenToSkyAnyway({100, 200}, kFrameEquatorJ2000, ahead);
    // Turning all three signs round gives the opposite point of the sky, which this view cannot
    // show.
    const FixedVector3 behind {-ahead.x, -ahead.y, -ahead.z};

    const struct {
        std::uint8_t labelMark;
        double labelScale;
    } cases[] = {{1, 1.0}, {0, 1.0}, {1, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labelScale);
        application.labelMark = c.labelMark;
        view.labelScale = c.labelScale;
        NamedPointSelection vega(ahead, "Vega");
        // The outputs start at -1, so values that were never written would be noticed.
        std::int16_t width = -1;
        std::int16_t ascent = -1;
        std::int16_t below = -1;
        std::int16_t leading = -1;
        Point16 point {};
        ASSERT_TRUE(vega.GetScreenBounds(view, width, ascent, below, leading, point));
        // The four letters take 24 at both scales, and only the mark's part depends on the scale.
        // Without a mark the helper supplies what has to be added.
        EXPECT_EQ(4 * kByteWidth + LabelMarkWidth(c.labelMark != 0, c.labelScale), width);
        EXPECT_EQ(9, ascent);
        // The space below is 9 / 3 + 3 = 6.
        EXPECT_EQ(9 / 3 + 3, below);
        EXPECT_EQ(1, leading);
        EXPECT_EQ(100, point.v);
        EXPECT_EQ(200, point.h);
    }
    // Checks the helper itself against a fixed number: 24 for the text leaves 10 for the mark at
    // scale 1.
    EXPECT_EQ(34, 4 * kByteWidth + LabelMarkWidth(true, 1.0));

    NamedPointSelection hidden(behind, "Vega");
    std::int16_t width = -1;
    std::int16_t ascent = -1;
    std::int16_t below = -1;
    std::int16_t leading = -1;
    Point16 point {};
    EXPECT_FALSE(hidden.GetScreenBounds(view, width, ascent, below, leading, point));
    // A point that cannot be shown still has its sizes written. Left alone, the four would add up
    // to -4 and not 0.
    EXPECT_EQ(0, width + ascent + below + leading);
}

} // namespace
