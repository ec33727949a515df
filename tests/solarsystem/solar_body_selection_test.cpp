/*
 * Checks that a selected solar system body survives a trip through a stream, answers for its name,
 * kind and identity, and works out a magnified scale and a label point on the screen. The stream
 * layout follows the global gOptionsStreamVersion, so the round trips run inside an object that
 * sets it and puts it back. The scale and label tests draw the planets layer first, because a body
 * has no current distance until it has been positioned; one test leaves the drawing out to reach
 * that state. Three of the tests also set a body number without a record, to pin down the fallback
 * answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/planet_database.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/program_values.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/solarsystem/planets_layer_scene.h"
#include "tests/support/code_of.h"

namespace {

using RecordBytes = std::vector<unsigned char>;

// Writes and reads in one stream version, restoring the version after.
class BodySelectionVersion {
public:
    // The initialiser saves the old version before the body overwrites the global; the other way
    // round the destructor would restore the new value.
    explicit BodySelectionVersion(std::int32_t version) : previous_(gOptionsStreamVersion)
    {
        gOptionsStreamVersion = version;
    }
    // Copying is barred because a copy's destructor would write the saved version back a second
    // time, perhaps while another scope is active.
    BodySelectionVersion(const BodySelectionVersion&) = delete;
    BodySelectionVersion& operator=(const BodySelectionVersion&) = delete;
    ~BodySelectionVersion() { gOptionsStreamVersion = previous_; }

private:
    std::int32_t previous_;
};

RecordBytes BodyRecordOf(const TSkyObjectSelection& selection)
{
    LHandleStream stream;
    selection.Write(stream);
    RecordBytes bytes(static_cast<std::size_t>(stream.GetLength()));
    // The marker goes back to the start, since the read has to begin at the record's first byte
    // and not where writing stopped.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

// The bytes are taken by value, so the buffer the stream points into lives until the selection has
// been built.
std::unique_ptr<TSkyObjectSelection> ReadBodyRecord(RecordBytes bytes)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return ReadSkyObjectSelection(stream);
}

using SolarBodySelectionTest = PlanetsLayerScene;

// Up to version 2 the body number is one signed byte, later four; the kind
// read back is the record's whatever the record said.
TEST_F(SolarBodySelectionTest, RecordsKeepTheBodyNumberInOneOrFourBytes)
{
    TSolarBodySelection jupiter(*state_.FindBody(9));
    EXPECT_EQ(jupiter.kind, kBodyPlanet);
    EXPECT_EQ(jupiter.layerId, 10000);
    EXPECT_EQ(jupiter.drawOrder, 10000);
    // Indexed by version - 2: version 2 fills sizes[0] and version 3 fills sizes[1].
    std::size_t sizes[2] = {};
    for (const std::int32_t version : {2, 3}) {
        SCOPED_TRACE(version);
        BodySelectionVersion scoped(version);
        jupiter.kind = 77;
        RecordBytes bytes = BodyRecordOf(jupiter);
        sizes[version - 2] = bytes.size();
        const auto read = ReadBodyRecord(bytes);
        ASSERT_NE(read, nullptr);
        // Casting to a reference throws if the reader made another class, so a wrong type cannot
        // pass unnoticed.
        const auto& body = dynamic_cast<const TSolarBodySelection&>(*read);
        EXPECT_EQ(body.bodyNumber, 9);
        EXPECT_EQ(body.kind, kBodyPlanet);
        EXPECT_EQ(body.tag, TSolarBodySelection::kClassId);
        // Sameness does not look at the kind: jupiter still carries 77 here while the selection
        // read back has kBodyPlanet.
        EXPECT_TRUE(body.IsSame(jupiter));

        // A number no record has: the reader hears 'nilP'.
        TSolarBodySelection lost(jupiter);
        // 123 still fits in a signed byte, whose top is 127, so the version 2 record can hold the
        // lost number as well.
        lost.bodyNumber = 123;
        EXPECT_EQ(CodeOf([&] { ReadBodyRecord(BodyRecordOf(lost)); }), platform::kCodeNilObject);
    }
    // Four bytes instead of one make the version 3 record 3 bytes longer; the rest of the record
    // must keep its size.
    EXPECT_EQ(sizes[1], sizes[0] + 3);
}

// The selection finds its record through bodyNumber at the time of the call: changing that one
// field changes the answers, with no further update needed.
TEST_F(SolarBodySelectionTest, KindNamesKindsAndSameness)
{
    TSolarBodySelection selection(*state_.FindBody(kMoonId));
    TSolarBodyRecord& record = *selection.FindBody();
    ASSERT_EQ(&record, state_.FindBody(kMoonId)->GetRecord());
    EXPECT_EQ(selection.FindBodyRecord(), &record);
    EXPECT_TRUE(selection.IsSolarSystemBody());
    EXPECT_EQ(selection.GetIdentityCode(), static_cast<std::uint32_t>(kMoonId));

    LPascalString255 text;
    selection.GetKindName(text);
    EXPECT_EQ(text.Text(), "Moon");
    TSolarBodySelection sun(*state_.GetRootBody());
    sun.GetKindName(text);
    EXPECT_EQ(text.Text(), "Sun");
    // The copy differs from the Sun's selection in its number alone, so "Planet" is the name given
    // when no record is found.
    TSolarBodySelection missing(sun);
    missing.bodyNumber = 4444;
    missing.GetKindName(text);
    EXPECT_EQ(text.Text(), "Planet");

    struct KindCase {
        std::int16_t kind;
        std::int16_t answer;
    };
    // Kind 0 stays 0, while 3 and 7 are answered one higher, as 4 and 8.
    for (const KindCase c : {KindCase{0, 0}, KindCase{3, 4}, KindCase{7, 8}}) {
        selection.kind = c.kind;
        EXPECT_EQ(selection.GetKind(), c.answer);
    }

    TSolarBodySelection other(*state_.FindBody(kEarthId));
    EXPECT_FALSE(selection.IsSame(other));
    // Taking over the Moon's number is enough to make the Earth's selection the same; a different
    // tag then breaks it again, so both must agree.
    other.bodyNumber = kMoonId;
    EXPECT_TRUE(selection.IsSame(other));
    other.tag = platform::MakeFourCC("MSel");
    EXPECT_FALSE(selection.IsSame(other));

    LPascalString255 name;
    selection.GetName(name, state_);
    EXPECT_EQ(name.Text(), "Moon");
    // Larger magnitudes are fainter, so 999.0 puts a body without a record far below what can be
    // seen.
    EXPECT_DOUBLE_EQ(missing.GetMagnitude(state_), 999.0);
    EXPECT_EQ(missing.GetAngularSize(state_), 0.0);
}

// The magnified scale fills 0.3 of the view's width (at most 130 pixels,
// half for body 17), never falls below the current scale, never rises
// above the cap, and stays finite when the distance is 0.
TEST_F(SolarBodySelectionTest, MagnifiedFieldOfViewIsBoundedBothWays)
{
    PlanetsSkyView view(state_, 150.0);
    LookAtTheSun(view);
    // Drawing is what makes the distances current for state_.stamp; without it the
    // GetDistanceIfCurrent checks below would fail.
    layer_->DrawBodies(view, image_, Rect16{0, 0, 400, 800}, false);
    layer_->Draw(view, image_, Rect16{0, 0, 400, 800}, false);

    TSolarBody& jupiter = *state_.FindBody(9);
    double distance = 0.0;
    ASSERT_TRUE(jupiter.GetDistanceIfCurrent(state_.stamp, distance));
    TSolarBodySelection selection(jupiter);
    // Radius over distance is the angular radius in radians, so pixels divided by it give pixels
    // per radian. The 130 applies because the view is wide enough: 0.3 of its width reaches 130
    // from 434 pixels on.
    const double expected = 130.0 / (jupiter.GetRecord()->GetRadius() / distance);
    EXPECT_NEAR(selection.GetMagnifiedFieldOfView(view), expected, expected * 1e-9);
    EXPECT_NEAR(selection.GetAngularSize(state_), 2.0 * jupiter.GetAngularRadius(distance), 1e-15);

    TSolarBody& saturn = *state_.FindBody(17);
    // This overwrites the distance, so Jupiter's checks have to come before it.
    ASSERT_TRUE(saturn.GetDistanceIfCurrent(state_.stamp, distance));
    const double halved = 65.0 / (saturn.GetRecord()->GetRadius() / distance);
    EXPECT_NEAR(TSolarBodySelection(saturn).GetMagnifiedFieldOfView(view), halved, halved * 1e-9);

    TSolarBody& pluto = *state_.FindBody(37);
    ASSERT_TRUE(pluto.GetDistanceIfCurrent(state_.stamp, distance));
    // Makes sure the uncapped scale really lies above the cap; otherwise the next check would not
    // show the cap at work.
    ASSERT_GT(130.0 / (pluto.GetRecord()->GetRadius() / distance), 71582788.0);
    EXPECT_DOUBLE_EQ(TSolarBodySelection(pluto).GetMagnifiedFieldOfView(view), 71582783.0);

    // Without a record there is no radius to magnify, and the view's present scale comes back.
    selection.bodyNumber = 4444;
    EXPECT_DOUBLE_EQ(selection.GetMagnifiedFieldOfView(view), view.GetProjection()->GetScale());

    PlanetsSkyView closeView(state_, 1e7);
    const double closeScale = closeView.GetProjection()->GetScale();
    // This view is already closer than the 130-pixel scale would be, so the answer must stay at
    // its own scale and not zoom out.
    ASSERT_GT(closeScale, expected);
    EXPECT_DOUBLE_EQ(TSolarBodySelection(jupiter).GetMagnifiedFieldOfView(closeView), closeScale);
}

// A body never positioned has no distance yet (0): the magnified scale is
// the current one, not a division by zero.
TEST_F(SolarBodySelectionTest, WithoutADistanceTheMagnifiedScaleIsTheCurrentOne)
{
    // No drawing follows here, which keeps Jupiter without a position.
    PlanetsSkyView view(state_, 150.0);
    TSolarBody& jupiter = *state_.FindBody(9);
    double distance = 1.0;
    ASSERT_FALSE(jupiter.GetDistanceIfCurrent(state_.stamp, distance));
    ASSERT_EQ(jupiter.GetDistance(), 0.0);
    EXPECT_DOUBLE_EQ(TSolarBodySelection(jupiter).GetMagnifiedFieldOfView(view), view.GetProjection()->GetScale());
}

// The label point shares the row of the disc's centre and lies half the apparent size to the
// right, in whole pixels: a size of 21 adds 10.
TEST_F(SolarBodySelectionTest, ProjectingPutsTheLabelPointAtTheDiscsRightEdge)
{
    PlanetsSkyView view(state_, 2000.0);
    LookAtTheSun(view);
    layer_->DrawBodies(view, image_, Rect16{0, 0, 400, 800}, false);
    // The projection is checked between DrawBodies and Draw, while the layer holds a draw list.
    ASSERT_NE(layer_->GetDrawList(), nullptr);
    TSolarBody& sun = *state_.GetRootBody();
    const std::int32_t size = sun.GetApparentSize(*view.GetProjection());
    // From size 3 on, size / 2 is at least 1, so the edge can be told from the centre.
    ASSERT_GT(size, 2);
    LongPoint centre;
    ASSERT_TRUE(sun.IsOnScreen(view, centre));
    Point16 point;
    TSolarBodySelection selection(sun);
    ASSERT_TRUE(selection.ProjectToView(view, point));
    EXPECT_EQ(point.v, centre.v);
    EXPECT_EQ(point.h, centre.h + size / 2);
    layer_->Draw(view, image_, Rect16{0, 0, 400, 800}, false);

    selection.bodyNumber = 4444;
    EXPECT_FALSE(selection.ProjectToView(view, point));
}

} // namespace
