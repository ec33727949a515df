/*
 * Checks the byte record that holds a sky view's flip, gaze, field of view and selected object.
 * Records laid out by hand are read into a shown view, and what one view writes is read into a
 * second, whose projection is then compared. The bytes do not hold their own version, so the
 * builder and the reader must be given the same one. Reading is judged by a number: 0 when it went
 * through, otherwise the code thrown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "astro/sky_projection.h"
#include "framework/io/handle_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/layers/sky_point_selection.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

// The defaults make a record that reads without error at version 20. It takes 33 bytes: 1 for the
// flag, 4 for the mode, 24 for the three doubles and 4 for selected. The version picks the fields
// and is not written itself.
struct ViewStateRecord {
    std::int32_t version = 20;
    bool flipFlag = false;
    std::int32_t flipMode = kCmdFlipNone;
    double altitude = 0.25;
    double azimuth = 1.5;
    double fieldOfView = 0.5;
    std::int32_t selected = 0;
    std::string selection;  // the selected object's record, its class id first
};

// The order of the writes is the format. Version 3 starts at the altitude, version 5 puts the flag
// before it, and from version 9 the flip mode stands between the two.
std::string ViewStateBytes(const ViewStateRecord& record)
{
    LHandleStream stream;
    if (record.version >= 4) {
        stream.WriteBoolean(record.flipFlag);
    }
    if (record.version >= 9) {
        stream.WriteSInt32(record.flipMode);
    }
    stream.WriteDouble(record.altitude);
    stream.WriteDouble(record.azimuth);
    stream.WriteDouble(record.fieldOfView);
    stream.WriteSInt32(record.selected);
    // No length goes in front of the selection, so a cut or senseless one reaches the reader just
    // as the test spelled it.
    stream.WriteBlock(record.selection.data(), static_cast<std::int32_t>(record.selection.size()));
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    // Writing leaves the marker at the end; without going back there would be nothing to read.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

std::string WrittenViewState(TSkyView& view, std::int32_t version)
{
    LHandleStream stream;
    view.WriteViewState(stream, version);
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// Other kinds of exception are not caught here and fail the test that called.
std::int32_t ReadCode(TSkyView& view, const std::string& bytes, std::int32_t version)
{
    const auto stream = SkyStreamOf(bytes);
    try {
        view.ReadViewState(*stream, version);
    } catch (const platform::CodeException& error) {
        return error.Code();
    }
    return 0;
}

// Takes the four characters without a closing zero, which would shift the fields after the class
// id. The text must have at least four.
std::string FourCharacters(const char* code)
{
    return std::string(code, 4);
}

using SkyViewStateTest = SkyViewFixture;

// The version decides which field counts. Version 3 has no flag, so its true is never written; at
// 5 and 8 a true flag means horizontal; at 9 and 20 the mode decides alone, and 5813 gives no flip
// although the flag is set.
TEST_F(SkyViewStateTest, VersionsGiveTheirFlipModes)
{
    struct Case {
        std::int32_t version;
        bool flipFlag;
        std::int32_t flipMode;
        std::int32_t expected;
    };
    const Case cases[] = {
        {3, true, 0, kCmdFlipNone},         {5, true, 0, kCmdFlipHorizontal},  {5, false, 0, kCmdFlipNone},
        {8, true, 0, kCmdFlipHorizontal},   {9, false, kCmdFlipVertical, kCmdFlipVertical},
        {20, false, kCmdFlipBoth, kCmdFlipBoth}, {20, true, 5813, kCmdFlipNone},
        {20, false, kCmdFlipHorizontal, kCmdFlipHorizontal},
    };
    // One view takes all the cases in turn, so each read must also replace the mode left by the
    // case before.
    TSkyView& view = MakeShownView();
    for (const Case& test : cases) {
        ViewStateRecord record;
        record.version = test.version;
        record.flipFlag = test.flipFlag;
        record.flipMode = test.flipMode;
        ASSERT_EQ(ReadCode(view, ViewStateBytes(record), test.version), 0) << test.version;
        EXPECT_EQ(view.GetFlipMode(), test.expected) << "version " << test.version << " mode " << test.flipMode;
        const std::int32_t kind = view.GetProjection()->GetProjectionCommand();
        // The projection's kind goes with the flip: 4802 without one, 4813 for horizontal, and
        // 4814 for a mode one above horizontal.
        EXPECT_EQ(kind, test.expected == kCmdFlipNone ? 4802 : test.expected - kCmdFlipHorizontal + 4813);
    }
}

TEST_F(SkyViewStateTest, WrittenAtVersion20ItIs33BytesAndReadsBackEqual)
{
    TSkyView& written = MakeShownView(500.0);
    written.SetFlipMode(kCmdFlipVertical);
    const std::string bytes = WrittenViewState(written, 20);
    ASSERT_EQ(bytes.size(), 33u);

    TSkyView& read = MakeShownView();
    ASSERT_EQ(ReadCode(read, bytes, 20), 0);
    EXPECT_EQ(read.GetFlipMode(), kCmdFlipVertical);
    // Scale and angles are compared with a tolerance, because the record stores the field of view
    // and the scale is worked out from it again.
    EXPECT_NEAR(read.GetProjection()->GetScale(), written.GetProjection()->GetScale(), 1e-9);
    EXPECT_NEAR(read.GetProjection()->GetAltitude(), written.GetProjection()->GetAltitude(), 1e-12);
    EXPECT_NEAR(read.GetProjection()->GetAzimuth(), written.GetProjection()->GetAzimuth(), 1e-12);
    // The first five bytes are the flag and the flip mode, which must come back exactly; the
    // doubles after them may differ by rounding.
    EXPECT_EQ(WrittenViewState(read, 20).substr(0, 5), bytes.substr(0, 5));
}

// A stored field of 0.4 gives a scale of 2.5 times the view's width, whatever scale the view had
// before.
TEST_F(SkyViewStateTest, TheScaleIsTheFrameWidthOverTheStoredField)
{
    TSkyView& view = MakeShownView();
    ViewStateRecord record;
    record.fieldOfView = 0.4;
    ASSERT_EQ(ReadCode(view, ViewStateBytes(record), 20), 0);
    EXPECT_NEAR(view.GetProjection()->GetScale(), kViewWidth / 0.4, 1e-9);
}

TEST_F(SkyViewStateTest, ShortOrDamagedRecordsAreRefused)
{
    TSkyView& view = MakeShownView();
    const std::string whole = ViewStateBytes({});
    ASSERT_EQ(whole.size(), 33u);
    // Tries the lengths 0 to 32. Those from 29 on hold all the angles and lack just part of the
    // selected field, and are refused too.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_EQ(ReadCode(view, whole.substr(0, length), 20), static_cast<std::int32_t>(platform::kCodeAssertion))
            << length;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ViewStateRecord record;
    record.altitude = nan;
    EXPECT_EQ(ReadCode(view, ViewStateBytes(record), 20), static_cast<std::int32_t>(platform::kCodeAssertion));
    record = {};
    record.azimuth = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ReadCode(view, ViewStateBytes(record), 20), static_cast<std::int32_t>(platform::kCodeAssertion));
    // The field divides the frame's width, so zero has no scale; a negative or undefined one is
    // refused with the same code.
    for (const double field : {nan, 0.0, -1.0}) {
        record = {};
        record.fieldOfView = field;
        EXPECT_EQ(ReadCode(view, ViewStateBytes(record), 20), static_cast<std::int32_t>(platform::kCodeAssertion))
            << field;
    }
}

// A bad selection does not refuse the record: the read returns 0 and the view ends up with nothing
// selected.
TEST_F(SkyViewStateTest, ASelectionThatCannotBeMadeLeavesNone)
{
    TSkyView& view = MakeShownView();
    // The view holds a selection before each read, here and again at the loop's end, so a null
    // afterwards shows that the read took it away.
    view.SelectViewCentre();
    ASSERT_NE(view.GetViewSelection(), nullptr);
    const std::string records[] = {
        FourCharacters("ZZZZ") + std::string(8, '\0'),  // unregistered
        FourCharacters("SiOp") + std::string(8, '\0'),  // a record, but not a selection
        FourCharacters("PSel") + std::string(2, '\1'),  // a body selection whose record is cut short
        FourCharacters("SpSe"),                           // a sky point without its fields
        std::string(2, 'x'),                              // not even a class id
    };
    for (const std::string& selection : records) {
        ViewStateRecord record;
        record.selected = 1;
        record.selection = selection;
        EXPECT_EQ(ReadCode(view, ViewStateBytes(record), 20), 0);
        EXPECT_EQ(view.GetViewSelection(), nullptr);
        view.SelectViewCentre();
    }
}

// More than 33 bytes means that the object's record follows the fixed fields. The two selections
// are separate objects, so they are compared by IsSame and not by address.
TEST_F(SkyViewStateTest, ASelectedSkyPointIsWrittenAndMadeBack)
{
    TSkyView& written = MakeShownView();
    written.SelectViewCentre();
    const std::string bytes = WrittenViewState(written, 20);
    EXPECT_GT(bytes.size(), 33u);

    TSkyView& read = MakeShownView();
    ASSERT_EQ(ReadCode(read, bytes, 20), 0);
    ASSERT_NE(read.GetViewSelection(), nullptr);
    EXPECT_TRUE(read.GetViewSelection()->IsSame(*written.GetViewSelection()));
}

} // namespace

namespace {

TEST_F(SkyViewStateTest, TheStreamConstructorReadsTheRecordOrThrows)
{
    LWindow& window = MakeWindow();
    const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight);
    ViewStateRecord record;
    record.flipMode = kCmdFlipBoth;
    record.fieldOfView = 0.6;
    const auto stream = SkyStreamOf(ViewStateBytes(record));
    auto* view = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *state_, 20, *stream, true);
    EXPECT_EQ(view->GetFlipMode(), kCmdFlipBoth);
    EXPECT_NEAR(view->GetProjection()->GetScale(), kViewWidth / 0.6, 1e-9);
    EXPECT_NEAR(view->GetProjection()->GetAltitude(), record.altitude, 1e-12);

    // Counted after the first view was made, so the list must come back to this size with that
    // view still in it.
    const std::size_t views = AllSkyViews().size();
    // Twenty bytes end one short of the azimuth: flag and mode take 5, the altitude runs to 13 and
    // the azimuth would run to 21.
    const auto shortStream = SkyStreamOf(ViewStateBytes(record).substr(0, 20));
    try {
        new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *state_, 20, *shortStream, true);
        ADD_FAILURE() << "a short record is refused";
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), static_cast<std::int32_t>(platform::kCodeAssertion));
    }
    // The failed new has already released the view's memory, so an entry left in the list would
    // lead to a dead object.
    EXPECT_EQ(AllSkyViews().size(), views) << "the refused view left the list";
    Paint(*view);
}

} // namespace
