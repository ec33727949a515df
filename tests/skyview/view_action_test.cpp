/*
 * Checks that each kind of view action swaps the sky between its earlier and later values. The
 * main test runs a table of creators: each one saves the old values, usually makes the change, and
 * returns the action to post; the sky is then written out as one text and compared after undo and
 * redo. The fixture sets up a sky, a linked view and a loose layer with known starting values. The
 * other tests cover single rules: who owns a swapped location, messages and sounds, action tags,
 * frames, a failing redo, and how an action finds its view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/event_sound_ids.h"
#include "astro/frame_codes.h"
#include "astro/reference_frames.h"
#include "astro/sky_projection.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "skydata/background/background_options.h"
#include "skyview/layer_actions.h"
#include "skyview/location_actions.h"
#include "skyview/options_manager.h"
#include "skyview/scroll_actions.h"
#include "skyview/settings_action.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "skyview/time_actions.h"
#include "skyview/undo_history.h"
#include "tests/skyview/fake_sky_view.h"
#include "tests/skyview/options_fixture.h"
#include "tests/support/code_of.h"
#include "tests/support/sky_fakes.h"
#include "tests/support/sky_test_selection.h"

namespace {

// A selection known by its name, at a fixed place of the J2000 sky; copies
// are the same object.
class NamedViewSelection : public TestSelection<NamedViewSelection> {
public:
    explicit NamedViewSelection(std::string name, SphericalPosition place = {0.3, 0.2, 1.0})
        : name_(std::move(name)), place_(place)
    {
    }

    void GetDirection(TSkyStateInterface& /*state*/, FixedVector3& direction, double /*date*/) override
    {
        direction = VectorToFixed(SphericalToCartesian(place_));
    }
    // Only the name counts, not the place. A selection of another class fails the cast and is
    // never the same.
    bool IsSame(const TSkyObjectSelection& other) const override
    {
        const auto* named = dynamic_cast<const NamedViewSelection*>(&other);
        return named != nullptr && named->name_ == name_;
    }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    SphericalPosition place_;
};

// A null pointer and a selection of another class both give "-", so callers can pass a view's
// selection without checking it.
std::string ViewActionNameOf(const TSkyObjectSelection* object)
{
    const auto* named = dynamic_cast<const NamedViewSelection*>(object);
    return named != nullptr ? named->Name() : std::string("-");
}

// Every entry gets the default place, so the objects of such a list differ by name only.
std::vector<std::unique_ptr<TSkyObjectSelection>> ViewActionNamedList(std::initializer_list<const char*> names)
{
    std::vector<std::unique_ptr<TSkyObjectSelection>> list;
    for (const char* name : names) {
        list.push_back(std::make_unique<NamedViewSelection>(name));
    }
    return list;
}

std::string ViewActionFigure(double value)
{
    char text[32];
    // Nine significant digits hide the rounding of repeated conversions, and tiny values become a
    // plain 0, which also removes a minus sign. So 1e-17 prints as "0", while a day such as
    // 2460000.5 still prints in full.
    std::snprintf(text, sizeof text, "%.9g", std::abs(value) < 1e-12 ? 0.0 : value);
    return text;
}

// The sky's values an action may change, as one comparable text.
std::string ViewActionSkyValues(TSkyState& state, FakeLinkedSkyView& view, TBackgroundOptions& layer)
{
    TTimeFlow& clock = *state.GetTimeFlow();
    double stepLength = 0.0;
    std::int32_t stepCount = 0;
    std::uint8_t stepUnit = 0;
    // The step length is fetched because the call returns all three, but only count and unit go
    // into the text. The unit is an 8-bit number, and std::to_string prints it as digits.
    clock.GetStep(stepLength, stepCount, stepUnit);
    TViewingLocation& location = *state.GetViewingLocation();
    Vector3 position;
    location.GetPosition(position, 0.0);
    std::string text = "time " + ViewActionFigure(clock.GetJulianDay()) + " step " + std::to_string(stepCount) + "x"
                       + std::to_string(stepUnit) + " flow " + std::to_string(clock.GetFlowMode());
    text += " location " + std::string(location.GetName()) + " elevation " + ViewActionFigure(location.GetElevation())
            + " at " + ViewActionFigure(position.x) + "," + ViewActionFigure(position.y) + "," + ViewActionFigure(position.z);
    text += " selection";
    for (const auto& selected : state.GetSelection()) {
        text += " " + ViewActionNameOf(selected.get());
    }
    const SphericalPosition gaze = view.GetProjection()->GetDirection();
    text += " gaze " + ViewActionFigure(gaze.longitude) + "," + ViewActionFigure(gaze.latitude) + " field "
            + ViewActionFigure(view.GetFieldOfViewValue()) + " view selects " + ViewActionNameOf(view.GetViewSelection());
    // The layer is passed in by the test and is not read from the sky. The feet flag is here so
    // that the settings case has a visible effect.
    text += std::string(" layer ") + (layer.shown ? "shown" : "hidden") + " daylight "
            + (layer.IsDaylight() ? "on" : "off") + " feet " + (state.GetSkyOptions().ShowsFeet() ? "on" : "off");
    return text;
}

class ViewActionTest : public SmallOptionsSky {
protected:
    ViewActionTest()
    {
        gOptionsManager = &Manager();
        state_ = std::make_unique<TSkyState>(nullptr);
        view_ = std::make_unique<FakeLinkedSkyView>(*state_, 0.8);
        // These values are the "earlier" state of the table below; creators that pass literal old
        // values, such as 10111 for the flow mode, rely on them.
        Space().SetPosition(Vector3{1.5, -0.5, 0.25});
        state_->GetTimeFlow()->SetJulianDay(2451545.0, false);
        state_->GetTimeFlow()->SetFlowMode(10111, false);
        state_->GetTimeFlow()->SetStep(3, 2);
        state_->ReplaceSelection(ViewActionNamedList({"Vega", "Deneb"}));
    }
    ~ViewActionTest() override
    {
        // The order matters: the view refers to the sky, and the sky's history may hold actions on
        // layer_. Left to the members, layer_ would be destroyed first, because it is declared
        // last.
        view_.reset();
        state_.reset();
        gOptionsManager = nullptr;
    }

    // Throws std::bad_cast unless the sky's location is a TSpaceLocation, so tests that replace
    // the location and call this again must put in another one of that class.
    TSpaceLocation& Space() { return dynamic_cast<TSpaceLocation&>(*state_->GetViewingLocation()); }
    TTimeFlow& Clock() { return *state_->GetTimeFlow(); }
    TSkyProjection& Projection() { return *view_->GetProjection(); }
    std::string Values() { return ViewActionSkyValues(*state_, *view_, layer_); }

    // The gaze and view selection a scroll's creator saves, after which it
    // turns the view.
    SavedGaze ScrollAway()
    {
        const SavedGaze saved = TakeGaze(*view_);
        // The target is fixed, so a second call without an undo in between would turn the view to
        // where it already is.
        Projection().SetGazeDirection(saved.frameCode, SphericalPosition{2.0, -0.3, 1.0}, false);
        return saved;
    }
    std::unique_ptr<TSkyObjectSelection> ViewSelectionCopy() const
    {
        // The action takes ownership of what it is given, so it gets a clone and the view keeps
        // its own selection. Without a selection the result is null.
        return view_->GetViewSelection() != nullptr ? view_->GetViewSelection()->Clone() : nullptr;
    }

    FakeSkyApplication application_;
    std::unique_ptr<TSkyState> state_;
    std::unique_ptr<FakeLinkedSkyView> view_;
    TBackgroundOptions layer_;
};

TEST_F(ViewActionTest, EveryKindUndoesToTheEarlierValuesAndRedoesToTheLaterOnes)
{
    using Creator = std::function<std::unique_ptr<TViewAction>()>;
    // A creator leaves the sky in its later state and returns an action marked as done. The layer
    // and daylight creators pass false instead and leave the change to the posting.
    struct Case {
        const char* kind;
        Creator create;
    };
    TSkyState& state = *state_;
    const std::vector<Case> cases = {
        {"SCRO",
         [&] {
             const SavedGaze saved = ScrollAway();
             return std::make_unique<TScrollAction>(state, *view_, saved, ViewSelectionCopy(), 2, true);
         }},
        {"SCRO onto an object",
         [&] {
             const SavedGaze saved = ScrollAway();
             // Copied before Altair is selected; taken afterwards, it would already be the new
             // selection and the undo would not restore the old one.
             auto before = ViewSelectionCopy();
             view_->SetSelection(std::make_unique<NamedViewSelection>("Altair", SphericalPosition{5.2, 0.15, 1.0}), true, false);
             return std::make_unique<TScrollAction>(state, *view_, saved, std::move(before), 2, true);
         }},
        {"SELE",
         [&] {
             const SavedGaze saved = TakeGaze(*view_);
             // The list must be copied before it is emptied, since the action gets its undo value
             // from this copy.
             auto before = state.CopySelection();
             state.ReplaceSelection({});
             return std::make_unique<TSelectAction>(state, *view_, saved, ViewSelectionCopy(), std::move(before), 26,
                                                    true);
         }},
        {"SZOO",
         [&] {
             const SavedGaze saved = ScrollAway();
             auto before = state.CopySelection();
             const double field = view_->GetFieldOfViewValue();
             state.ReplaceSelection(ViewActionNamedList({"M31"}));
             view_->SetFieldOfView(0.05);
             return std::make_unique<TSelectZoomAction>(state, *view_, saved, ViewSelectionCopy(), std::move(before),
                                                        field, 7, true);
         }},
        {"ZOOM",
         [&] {
             const SavedGaze saved = TakeGaze(*view_);
             const double field = view_->GetFieldOfViewValue();
             view_->SetFieldOfView(1.6);
             return std::make_unique<TZoomAction>(state, *view_, saved, ViewSelectionCopy(), field, 6, true);
         }},
        {"HOME",
         [&] {
             const SavedGaze saved = ScrollAway();
             auto before = state.CopySelection();
             const double field = view_->GetFieldOfViewValue();
             const double day = Clock().GetJulianDay();
             const std::int32_t mode = Clock().GetFlowMode();
             // The location is cloned while it is still in the sky, because SetViewingLocation
             // hands the sky a new object to own in its place.
             std::unique_ptr<TViewingLocation> location(Space().Clone(&state));
             auto home = std::make_unique<TSpaceLocation>(&state);
             home->SetName("Home");
             home->SetPosition(Vector3{0.0, 1.0, 0.0});
             state.SetViewingLocation(std::move(home));
             Clock().SetJulianDay(2460000.5, false);
             Clock().SetFlowMode(10112, false);
             state.ReplaceSelection({});
             view_->SetFieldOfView(1.2);
             return std::make_unique<THomeLocationAction>(state, *view_, saved, ViewSelectionCopy(), std::move(before),
                                                          field, day, mode, std::move(location), 46, true);
         }},
        {"ELEV",
         [&] {
             const double elevation = Space().GetElevation();
             Space().SetElevation(4.0e11);
             return std::make_unique<TElevationAction>(state, elevation, 5, true);
         }},
        {"LOCA",
         [&] {
             std::unique_ptr<TViewingLocation> before(Space().Clone(&state));
             auto moved = std::make_unique<TSpaceLocation>(&state);
             moved->SetName("Elsewhere");
             moved->SetPosition(Vector3{-3.0, 0.0, 1.0});
             state.SetViewingLocation(std::move(moved));
             return std::make_unique<TLocationAction>(state, std::move(before), 3, true);
         }},
        {"LONG in space",
         [&] {
             Vector3 ecliptic;
             Space().GetEclipticPosition(ecliptic, 0.0);
             const SphericalPosition before = CartesianToSpherical(ecliptic);
             // The distance is kept on purpose. The action stores only latitude, longitude and
             // zone offset, so after a change of distance the undo could not return to the earlier
             // position.
             Space().SetPositionFromEcliptic(SphericalToCartesian(SphericalPosition{2.5, 0.4, before.distance}));
             return std::make_unique<TLatLongAction>(state, before.latitude, before.longitude, 0, 27, true);
         }},
        {"TSTE",
         [&] {
             Clock().SetStep(7, 5);
             // The old step is passed in the reverse order of SetStep: the fixture's SetStep(3, 2)
             // appears here as 2, 3.
             return std::make_unique<TTimeStepAction>(state, 2, 3, 24, true);
         }},
        {"TIME",
         [&] {
             const double day = Clock().GetJulianDay();
             Clock().SetJulianDay(day + 1.0, false);
             return std::make_unique<TTimeAction>(state, day, 19, true);
         }},
        {"TFLO",
         [&] {
             // Day, flow mode and step all change in this case, and one action has to restore them
             // together.
             const double day = Clock().GetJulianDay();
             Clock().SetJulianDay(day - 10.0, false);
             Clock().SetStep(1, 6);
             Clock().SetFlowMode(10110, false);
             return std::make_unique<TTimeFlowAction>(state, day, 10111, 2, 3, 21, true);
         }},
        {"LAYE", [&] { return std::make_unique<TLayerAction>(state, layer_, kViewActionRedoStrings, 29, false); }},
        {"DAYL",
         [&] { return std::make_unique<TDaylightAction>(state, layer_, kViewActionRedoStrings, 35, false); }},
        {"SETT",
         [&] {
             auto kept = std::make_unique<LHandleStream>();
             // The sky's options are captured and written to the stream before the feet flag is
             // toggled, so the stream holds the earlier settings.
             gOptionsManager->CaptureFromSkyState(state);
             gOptionsManager->WriteOptionSets(*kept, kCurrentStreamVersion);
             state.GetSkyOptions().ToggleFeetFlag();
             return std::make_unique<TSettingsAction>(std::move(kept), &state, 49, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Read before create() runs, because most creators change the sky themselves.
        const std::string earlier = Values();
        std::unique_ptr<TViewAction> action = c.create();
        // An action marked as done is only recorded here, the others are carried out. The layer
        // and daylight actions thus swap on post, undo, redo and undo, four times each, which
        // gives the eight sounds expected at the end.
        state.PostAction(std::move(action));
        const std::string later = Values();
        EXPECT_NE(earlier, later);
        TUndoHistory& history = state.GetUndoHistory();
        history.Undo();
        EXPECT_EQ(earlier, Values());
        history.Redo();
        EXPECT_EQ(later, Values());
        // The second undo shows that the redo stored the earlier values again. It also returns the
        // sky to its starting values, which the next case relies on.
        history.Undo();
        EXPECT_EQ(earlier, Values());
        // Times are set at once, never deferred.
        EXPECT_FALSE(Clock().IsChangePending());
        history.Clear();
    }
    // Only the layer and daylight swaps sound; flow modes change silently.
    EXPECT_EQ(std::vector<std::int16_t>(8, kSoundLayerToggled), application_.sounds);
}

TEST_F(ViewActionTest, LocationSwapsNeverShareALocationObject)
{
    auto moved = std::make_unique<TSpaceLocation>(state_.get());
    moved->SetPosition(Vector3{-3.0, 0.0, 1.0});
    std::unique_ptr<TViewingLocation> before(Space().Clone(state_.get()));
    state_->SetViewingLocation(std::move(moved));
    auto action = std::make_unique<TLocationAction>(*state_, std::move(before), 3, true);
    // The history owns the action after the post. The pointer stays good because nothing else is
    // posted and the history is not cleared.
    TLocationAction* raw = action.get();
    state_->PostAction(std::move(action));
    // The passes alternate undo and redo, starting with undo. Before each one the action must hold
    // a location, and it must be a different object from the sky's.
    for (int swap = 0; swap < 4; ++swap) {
        const TViewingLocation* inState = state_->GetViewingLocation();
        ASSERT_NE(nullptr, raw->GetSavedLocation());
        EXPECT_NE(inState, raw->GetSavedLocation());
        if (swap % 2 == 0) {
            state_->GetUndoHistory().Undo();
        } else {
            state_->GetUndoHistory().Redo();
        }
        EXPECT_NE(inState, state_->GetViewingLocation());
    }
}

TEST_F(ViewActionTest, LatLongInSpaceKeepsTheDistanceFromTheOrigin)
{
    Vector3 start;
    Space().GetPosition(start, 0.0);
    // The starting position 1.5, -0.5, 0.25 gives the root of 2.5625, about 1.6008.
    const double distance = std::sqrt(start.x * start.x + start.y * start.y + start.z * start.z);
    state_->PostAction(std::make_unique<TLatLongAction>(*state_, -0.7, 1.1, 3600, 27, false));
    Vector3 moved;
    Space().GetPosition(moved, 0.0);
    EXPECT_NEAR(distance, std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z), 1e-12);
    Vector3 ecliptic;
    // The action's angles are ecliptic, so the direction is read in that frame.
    Space().GetEclipticPosition(ecliptic, 0.0);
    const SphericalPosition direction = CartesianToSpherical(ecliptic);
    EXPECT_NEAR(-0.7, direction.latitude, 1e-12);
    EXPECT_NEAR(1.1, direction.longitude, 1e-12);
}

TEST_F(ViewActionTest, SettingsWithoutASkySwapTheDefaultSets)
{
    TOptionsManager& manager = *gOptionsManager;
    const std::vector<std::string> earlier = OptionSetRecords(manager.GetDefaultSets());
    // Loads the default sets into the current ones, so that the stream written next holds the
    // earlier defaults.
    manager.RestoreDefaults();
    auto kept = std::make_unique<LHandleStream>();
    manager.WriteOptionSets(*kept, kCurrentStreamVersion);
    std::uint16_t shade = 0x1000;
    for (TOptionSet* set : manager.GetCurrentSets()) {
        // The first set gets 0x1100, the next 0x1200 and so on, so each set receives its own
        // shade.
        ChangeOptionSet(*set, shade += 0x100);
    }
    // Only now do the changed sets become the defaults, which is the state the action is posted as
    // having reached.
    manager.StoreDefaults();
    const std::vector<std::string> later = OptionSetRecords(manager.GetDefaultSets());
    ASSERT_NE(earlier, later);

    // A history of its own, because no sky takes part; the null sky makes the action swap the
    // manager's default sets.
    TUndoHistory history;
    history.PostAction(std::make_unique<TSettingsAction>(std::move(kept), nullptr, 49, true));
    history.Undo();
    EXPECT_EQ(earlier, OptionSetRecords(manager.GetDefaultSets()));
    history.Redo();
    EXPECT_EQ(later, OptionSetRecords(manager.GetDefaultSets()));
}

TEST_F(ViewActionTest, UndoingALayerShowsItAgainWithItsSoundAndTheChangeMessage)
{
    // Set explicitly, because the posted action toggles: only a shown layer ends up hidden and is
    // shown again by the undo.
    layer_.shown = true;
    MessageRecorder recorder;
    state_->AddListener(&recorder);
    state_->PostAction(std::make_unique<TLayerAction>(*state_, layer_, kViewActionRedoStrings, 39, false));
    EXPECT_FALSE(layer_.shown);
    // Posting already toggled the layer, so its messages and sounds are discarded and the checks
    // see those of the undo alone.
    recorder.messages.clear();
    application_.sounds.clear();
    state_->GetUndoHistory().Undo();
    EXPECT_TRUE(layer_.shown);
    EXPECT_EQ(std::vector<std::int16_t>{kSoundLayerToggled}, application_.sounds);
    EXPECT_EQ(std::vector<std::int32_t>{kMsgSkyStateChanged}, recorder.messages);
    state_->GetUndoHistory().Redo();
    EXPECT_FALSE(layer_.shown);
    EXPECT_EQ(2u, application_.sounds.size());
    // The recorder is a local object and the sky outlives it, so it has to be removed before the
    // test ends.
    state_->RemoveListener(&recorder);
}

TEST_F(ViewActionTest, AnUndoneActionBlanksTheTagOfItsOwnSky)
{
    TSkyState other(nullptr);
    // The other sky carries the same tag, so an undo that blanked tags beyond its own sky would
    // show up here.
    other.SetLastActionTag(TTimeAction::kTag);
    state_->PostActionWithTag(std::make_unique<TTimeAction>(*state_, 2451000.5, 19, false));
    EXPECT_EQ(TTimeAction::kTag, state_->GetLastActionTag());
    state_->GetUndoHistory().Undo();
    EXPECT_EQ(kNoActionTag, state_->GetLastActionTag());
    EXPECT_EQ(TTimeAction::kTag, other.GetLastActionTag());
}

TEST_F(ViewActionTest, ScrollInEquatorialOrientationReturnsToTheSameStar)
{
    state_->ObeySkyCommand(4806);
    ASSERT_EQ(4806, state_->GetOrientation());
    FixedVector3 star;
    // The gaze is compared in the J2000 equator frame, which does not depend on the orientation
    // chosen for the view.
    Projection().GetGazeVector(kFrameEquatorJ2000, star);
    const SavedGaze saved = ScrollAway();
    // The saved gaze has to carry the sky's current frame code, since its angles mean something
    // only in that frame.
    EXPECT_EQ(state_->GetReferenceFrames()->GetFrameCode(), saved.frameCode);
    state_->PostAction(std::make_unique<TScrollAction>(*state_, *view_, saved, nullptr, 2, true));
    state_->GetUndoHistory().Undo();
    FixedVector3 back;
    Projection().GetGazeVector(kFrameEquatorJ2000, back);
    const Vector3 a = FixedToVector(star);
    const Vector3 b = FixedToVector(back);
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    EXPECT_NEAR(a.z, b.z, 1e-6);
}

TEST_F(ViewActionTest, AFailingRedoLeavesHistoryStateAndTextsUnchanged)
{
    // One completed step gives the history a known count and position that the failure must not
    // disturb.
    state_->PostAction(std::make_unique<TTimeAction>(*state_, 2451000.5, 19, false));
    const std::string before = Values();
    // Without an options manager the settings action cannot swap.
    gOptionsManager = nullptr;
    // Marked as not done, so posting has to swap at once and reaches the failure.
    auto failing = std::make_unique<TSettingsAction>(std::make_unique<LHandleStream>(), state_.get(), 49, false);
    EXPECT_EQ(static_cast<std::int32_t>(platform::kCodeNilObject),
              CodeOf([&] { state_->PostAction(std::move(failing)); }));
    // Put back before the checks, so that only the post itself ran without a manager.
    gOptionsManager = &Manager();
    EXPECT_EQ(before, Values());
    // The failed action is not kept, and the current position still stands after the time change.
    EXPECT_EQ(1, state_->GetUndoHistory().GetCount());
    EXPECT_EQ(1, state_->GetUndoHistory().GetCurrent());
}

} // namespace

namespace {

TEST_F(ViewActionTest, ActionsFindTheirViewBySerialThenByTheirSkyElseSwapOnlyTheSky)
{
    // The fixture's view is linked to the same sky, so it must go first or the lookup by sky could
    // find it instead of the views made here.
    view_.reset();
    auto first = std::make_unique<FakeLinkedSkyView>(*state_, 0.8);
    const std::uint32_t firstSerial = first->GetSerial();
    EXPECT_EQ(first.get(), FindSkyViewBySerial(firstSerial));
    first->SetFieldOfView(0.2);
    // The field of 0.8 is what the undo should restore; the view itself already shows 0.2.
    state_->PostAction(std::make_unique<TZoomAction>(*state_, *first, TakeGaze(*first), nullptr, 0.8, 6, true));
    first.reset();
    EXPECT_EQ(nullptr, FindSkyViewBySerial(firstSerial));

    auto second = std::make_unique<FakeLinkedSkyView>(*state_, 1.4);
    EXPECT_NE(firstSerial, second->GetSerial());
    EXPECT_EQ(second.get(), FindSkyViewOfState(*state_));
    // The serial no longer finds a view, so the action turns to the other view of the same sky.
    // Its field goes from 1.4 to the saved 0.8.
    state_->GetUndoHistory().Undo();
    EXPECT_DOUBLE_EQ(0.8, second->GetFieldOfViewValue());

    // With no view of the sky left only the selection list changes.
    auto before = state_->CopySelection();
    state_->ReplaceSelection(ViewActionNamedList({"Polaris"}));
    state_->PostAction(std::make_unique<TSelectAction>(*state_, *second, TakeGaze(*second), nullptr,
                                                       std::move(before), 4, true));
    // The view is destroyed only after the action has been built from it and posted.
    second.reset();
    EXPECT_EQ(nullptr, FindSkyViewOfState(*state_));
    state_->GetUndoHistory().Undo();
    // The list is back to Vega and Deneb although no view exists to take the saved gaze.
    ASSERT_EQ(2, state_->GetSelectionCount());
    EXPECT_EQ("Vega", ViewActionNameOf(state_->GetSelection()[0].get()));
    state_->GetUndoHistory().Redo();
    EXPECT_EQ("Polaris", ViewActionNameOf(state_->GetSelectedObject()));
}

} // namespace
