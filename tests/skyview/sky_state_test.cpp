// The sky state over the built data folder: its selection, the messages it
// passes on and counts, the horizon test, the layer order and body look-ups.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/note_poster.h"
#include "astro/ports/open_skies.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "framework/application/periodical.h"
#include "framework/core/listener.h"
#include "framework/drawing/draw_context.h"
#include "platform/draw_device.h"
#include "platform/event_pump.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/messier/messier_options.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/stars/star_options.h"
#include "skyview/ports/palettes.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/graphics/image_test_support.h"
#include "tests/skyview/sky_fixture.h"
#include "tests/support/fake_application_shell.h"
#include "tests/support/sky_fakes.h"
#include "tests/support/sky_test_selection.h"
#include "tests/support/test_output.h"
#include "tests/skyview/skyview_fakes.h"

namespace {

// Every message a broadcaster sends, in order.
class StateMessageLog : public LListener {
public:
    // Keeps the number and drops the parameter. Tests clear the list between steps so that each
    // comparison sees only the messages of one call.
    void ListenToMessage(std::int32_t message, void* /*param*/) override { messages.push_back(message); }
    std::vector<std::int32_t> messages;
};

// Takes the plug-in manager's place for as long as it exists and records what a sky reports as its
// selected object. Nothing here owns the recorded pointers, so they are good for comparison only
// once the selection has changed.
class StatePlugIns : public TPlugInManagerInterface {
public:
    StatePlugIns() : installed_(this) {}
    void TestDrawnObject(PlugInObjectRecord& /*record*/) override {}
    void NotifySelection(TSkyStateLayersInterface& /*state*/, TSkyObjectSelection* object) override
    {
        // Null is recorded too: a sky passes it when there is no single selected object, for
        // example when two are selected.
        notified.push_back(object);
    }
    std::vector<TSkyObjectSelection*> notified;

private:
    platform::ScopedInstall<TPlugInManagerInterface> installed_;
};

// Collects the notes a sky posts as pairs of list and index, so that a test can check both which
// note came and how often.
class StateNotes : public TNotePoster {
public:
    StateNotes() : installed_(this) {}
    void PostNote(std::int16_t list, std::int16_t index) override { notes.emplace_back(list, index); }
    std::vector<std::pair<std::int16_t, std::int16_t>> notes;

private:
    platform::ScopedInstall<TNotePoster> installed_;
};

// A selection whose record names nothing a sky can select.
class StateInvalidSelection : public TestSelection<StateInvalidSelection> {
public:
    void GetDirection(TSkyStateInterface& /*state*/, FixedVector3& direction, double /*date*/) override
    {
        direction = {};
    }
    // The one answer that matters in this class. SetSelection and AddToSelection must turn such an
    // object away without a message.
    bool IsValid() const override { return false; }
};

// A selection of a given draw order that notes how its label was drawn.
class StateLabelSelection : public TestSelection<StateLabelSelection> {
public:
    // Only the draw order goes on to the base. The log belongs to the test and must outlive the
    // selection, which writes to it whenever it is drawn.
    StateLabelSelection(std::int32_t order, std::vector<std::string>* log, std::string name)
        : TestSelection(0, 0, order), log_(log), name_(std::move(name))
    {
    }
    void GetDirection(TSkyStateInterface& /*state*/, FixedVector3& direction, double /*date*/) override
    {
        direction = {};
    }
    // DrawSelected adds a suffix to the name, so the log shows which of the two calls the sky made
    // as well as their order.
    void DrawLabel(TSkyViewLayersInterface& /*view*/, bool /*erase*/) override { log_->push_back(name_); }
    void DrawSelected(TSkyViewLayersInterface& /*view*/) override { log_->push_back(name_ + " highlighted"); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// A selection whose label is a square in the colour in force.
class StateSwatchSelection : public TestSelection<StateSwatchSelection> {
public:
    StateSwatchSelection(std::int16_t left, std::int16_t top) : left_(left), top_(top) {}
    void GetDirection(TSkyStateInterface& /*state*/, FixedVector3& direction, double /*date*/) override
    {
        direction = {};
    }
    void DrawLabel(TSkyViewLayersInterface& /*view*/, bool /*erase*/) override
    {
        // The rectangle is given as top, left, bottom, right. Adding 20 to a 16-bit value gives an
        // int, which braces will not narrow, hence the casts. No colour is set here, so the square
        // shows whichever colour the caller left in force.
        gDrawContext.PaintRect({top_, left_, static_cast<std::int16_t>(top_ + 20), static_cast<std::int16_t>(left_ + 20)});
    }

private:
    std::int16_t left_;
    std::int16_t top_;
};

std::unique_ptr<TSkyPointSelection> StatePoint(Fract31 x, Fract31 y, Fract31 z)
{
    return std::make_unique<TSkyPointSelection>(FixedVector3 {x, y, z});
}

// The largest signed 32-bit value, used as the full length of an axis. Its negative fits too,
// which the horizon test needs for a point straight down.
constexpr Fract31 kStateUnit = 0x7FFFFFFF;

using SkyStateBehaviour = SkyFixture;

// Follows one selection through set, add, deselect and replace, checking the messages and the
// plug-in calls at each step. GetSelectedObject gives an object only while exactly one is
// selected, and null for none or two.
TEST_F(SkyStateBehaviour, SelectionChangesBroadcastAndReachThePlugIns)
{
    StatePlugIns plugIns;
    std::unique_ptr<TSkyState> state = MakeState();
    StateMessageLog log;
    state->AddListener(&log);

    state->SetSelection(std::make_unique<StateInvalidSelection>());
    state->AddToSelection(std::make_unique<StateInvalidSelection>());
    EXPECT_TRUE(log.messages.empty()) << "an invalid record changes nothing";
    EXPECT_TRUE(plugIns.notified.empty());
    EXPECT_EQ(state->GetSelectedObject(), nullptr) << "none selected";

    state->SetSelection(StatePoint(kStateUnit, 0, 0));
    // Both messages go out although nothing was selected before: setting a selection announces the
    // clearing first, in any case.
    EXPECT_EQ(log.messages, (std::vector<std::int32_t> {kMsgSelectionCleared, kMsgObjectSelected}));
    TSkyObjectSelection* first = state->GetSelectedObject();
    ASSERT_NE(first, nullptr) << "one selected";
    EXPECT_EQ(plugIns.notified.back(), first);

    log.messages.clear();
    // This is a different object with the same direction. It counts as already selected because
    // objects are compared by what they stand for, not by address.
    state->AddToSelection(StatePoint(kStateUnit, 0, 0));
    EXPECT_TRUE(log.messages.empty()) << "re-adding a selected object changes nothing";
    EXPECT_EQ(state->GetSelectionCount(), 1);

    state->AddToSelection(StatePoint(0, kStateUnit, 0));
    EXPECT_EQ(log.messages, std::vector<std::int32_t> {kMsgObjectSelected});
    ASSERT_EQ(state->GetSelectionCount(), 2);
    EXPECT_TRUE(state->GetSelection().front()->IsSame(*StatePoint(0, kStateUnit, 0))) << "a new one goes first";
    EXPECT_EQ(state->GetSelectedObject(), nullptr) << "two selected";
    EXPECT_EQ(plugIns.notified.back(), nullptr);

    std::vector<std::int32_t> heard;
    // The message log cannot tell when a message came in relation to the change, so this listener
    // asks the sky for its count at the moment it hears one. A local struct cannot use the test's
    // variables directly, hence the two pointers filled in below.
    struct DeselectProbe : LListener {
        TSkyState* sky;
        std::vector<std::int32_t>* counts;
        void ListenToMessage(std::int32_t message, void* /*param*/) override
        {
            if (message == kMsgSelectionCleared) {
                counts->push_back(sky->GetSelectionCount());
            }
        }
    } probe;
    probe.sky = state.get();
    probe.counts = &heard;
    state->AddListener(&probe);
    // The object to remove is found by comparison with a temporary one. Two are still counted
    // while the message goes out, and one is left afterwards, so GetSelectedObject answers again.
    state->Deselect(*StatePoint(kStateUnit, 0, 0));
    EXPECT_EQ(heard, std::vector<std::int32_t> {2}) << "10202 goes out before the record is removed";
    EXPECT_EQ(state->GetSelectedObject(), state->GetSelection().front().get());
    // The probe is declared after the state and so is destroyed before it. It is taken off the
    // listener list while both still exist.
    state->RemoveListener(&probe);

    log.messages.clear();
    const std::size_t notifiedBefore = plugIns.notified.size();
    std::vector<std::unique_ptr<TSkyObjectSelection>> replacement;
    replacement.push_back(StatePoint(0, 0, kStateUnit));
    state->ReplaceSelection(std::move(replacement));
    // Replacing sends the cleared message twice and no selected message, but the plug-ins hear of
    // it just once, with the new object. A listener that waits for the selected message would miss
    // this change.
    EXPECT_EQ(log.messages, (std::vector<std::int32_t> {kMsgSelectionCleared, kMsgSelectionCleared}));
    ASSERT_EQ(plugIns.notified.size(), notifiedBefore + 1);
    EXPECT_EQ(plugIns.notified.back(), state->GetSelectedObject());
    state->RemoveListener(&log);
}

// The first two draw orders lie on either side of the limit: 9999 belongs to the pass with false,
// 10000 and 60000 to the pass with true. Within a pass the labels follow the selection, newest
// first, and not their draw order.
TEST_F(SkyStateBehaviour, SelectedLabelsAreDrawnInTheirRange)
{
    std::unique_ptr<TSkyState> state = MakeState();
    std::vector<std::string> drawn;
    state->SetSelection(std::make_unique<StateLabelSelection>(10000, &drawn, "planet"));
    state->AddToSelection(std::make_unique<StateLabelSelection>(9999, &drawn, "star"));
    state->AddToSelection(std::make_unique<StateLabelSelection>(60000, &drawn, "guide"));
    FakeSkyView view(state.get());

    state->DrawSelectedLabels(view, false);
    EXPECT_EQ(drawn, std::vector<std::string> {"star"});
    drawn.clear();
    state->DrawSelectedLabels(view, true);
    EXPECT_EQ(drawn, (std::vector<std::string> {"guide", "planet"}));
    drawn.clear();
    state->DrawSelection(view, true);
    // With true only the front of the selection is drawn, the object added last. With false all
    // three are drawn, whatever their draw order.
    EXPECT_EQ(drawn, std::vector<std::string> {"guide highlighted"});
    drawn.clear();
    state->DrawSelection(view, false);
    EXPECT_EQ(drawn, (std::vector<std::string> {"guide highlighted", "star highlighted", "planet highlighted"}));
}

// Three swatches on grey: on the screen in the highlight colour, printed and
// in chart view in black. The top row is drawn as a whole redraw draws the
// labels, the bottom row as a change of selection draws them at once (a
// label drawn there in the pen's leftover colour stays black on a black sky
// until the next redraw).
TEST_F(SkyStateBehaviour, SelectedLabelsAreInTheHighlightColourOnlyOnTheScreen)
{
    application_.selectionColour = TRGBColour {0xDDDD, 0, 0};
    // Room for three columns and two rows of 20-pixel squares: one column for each view, one row
    // for each way of drawing.
    image_test::SmallImage canvas(60, 40);
    ASSERT_TRUE(canvas.ok);
    canvas.image.BeginDrawing();
    // Grey sets a square that was drawn in black apart from one that was not drawn at all, which
    // black paper would hide.
    canvas.image.GetDevice()->FillRectangle({0, 0, 40, 60}, platform::DeviceBrush::Solid(0x808080));
    const struct {
        std::int16_t left;
        bool printing;
        bool chartView;
    } views[] = {{0, false, false}, {20, true, false}, {40, false, true}};
    const struct {
        std::int16_t top;
        bool atOnce;
    } paths[] = {{0, false}, {20, true}};
    for (const auto& path : paths) {
        for (const auto& v : views) {
            std::unique_ptr<TSkyState> state = MakeState();
            state->SetSelection(std::make_unique<StateSwatchSelection>(v.left, path.top));
            FakeSkyView view(state.get());
            view.printing = v.printing;
            view.chartView = v.chartView;
            // Leaves blue in the pen before each drawing. A label drawn without setting its own
            // colour would come out blue and fail the checks on the low bytes, in all three views.
            gDrawContext.SetForeColor(TRGBColour {0, 0, 0xFFFF});
            if (path.atOnce) {
                state->DrawSelection(view, true);
            } else {
                state->DrawSelectedLabels(view, false);
            }
        }
    }
    canvas.image.EndDrawing();
    WriteTestOutputPng(canvas.image, "skyview/selected_label_colours.png");
    canvas.Begin();
    for (const auto& path : paths) {
        // Samples the middle of each square, rows 10 and 30 and columns 10, 30 and 50, well away
        // from the edges. The mask removes the top byte, which is not part of the colour.
        const std::int16_t v = path.top + 10;
        const std::uint32_t screen = canvas.Pixel(10, v) & 0xFFFFFF;
        // The 16-bit red 0xDDDD becomes 0xDD in eight bits. One step either way is allowed for
        // rounding, while green and blue must be exactly zero.
        EXPECT_NEAR(static_cast<int>(screen >> 16), 0xDD, 1) << std::hex << screen << " at once " << path.atOnce;
        EXPECT_EQ(screen & 0xFFFF, 0U) << std::hex << screen << " at once " << path.atOnce;
        EXPECT_EQ(canvas.Pixel(30, v) & 0xFFFFFF, 0U) << "printed, at once " << path.atOnce;
        EXPECT_EQ(canvas.Pixel(50, v) & 0xFFFFFF, 0U) << "chart view, at once " << path.atOnce;
    }
}

// A sky listens to its location and clock, passes their messages on and raises its two stamps. The
// test sends the messages, then changes the location in both ways and looks at what comes out
// last.
TEST_F(SkyStateBehaviour, MessagesArePassedOnAndCounted)
{
    CountingToolsPalette tools;
    const platform::ScopedInstall<TToolsPaletteInterface> installedTools(&tools);
    std::unique_ptr<TSkyState> state = MakeState();
    StateMessageLog log;
    state->AddListener(&log);

    const int elevationUpdates = tools.elevationUpdates;
    const std::uint32_t stamp = state->GetEphemerisStamp();
    const std::uint32_t drawing = state->GetDrawingStamp();
    // Sent by the location and not handed to the sky directly, so this also shows that the sky
    // listens to its own location.
    state->GetViewingLocation()->BroadcastMessage(kMsgElevationChanged, nullptr);
    EXPECT_EQ(tools.elevationUpdates, elevationUpdates + 1);
    EXPECT_EQ(log.messages, std::vector<std::int32_t> {kMsgLocationChanged}) << "10007 goes out as 10000";
    EXPECT_EQ(state->GetEphemerisStamp(), stamp + 1);

    for (const std::int32_t message : {kMsgLocationChanged, kMsgTimeChanged, kMsgDaylightSavingChanged}) {
        log.messages.clear();
        const std::uint32_t before = state->GetEphemerisStamp();
        const std::uint32_t drawingBefore = state->GetDrawingStamp();
        state->ListenToMessage(message, nullptr);
        EXPECT_EQ(log.messages, std::vector<std::int32_t> {message});
        EXPECT_EQ(state->GetEphemerisStamp(), before + 1) << message;
        EXPECT_EQ(state->GetDrawingStamp(), drawingBefore + 1) << message;
    }
    // One step for the elevation message and one for each of the three in the loop, so a stamp of
    // 10 would now be 14.
    EXPECT_EQ(state->GetDrawingStamp(), drawing + 4);

    log.messages.clear();
    state->ListenToMessage(kMsgFieldOfViewChanged, nullptr);
    EXPECT_TRUE(log.messages.empty()) << "other messages are ignored";

    TSolarBody* mars = state->FindBody(6);
    ASSERT_NE(mars, nullptr);
    // Gives Mars a trail so that the change of location below happens with one in place.
    mars->ToggleTrailA();
    ASSERT_NE(mars->GetTrailA(), nullptr);
    state->SetViewingLocation(std::make_unique<TSpaceLocation>(state.get()));
    // Calling back on an empty vector is undefined, so an empty log has to end the test here.
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.back(), kMsgViewingLocationChanged) << "10001 goes out last";
    EXPECT_EQ(std::count(log.messages.begin(), log.messages.end(), kMsgViewingLocationChanged), 1);
    EXPECT_TRUE(state->IsChanged());

    // The reduced replacement of scratch skies announces the new location
    // and ends with 10001 as well, without marking a change.
    state->SetChanged(false);
    log.messages.clear();
    auto scratch = std::make_unique<TSpaceLocation>(state.get());
    // The address is noted before the move, since the unique_ptr is null afterwards. It proves
    // that the sky took this very object.
    const TViewingLocation* replacement = scratch.get();
    state->ReplaceViewingLocation(std::move(scratch));
    EXPECT_EQ(state->GetViewingLocation(), replacement);
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.back(), kMsgViewingLocationChanged);
    // The flag was cleared just before, so it would be true again had this replacement marked a
    // change as SetViewingLocation does.
    EXPECT_FALSE(state->IsChanged());
    state->RemoveListener(&log);
}

// The list keeps the order of construction and gives the same skies through the interface.
// Destroying the older one first shows that a sky removes itself from any place, not only from the
// end.
TEST_F(SkyStateBehaviour, StatesJoinTheOpenSkiesAndLeaveThem)
{
    std::unique_ptr<TSkyState> first = MakeState();
    std::unique_ptr<TSkyState> second = MakeState();
    EXPECT_EQ(TSkyState::AllSkyStates(), (std::vector<TSkyState*> {first.get(), second.get()}));
    EXPECT_EQ(OpenSkyStates(), (std::vector<TSkyStateInterface*> {first.get(), second.get()}));
    first.reset();
    EXPECT_EQ(TSkyState::AllSkyStates(), std::vector<TSkyState*> {second.get()});
    second.reset();
    EXPECT_TRUE(TSkyState::AllSkyStates().empty());
    EXPECT_EQ(platform::Installed<TOpenSkies>::Find(), nullptr) << "no service without skies";
}

// A time set with true waits, and only idle time after the deadline puts it into effect. The fake
// ticks stand still until advanced, so the first round of idling must change nothing and the
// second must land the change.
TEST_F(SkyStateBehaviour, TheSkysClockLandsADeferredChangeInTheLoopsIdleTime)
{
    FakeTicks ticks;
    std::unique_ptr<TSkyState> state = MakeState();
    TTimeFlow& clock = *state->GetTimeFlow();
    clock.SetJulianDay(kJulianDayJ2000, false);
    clock.SetJulianDay(kJulianDayJ2000 + 1.0, true);
    LPeriodical::DevoteTimeToIdlers(platform::MakeNullToolboxEvent());
    EXPECT_TRUE(clock.IsChangePending()) << "not before its deadline";
    ticks.Advance(TSkyClock::kDeferTicks);
    LPeriodical::DevoteTimeToIdlers(platform::MakeNullToolboxEvent());
    EXPECT_FALSE(clock.IsChangePending());
    EXPECT_EQ(clock.GetJulianDay(), kJulianDayJ2000 + 1.0);
}

// The ordered list must have every layer of the sky, planets in front, with search orders that do
// not fall. Equal search orders are allowed by the comparison.
TEST_F(SkyStateBehaviour, FindOrderPutsThePlanetsFirstAndTheStarsAfterTheMessierObjects)
{
    std::unique_ptr<TSkyState> state = MakeState();
    const std::vector<TSkyLayer*>& order = state->GetLayersByOrder();
    ASSERT_EQ(order.size(), state->GetLayers().size());
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), state->GetPlanetsLayer());
    const auto positionOf = [&](std::int32_t id) {
        return std::find(order.begin(), order.end(), state->FindLayerEntry(id)) - order.begin();
    };
    // These two checks must come before the comparison. A layer that is missing would get the
    // position behind the last one, and a missing star layer would then pass the test by accident.
    ASSERT_NE(state->FindLayerEntry(kMessierLayerId), nullptr);
    ASSERT_NE(state->FindLayerEntry(kStarLayerId), nullptr);
    EXPECT_LT(positionOf(kMessierLayerId), positionOf(kStarLayerId));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [](const TSkyLayer* a, const TSkyLayer* b) {
        return a->searchOrder < b->searchOrder;
    }));
    EXPECT_NE(state->GetBackgroundLayer(), nullptr);
    EXPECT_NE(state->GetConstellationsLayer(), nullptr);
}

TEST_F(SkyStateBehaviour, AnUnknownBodyNameGivesTheEarthWithOneNote)
{
    StateNotes notes;
    FakeApplicationShell shell;
    LCommander application(nullptr);
    shell.program = &application;
    // The commander is a local variable, so it is taken off duty at the end of the test, before it
    // is destroyed.
    LCommander::PutOnDuty(&application);
    std::unique_ptr<TSkyState> state = MakeState();

    EXPECT_EQ(state->FindBodyByName("Mars"), state->FindBody(6));
    EXPECT_TRUE(notes.notes.empty());
    // An unknown name still gives a body, never null here, so the note is the only sign that the
    // name was not found.
    EXPECT_EQ(state->FindBodyByName("Vulcan"), state->FindBody(TPlanetSurfaceLocation::kEarthId));
    EXPECT_EQ(notes.notes, (std::vector<std::pair<std::int16_t, std::int16_t>> {{10030, 15}}));
    const std::vector<TSolarBody*> bodies = state->MakeBodyList();
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.front(), state->GetRootBody()) << "depth first from the root";

    // A document whose location stands on a body this sky lacks reads onto
    // the Earth, with the note once (the checking pass shows none).
    auto mars = std::make_unique<TPlanetSurfaceLocation>(state.get(), 6);
    mars->SetName("Nowhere");
    state->SetViewingLocation(std::move(mars));
    std::string bytes = WriteSkyStateBytes(*state);
    // The body number follows the 34-byte clock record, the 4-byte tag and the fixed-size name
    // field. The next line checks that the location record really begins at 34.
    const std::size_t bodyField = 34 + 4 + TViewingLocation::kNameFieldSize;
    ASSERT_EQ(bytes.substr(34, 4), "PlLo");
    // The four bytes are 999 with the highest first. The length 4 has to be given, because the
    // leading zero would otherwise end the string at once.
    bytes.replace(bodyField, 4, std::string("\0\0\x03\xE7", 4));
    notes.notes.clear();
    state->Read(*SkyStreamOf(bytes), kCurrentStreamVersion);
    EXPECT_EQ(state->GetViewingLocation()->GetBody(), state->FindBody(TPlanetSurfaceLocation::kEarthId));
    EXPECT_EQ(notes.notes.size(), 1U);

    LCommander::TakeOffDuty(&application, nullptr);
}

// An observer on the Earth in the local orientation, the filled horizon
// shown, and a point at the nadir: below the horizon until one condition
// fails.
TEST_F(SkyStateBehaviour, BelowTheHorizonOnlyWhenEveryConditionHolds)
{
    struct Case {
        const char* what;
        // Runs after the common setup and takes away a single condition, so a wrong answer points
        // straight at the one the horizon test overlooks.
        std::function<void(TSkyState&, TPlanetsLayer&)> change;
        bool below;
    };
    const Case cases[] = {
        {"all conditions", [](TSkyState&, TPlanetsLayer&) {}, true},
        {"in space",
         [](TSkyState& state, TPlanetsLayer&) { state.SetViewingLocation(std::make_unique<TSpaceLocation>(&state)); },
         false},
        {"planets hidden", [](TSkyState&, TPlanetsLayer& planets) { planets.options->shown = false; }, false},
        {"horizon hidden", [](TSkyState&, TPlanetsLayer& planets) { planets.horizonOptions->shown = false; }, false},
        {"outline horizon",
         [](TSkyState&, TPlanetsLayer& planets) { planets.horizonOptions->horizonStyle = kHorizonOutline; }, false},
        {"equatorial orientation",
         [](TSkyState& state, TPlanetsLayer&) { state.ObeyCommand(kCmdOrientEquatorial, nullptr); }, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TSkyState> state = MakeState();
        state->SetViewingLocation(
            std::make_unique<TPlanetSurfaceLocation>(state.get(), TPlanetSurfaceLocation::kEarthId));
        state->ObeyCommand(kCmdOrientLocal, nullptr);
        auto* planets = dynamic_cast<TPlanetsLayer*>(state->GetPlanetsLayer());
        ASSERT_NE(planets, nullptr);
        planets->options->shown = true;
        planets->horizonOptions->shown = true;
        planets->horizonOptions->horizonStyle = kHorizonFilled;
        FixedVector3 nadir;
        // Straight down is the negative third axis of the local frame. It is converted before the
        // case makes its change, so the point stays the same direction in the sky even when the
        // observer then moves into space.
        state->GetReferenceFrames()->ConvertBetweenFrames(kFrameLocal, kFrameEquatorJ2000,
                                                         FixedVector3 {0, 0, -kStateUnit}, nadir);
        TSkyPointSelection point(nadir);
        c.change(*state, *planets);
        EXPECT_EQ(state->IsBelowHorizon(point), c.below) << c.what;
        if (c.below) {
            FixedVector3 zenith;
            state->GetReferenceFrames()->ConvertBetweenFrames(kFrameLocal, kFrameEquatorJ2000,
                                                             FixedVector3 {0, 0, kStateUnit}, zenith);
            TSkyPointSelection high(zenith);
            EXPECT_FALSE(state->IsBelowHorizon(high)) << "the zenith is above";
            // The Earth lies under the observer's feet, yet it must not count as below the
            // horizon. This and the zenith are checked only in the case where all conditions hold,
            // since elsewhere the answer would be false anyway.
            TSolarBodySelection earth(*state->FindBody(TPlanetSurfaceLocation::kEarthId));
            EXPECT_FALSE(state->IsBelowHorizon(earth)) << "the observer's own planet";
        }
    }
}

} // namespace
