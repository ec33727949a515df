/*
 * Runs a plug-in manager against scripted probe libraries and a sky view, and checks what the
 * plug-ins receive. A test fills in a probe's script, loads the folder, calls the manager as the
 * program would, and then reads the selectors and blocks the probe recorded. Wishes must be in the
 * script before loading, while later answers can still be changed between calls. The last test
 * uses a throwing library instead and reads its failures from standard error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/reference_frames.h"
#include "framework/commands/menu.h"
#include "framework/dragdrop/ole_data_object.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_layer_type.h"
#include "skyview/sky_view_commands.h"
#include "tests/web/plug_in_sky_fixture.h"
#include "tools/datawriter/star_catalogue_writers.h"
#include "web/plug_in_manager.h"

namespace {

using PlugInNotifications = PlugInSkyTest;

// A set drops order and repetition, so comparisons built on it show which calls reached a plug-in,
// not how often or in what sequence.
std::set<std::int32_t> SelectorsOf(const ProbeCopy& probe)
{
    const std::vector<std::int32_t> all = probe.Selectors();
    return {all.begin(), all.end()};
}

// Each call reaches the plug-ins its kind names: notifications every one in
// load order, questions until the first answers, the Telescope menu's only
// the telescope plug-in, a plug-in's own calls only that plug-in.
TEST_F(PlugInNotifications, EachCallReachesThePlugInsItsKindNames)
{
    TSkyView& view = View();
    ProbeCopy& first = folder_.AddProbe("a.plug");
    ProbeCopy& answering = folder_.AddProbe("b.plug");
    ProbeCopy& last = folder_.AddProbe("c.plug");
    // Only the middle plug-in answers, so a question must pass a.plug, stop at b.plug and leave
    // c.plug unasked.
    ProbeScript& answers = answering.Script();
    answers.wishes.claimsTelescope = 1;
    answers.wishes.wantsIdle = 1;
    answers.wishes.wantsSettingsItem = 1;
    answers.handleContextCommand = 1;
    answers.dropAccepts = 1;
    answers.findAnswers = 1;
    answers.giveObjectTest = 1;
    SetPlugInFieldText(answers.findAnswer, "Vega");
    TPlugInManager& manager = folder_.Load();

    TSkyPointSelection point(Above());
    manager.FrontSkyViewChanged(&view);
    manager.ViewChanged(view);
    manager.NotifySelection(*sky_, &point);
    manager.ReportHoveredObject(&point, sky_);
    LMenu menu(LMenu::kSkyContextMenuID);
    manager.AddContextMenuItems(menu, &point, *sky_, false);
    EXPECT_TRUE(manager.OfferContextCommand(&point, *sky_, false, 3, 7000));
    LOleDataObject drag;
    EXPECT_TRUE(manager.DropQuery(drag, 0, &view).accept);
    manager.Drop(drag, 0, *sky_, &point);
    LPascalString255 answer;
    EXPECT_TRUE(manager.FindByName(LPascalString255("vega"), answer));
    manager.ResetFind();
    Idle();
    // b.plug is loaded second and has index 2: 5602 is its About item and 5653 its settings item.
    manager.ObeyCommand(5602);
    manager.ObeyCommand(5653);
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    manager.FindCommandStatus(8203, enabled, usesMark, mark, name);
    for (const std::int32_t command : {8200, 8203, 8204, 8205}) {
        manager.ObeyCommand(command);
    }
    // These four commands need the view too, so they go through TelescopeCommand rather than
    // ObeyCommand.
    for (const std::int32_t command : {kCmdTelescopeUpdateTime, kCmdTelescopeUpdateLocation, kCmdTelescopeSlew,
                                       kCmdTelescopeSync}) {
        manager.TelescopeCommand(command, view);
    }
    // Unloading comes before the comparison so that the shut-down call is among the recorded
    // selectors.
    folder_.Unload();

    const std::set<std::int32_t> toAll = {0, 1, 5, 6, 11, 12, 14, 17, 18, 20};
    std::set<std::int32_t> firstGot = toAll;
    // These are the three questions b.plug answered: a.plug was asked before it and declined, and
    // c.plug was not reached.
    firstGot.insert({15, 16, 19});
    std::set<std::int32_t> answeringGot = firstGot;
    answeringGot.insert({4, 7, 8});
    // Nine selectors match the nine telescope calls above: one status query, four menu commands
    // and four commands with the view.
    for (std::int32_t selector = 22; selector <= 30; ++selector) {
        answeringGot.insert(selector);
    }
    EXPECT_EQ(SelectorsOf(first), firstGot);
    EXPECT_EQ(SelectorsOf(answering), answeringGot);
    EXPECT_EQ(SelectorsOf(last), toAll);
}

// The view record gives the view's centre in the sky's orientation frame
// (2 pi less its longitude) and in the equatorial frame of date, and its
// scale.
TEST_F(PlugInNotifications, TheViewRecordDescribesTheFrontView)
{
    TSkyView& view = View();
    ProbeCopy& probe = folder_.AddProbe("a.plug");
    TPlugInManager& manager = folder_.Load();
    manager.FrontSkyViewChanged(&view);
    const auto record = probe.LastBlock<PlugInViewRecord>(kPlugInFrontViewChanged);

    TSkyProjection& projection = *view.GetProjection();
    TReferenceFrames& frames = *sky_->GetReferenceFrames();
    FixedVector3 gaze;
    projection.GetGazeVector(frames.GetFrameCode(), gaze);
    const SphericalPosition inFrame = CartesianToSpherical(FixedToVector(gaze));
    projection.GetGazeVector(kFrameEquatorOfDate, gaze);
    const SphericalPosition equatorial = CartesianToSpherical(FixedToVector(gaze));
    // A frame longitude of 1.0 is recorded as about 5.283; the right ascension below is taken over
    // without this reversal.
    EXPECT_DOUBLE_EQ(record.longitude, kTwoPi - inFrame.longitude);
    EXPECT_DOUBLE_EQ(record.latitude, inFrame.latitude);
    EXPECT_DOUBLE_EQ(record.rightAscension, equatorial.longitude);
    EXPECT_DOUBLE_EQ(record.declination, equatorial.latitude);
    EXPECT_DOUBLE_EQ(record.scale, projection.GetScale());
    // The selection follows the front view's change: none here.
    EXPECT_FALSE(probe.Last(kPlugInSelectionChanged)->hadBlock);
    // No front view: a null record.
    manager.FrontSkyViewChanged(nullptr);
    EXPECT_FALSE(probe.Last(kPlugInFrontViewChanged)->hadBlock);
}

// The object information of a bright star and of a bare sky point.
TEST_F(PlugInNotifications, ObjectInformationOfAStarAndOfAPoint)
{
    View();
    ProbeCopy& probe = folder_.AddProbe("a.plug");
    TPlugInManager& manager = folder_.Load();
    datawriter::SAOStarInput input;
    // The angles are in radians: 4.87356 is about 279.23 degrees or 18.62 hours, and 0.67690 is
    // about 38.78 degrees.
    input.rightAscension = 4.87356;
    input.declination = 0.67690;
    input.magnitude = 3;
    input.saoNumber = 67174;
    SAOStarRecord record;
    const auto bytes = datawriter::EncodeSAOStarRecord(input, -1);
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    TSAOStarSelection star(record, LPascalString255("Vega"));

    manager.NotifySelection(*sky_, &star);
    auto info = probe.LastBlock<PlugInObjectInfo>(kPlugInSelectionChanged);
    LPascalString255 text;
    star.GetName(text, *sky_);
    EXPECT_EQ(PlugInFieldText(info.name), std::string(text.Text()));
    EXPECT_EQ(info.kind, TStarLayerType::kObjectKind);
    // Both codes are compared as unsigned 32-bit values, so one above 0x7FFFFFFF still matches if
    // the block holds it as a negative number.
    EXPECT_EQ(static_cast<std::uint32_t>(info.identityCode), star.GetIdentityCode());
    EXPECT_EQ(info.layerTypeId, 9000);
    EXPECT_EQ(info.catalogueObject, 1);
    EXPECT_EQ(PlugInFieldText(info.constellation), "Lyra");
    // The tolerance of 0.01 radians is about 0.57 degrees: it allows for small shifts between the
    // catalogue position and the reported one, but not for a wrong unit or swapped coordinates.
    EXPECT_NEAR(info.rightAscension, 4.87356, 0.01);
    EXPECT_NEAR(info.declination, 0.6769, 0.01);
    EXPECT_NE(info.selectionToken, nullptr);
    // The token is the address of the interface part of the sky state. Converting to that base
    // first matters because a base part can lie at another address than the whole object.
    EXPECT_EQ(info.skyStateToken, static_cast<const void*>(static_cast<TSkyStateLayersInterface*>(sky_)));

    TSkyPointSelection point(Above());
    manager.ReportHoveredObject(&point, sky_);
    info = probe.LastBlock<PlugInObjectInfo>(kPlugInHoverChanged);
    EXPECT_EQ(info.catalogueObject, 0);
    // Above the view's gaze: the local latitude is the gaze's altitude.
    EXPECT_GT(info.localLatitude, 0.0);
    manager.ReportHoveredObject(nullptr, nullptr);
    EXPECT_FALSE(probe.Last(kPlugInHoverChanged)->hadBlock);
}

// A plug-in's context items follow the view's own: separators as
// separators, texts as given, items without a command left out, at most
// sixteen taken.
TEST_F(PlugInNotifications, ContextItemsFollowTheViewsItems)
{
    View();
    ProbeCopy& probe = folder_.AddProbe("a.plug");
    ProbeScript& script = probe.Script();
    script.contextItemCount = 4;
    script.contextItems[0].command = 7101;
    SetPlugInFieldText(script.contextItems[0].text, "Look & see");
    script.contextItems[1].separator = 1;
    // Command 0 without the separator flag makes this entry invalid, so its text must not appear.
    script.contextItems[2].command = 0;
    SetPlugInFieldText(script.contextItems[2].text, "never");
    script.contextItems[3].command = 7102;
    SetPlugInFieldText(script.contextItems[3].text, "Second-(");
    TPlugInManager& manager = folder_.Load();
    LMenu menu(LMenu::kSkyContextMenuID);
    menu.InsertItem(LPascalString255("View item"), 6000, 0);
    TSkyPointSelection point(Above());
    manager.AddContextMenuItems(menu, &point, *sky_, true);
    // One item of the view plus three of the plug-in's four: 7101 at position 2, the separator at
    // 3 and 7102 at 4.
    ASSERT_EQ(menu.CountItems(), 4);
    EXPECT_EQ(menu.CommandFromIndex(2), 7101);
    LPascalString255 text;
    menu.GetItemText(2, text);
    // A single ampersand would mark a keyboard shortcut in a Windows menu, so it is doubled to
    // show as a plain character.
    EXPECT_EQ(std::string(text.Text()), "Look && see");
    // Item counts from 0 and CommandFromIndex from 1, so Item(2) is the third entry, between the
    // two commands.
    EXPECT_EQ(menu.GetMenuHandle()->Item(2)->separator, true);
    EXPECT_EQ(menu.CommandFromIndex(4), 7102);
    menu.GetItemText(4, text);
    EXPECT_EQ(std::string(text.Text()), "Second-(");
    const auto block = probe.LastBlock<PlugInContextMenuBlock>(kPlugInContextMenu);
    EXPECT_EQ(block.isSelection, 1);
    // The script offers four items, yet the recorded count is 0: the probe keeps the block as it
    // arrived, before writing its answer.
    EXPECT_EQ(block.itemCount, 0);
    EXPECT_EQ(block.hostMenuToken, static_cast<const void*>(&menu));

    // A count beyond the array is taken as its sixteen items.
    script.contextItemCount = 1000;
    // Every entry becomes a separator, so none is left out for lacking a command and the menu's
    // count equals the number of entries taken.
    for (PlugInMenuItem& item : script.contextItems) {
        item = {};
        item.separator = 1;
    }
    // A fresh menu starts without the view's item, so all sixteen entries counted come from the
    // plug-in.
    LMenu more(LMenu::kSkyContextMenuID);
    manager.AddContextMenuItems(more, &point, *sky_, false);
    EXPECT_EQ(more.CountItems(), 16);
}

// An exception out of a C++ plug-in's entry point: at initialise the plug-in
// is left out; later it costs one line on standard error and nothing more.
TEST_F(PlugInNotifications, ExceptionsOutOfAPlugInAreCaughtAtTheCall)
{
    using ThrowAt = void (*)(std::int32_t);
    struct Case {
        std::int32_t selector;
        bool loaded;
    };
    for (const Case c : {Case {kPlugInInitialise, false}, Case {kPlugInFindReset, true}}) {
        SCOPED_TRACE(c.selector);
        const std::filesystem::path copy = folder_.CopySample("thrower", "thrower.plug");
        // The test opens the same file that the manager will load. A process shares one loaded
        // copy of a library, so the selector set here also applies to the manager's calls; the
        // library must therefore stay open across Load.
        platform::SharedLibrary library;
        std::string error;
        ASSERT_TRUE(library.Open(copy, error)) << error;
        reinterpret_cast<ThrowAt>(library.Symbol("ThrowAtSelector"))(c.selector);
        // Capturing starts before Load because the initialise case already reports its exception
        // there.
        testing::internal::CaptureStderr();
        TPlugInManager& manager = folder_.Load();
        // In the first case no plug-in is left to receive this call; in the second it triggers the
        // exception, and the plug-in must still be listed afterwards.
        manager.ResetFind();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(manager.PlugIns().size(), c.loaded ? 1U : 0U);
        EXPECT_NE(errors.find("thrower.plug"), std::string::npos) << errors;
        // The report must name the selector as well as the file, so that the failing call can be
        // told from the message.
        EXPECT_NE(errors.find("call " + std::to_string(c.selector)), std::string::npos) << errors;
        folder_.Unload();
    }
}

} // namespace
