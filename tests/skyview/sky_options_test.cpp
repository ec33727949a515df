/*
 * Checks the sky's option set through the bytes it writes: two sets count as equal when their
 * records match, which covers the written fields without naming each one. One helper writes a
 * record, one moves a set away from its defaults, and one reads a record back through the class
 * registry, which needs the view classes registered beforehand. The remaining tests cover the feet
 * command and the global pair of current and default options.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/class_registry.h"
#include "framework/io/handle_stream.h"
#include "framework/windows/window.h"
#include "skydata/options/option_set_list.h"
#include "skyview/sky_options.h"
#include "skyview/sky_view_classes.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/sky_fakes.h"

namespace {

// The bytes a record writes, as a string.
std::string SkyOptionsRecord(const TSkyOptions& options, std::int32_t version, bool baseOnly = false)
{
    LHandleStream stream;
    if (baseOnly) {
        // The qualified call bypasses the override and writes only the base class's part. The
        // difference in length from a full record is then the size of the sky's own part.
        options.TOptionSet::Write(stream, version);
    } else {
        options.Write(stream, version);
    }
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    // The marker returns to the start so that the block read covers the whole record.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// A set whose every field differs from the defaults.
void SkyOptionsChangeEverything(TSkyOptions& options)
{
    options.Show();
    options.lessDetailWhileScrolling = true;
    options.labelsShown = true;
    options.colour = TRGBColour{0x1111, 0x2222, 0x3333};
    options.chartView = true;
    options.ClearFeetFlag();
    options.magnitudeLimits.basicMode = false;
    options.magnitudeLimits.starOffset = 150;
    options.magnitudeLimits.deepSkyOffset = -75;
    options.magnitudeLimits.cutOffOn = true;
    // These cut-offs differ from the 600 and 1200 that a version 5 record gives on reading, so the
    // test can tell whether they came from the record.
    options.magnitudeLimits.starCutOff = 700;
    options.magnitudeLimits.deepSkyCutOff = 1000;
}

// Makes the record back through the class registry, as a list reader does.
std::unique_ptr<TSkyOptions> SkyOptionsRead(const std::string& record, std::int32_t version)
{
    // The creating call takes no version, so the version is set for the scope of this function.
    ScopedOptionsStreamVersion scoped(version);
    LHandleStream stream;
    stream.WriteBlock(record.data(), static_cast<std::int32_t>(record.size()));
    // Reading begins at byte 4 of the record, while the class to make is given by the ID in the
    // next call.
    stream.SetMarker(4, platform::PositionMode::FromStart);
    std::unique_ptr<LRegistrable> made(CreatePersistentObjectByClassID(TSkyOptions::kClassId, stream));
    // The reader must use up the record exactly; a field too many or too few for the version shows
    // here.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    auto* options = dynamic_cast<TSkyOptions*>(made.get());
    // If nothing was made, or an object of another class, the caller gets null and made still
    // deletes what it holds.
    if (options == nullptr) {
        return nullptr;
    }
    // Ownership is given up only after the cast has succeeded. Without the release two pointers
    // would delete the same object.
    made.release();
    return std::unique_ptr<TSkyOptions>(options);
}

// Versions 20 and 6 write 20 bytes of their own and version 5 writes 11. Only from version 6 on
// does a set come back with a byte-identical record.
TEST(SkyOptionsTest, OwnPartOfTheRecordFollowsTheVersion)
{
    RegisterSkyViewClasses();
    TSkyOptions options;
    SkyOptionsChangeEverything(options);
    EXPECT_EQ(options.tag, platform::MakeFourCC("SiOp"));
    EXPECT_EQ(options.id, -9000);
    EXPECT_EQ(options.group, 2);
    EXPECT_EQ(options.name.Length(), 0);

    const struct {
        std::int32_t version;
        std::size_t ownBytes;
    } cases[] = {{20, 20}, {6, 20}, {5, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string record = SkyOptionsRecord(options, c.version);
        EXPECT_EQ(record.size() - SkyOptionsRecord(options, c.version, true).size(), c.ownBytes);
        const std::unique_ptr<TSkyOptions> read = SkyOptionsRead(record, c.version);
        ASSERT_NE(read, nullptr);
        EXPECT_FALSE(read->ShowsFeet());
        EXPECT_TRUE(read->chartView);
        EXPECT_EQ(read->id, -9000);
        EXPECT_EQ(read->magnitudeLimits.starOffset, 150);
        if (c.version >= 6) {
            EXPECT_EQ(SkyOptionsRecord(*read, c.version), record);
        } else {
            // The set was written with the cut-off on and limits of 700 and 1000. From version 5
            // it comes back off with 600 and 1200, while the star offset of 150 survives.
            EXPECT_FALSE(read->magnitudeLimits.cutOffOn);
            EXPECT_EQ(read->magnitudeLimits.starCutOff, 600);
            EXPECT_EQ(read->magnitudeLimits.deepSkyCutOff, 1200);
        }
    }
}

// Both sets start from the same changes, with the feet flag cleared. SetDefaults turns the flag on
// and Reset leaves it cleared.
TEST(SkyOptionsTest, SetDefaultsAndResetDifferOnlyInTheFeetFlag)
{
    TSkyOptions withDefaults;
    TSkyOptions reset;
    SkyOptionsChangeEverything(withDefaults);
    SkyOptionsChangeEverything(reset);
    const std::string before = SkyOptionsRecord(withDefaults, 20, true);
    withDefaults.SetDefaults();
    reset.Reset();
    EXPECT_TRUE(withDefaults.ShowsFeet());
    EXPECT_FALSE(reset.ShowsFeet());
    EXPECT_FALSE(withDefaults.chartView);
    EXPECT_FALSE(reset.chartView);
    // The base fields and the magnitude limits stay as they were.
    EXPECT_EQ(SkyOptionsRecord(withDefaults, 20, true), before);
    // With the flag set by hand the full records must match, which shows that nothing else written
    // differs.
    reset.SetFeetFlag();
    EXPECT_EQ(SkyOptionsRecord(reset, 20), SkyOptionsRecord(withDefaults, 20));
}

// The command is obeyed once with a state and once without. Both calls toggle the flag and refresh
// the toggler, but only the first has a state to send the message, hence two refreshes and one
// message.
TEST(SkyOptionsTest, FeetCommandTogglesAndRefreshesTheToggler)
{
    FakeTogglerPalette toggler;
    FakeSkyState state;
    MessageRecorder recorder;
    state.AddListener(&recorder);
    TSkyOptions options;
    ASSERT_TRUE(options.ShowsFeet());

    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 text;
    options.FindCommandStatus(kCmdFeet, nullptr, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, LWindow::kCheckMark);

    EXPECT_TRUE(options.ObeyCommand(kCmdFeet, &state));
    EXPECT_FALSE(options.ShowsFeet());
    options.FindCommandStatus(kCmdFeet, nullptr, enabled, usesMark, mark, text);
    EXPECT_EQ(mark, 0);
    EXPECT_TRUE(options.ObeyCommand(kCmdFeet, nullptr));
    EXPECT_TRUE(options.ShowsFeet());
    EXPECT_EQ(toggler.refreshed, 2);
    EXPECT_EQ(recorder.messages, std::vector<std::int32_t>{kMsgSkyStateChanged});

    // Setting what is already set refreshes nothing; other commands are not
    // the set's.
    options.SetFeetFlag();
    EXPECT_EQ(toggler.refreshed, 2);
    EXPECT_FALSE(options.ObeyCommand(4010, &state));
    options.FindCommandStatus(4010, nullptr, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);
}

TEST(SkyOptionsTest, GlobalPairIsMadeOnceAndCopiesTheSkyFields)
{
    // The pair is global to the process and may already exist, so this test deletes it at the end
    // only if it was the one to make it.
    const bool madeHere = gCurrentSkyOptions == nullptr;
    CreateGlobalSkyOptions();
    TSkyOptions* current = nullptr;
    TSkyOptions* defaults = nullptr;
    GetGlobalSkyOptions(current, defaults);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(defaults, nullptr);
    EXPECT_NE(current, defaults);
    // A second call must keep the existing pair, so the pointer fetched above stays valid.
    CreateGlobalSkyOptions();
    EXPECT_EQ(gCurrentSkyOptions, current);

    // The defaults' values are kept aside because both sets are overwritten below; at the end both
    // take these values.
    TSkyOptions saved;
    saved.CopyFrom(*defaults);
    SkyOptionsChangeEverything(*current);
    defaults->CopyFrom(*current);
    EXPECT_EQ(SkyOptionsRecord(*defaults, 20), SkyOptionsRecord(*current, 20));
    current->CopyFrom(saved);
    defaults->CopyFrom(saved);
    if (madeHere) {
        DeleteGlobalSkyOptions();
        EXPECT_EQ(gCurrentSkyOptions, nullptr);
        EXPECT_EQ(gDefaultSkyOptions, nullptr);
    }
}

} // namespace
