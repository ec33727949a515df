/*
 * Drives one sky through changes, undos and redos, and compares the Edit menu's texts and the
 * sky's values with what should remain. A change reaches the history in one of two ways: it is
 * made first and posted as already done, or the posting itself makes it. The numbered steps of the
 * first test build on each other, so moving one shifts the texts and counts expected later. A
 * shared counter shows when the history destroys the actions it has dropped. Two shorter tests
 * check what the action makers return and that location values swap exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astro/planet_surface_location.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/core/pascal_string.h"
#include "skydata/background/background_options.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/daylight_action.h"
#include "skydata/ports/layer_action.h"
#include "skydata/stars/star_options.h"
#include "skyview/action_makers_installation.h"
#include "skyview/layer_actions.h"
#include "skyview/location_actions.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_state.h"
#include "skyview/time_actions.h"
#include "skyview/undo_history.h"
#include "tests/skyview/fake_sky_view.h"
#include "tests/skyview/sky_fixture.h"

namespace {

// Shared by every instance of the template below and not reset between tests, so a test that
// expects absolute counts has to zero it first.
int gScenarioActionsGone = 0;

// An action of the scenario that counts its destruction.
template <class Action>
class ScenarioCounted : public Action {
public:
    using Action::Action;
    ~ScenarioCounted() override { ++gScenarioActionsGone; }
};

// The texts keep their tab and shortcut, and each flag tells whether its item can be chosen.
struct ScenarioMenu {
    std::string undo;
    bool undoEnabled = false;
    std::string redo;
    bool redoEnabled = false;
};

// The Edit menu's two items as the sky asks its attachments for them.
ScenarioMenu ScenarioMenuOf(TSkyState& state)
{
    ScenarioMenu menu;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    state.ProcessCommandStatus(LCommander::kCmdUndo, menu.undoEnabled, usesMark, mark, name);
    // The same name buffer serves the redo query, so the undo text is copied out first. The check
    // after it wants gUndoText to hold the same words without the tab and shortcut.
    menu.undo = std::string(name.Text());
    EXPECT_EQ(std::string(gUndoText.Text()) + "\tCtrl+Z", menu.undo);
    state.ProcessCommandStatus(kCmdRedo, menu.redoEnabled, usesMark, mark, name);
    menu.redo = std::string(name.Text());
    EXPECT_EQ(std::string(gRedoText.Text()) + "\tCtrl+R", menu.redo);
    return menu;
}

// Every option set of the sky as its records.
std::vector<std::string> ScenarioOptionRecords(TSkyState& state)
{
    // The sky's own set comes first, then the layers' sets in list order. Layers without options
    // leave no gap, so two results compare by position only while the layer list stays the same.
    std::vector<std::string> records{OptionSetRecord(state.GetSkyOptions())};
    for (TSkyLayer* layer : state.GetLayers()) {
        if (layer->options != nullptr) {
            records.push_back(OptionSetRecord(*layer->options));
        }
    }
    return records;
}

class UndoScenarioTest : public SkyFixture {
protected:
    // Both members exist before this body runs. The makers are installed here so that tests can
    // call MakeLayerAction, and the Earth location is what makes the later casts to
    // TPlanetSurfaceLocation succeed.
    UndoScenarioTest()
    {
        SkyViewActionMakersInstallation::InstallForTheRun();
        state_->SetViewingLocation(
            std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId));
    }

    void ExpectMenu(const char* undo, const char* redo)
    {
        const ScenarioMenu menu = ScenarioMenuOf(*state_);
        EXPECT_EQ(std::string(undo) + "\tCtrl+Z", menu.undo);
        EXPECT_EQ(std::string(redo) + "\tCtrl+R", menu.redo);
        // The search with position 0 matches only at the start. "Can't Undo" gives 0, so the item
        // must be disabled; "Undo Scroll" gives npos, so it must be enabled.
        EXPECT_EQ(menu.undo.rfind("Can't", 0) != 0, menu.undoEnabled);
        EXPECT_EQ(menu.redo.rfind("Can't", 0) != 0, menu.redoEnabled);
    }

    // A scroll made by the view: it turns the gaze and is posted with its
    // tag.
    void Scroll(double longitude, bool post)
    {
        // The gaze has to be taken before the turn, because the action is posted as done and its
        // first undo puts this saved gaze back.
        const SavedGaze saved = TakeGaze(*view_);
        view_->GetProjection()->SetGazeDirection(saved.frameCode, SphericalPosition{longitude, 0.2, 1.0}, false);
        if (post) {
            state_->PostActionWithTag(
                std::make_unique<ScenarioCounted<TScrollAction>>(*state_, *view_, saved, nullptr, 2, true));
        }
    }

    // Declared ahead of view_, which is built from it; members are destroyed in reverse, so the
    // view goes before its sky.
    std::unique_ptr<TSkyState> state_ = MakeState();
    std::unique_ptr<FakeLinkedSkyView> view_ = std::make_unique<FakeLinkedSkyView>(*state_);
};

TEST_F(UndoScenarioTest, UndoAndRedoThroughOneSky)
{
    gScenarioActionsGone = 0;
    TSkyState& state = *state_;
    TTimeFlow& clock = *state.GetTimeFlow();
    TUndoHistory& history = state.GetUndoHistory();
    TSkyLayer* stars = state.FindLayerEntry(kStarLayerId);
    ASSERT_NE(nullptr, stars);
    ASSERT_NE(nullptr, stars->options);

    // 1. A new sky.
    ExpectMenu("Can't Undo", "Can't Redo");

    // 2. The stars hidden.
    stars->options->Show();
    // The action is not yet done, so posting it toggles the layer. The stars are shown beforehand
    // to make that toggle a hide.
    state.PostAction(MakeLayerAction(state, *stars->options, 39));
    EXPECT_FALSE(stars->options->shown);
    ExpectMenu("Undo Hide Stars", "Can't Redo");

    // 3. One day later.
    const double day = clock.GetJulianDay();
    clock.SetJulianDay(day + 1.0, false);
    state.PostAction(std::make_unique<ScenarioCounted<TTimeAction>>(state, day, 19, true));
    ExpectMenu("Undo Time Change", "Can't Redo");

    // 4. A scroll.
    const SphericalPosition gaze = view_->GetProjection()->GetDirection();
    Scroll(1.0, true);
    ExpectMenu("Undo Scroll", "Can't Redo");

    // 5. Two undos.
    history.Undo();
    history.Undo();
    EXPECT_DOUBLE_EQ(day, clock.GetJulianDay());
    EXPECT_NEAR(gaze.longitude, view_->GetProjection()->GetDirection().longitude, 1e-9);
    EXPECT_NEAR(gaze.latitude, view_->GetProjection()->GetDirection().latitude, 1e-9);
    ExpectMenu("Undo Hide Stars", "Redo Time Change");

    // 6. An elevation change drops the time and the scroll.
    TViewingLocation& location = *state.GetViewingLocation();
    const double elevation = location.GetElevation();
    location.SetElevation(elevation + 250.0);
    state.PostAction(std::make_unique<ScenarioCounted<TElevationAction>>(state, elevation, 5, true));
    ExpectMenu("Undo Elevation Change", "Can't Redo");
    // Posting after two undos destroyed the undone time and scroll actions. Hiding the stars and
    // the elevation change are the two that remain.
    EXPECT_EQ(2, gScenarioActionsGone);
    EXPECT_EQ(2, history.GetCount());

    // 7. Back to the start, then the stars hidden again.
    history.Undo();
    history.Undo();
    EXPECT_DOUBLE_EQ(elevation, state.GetViewingLocation()->GetElevation());
    EXPECT_TRUE(stars->options->shown);
    ExpectMenu("Can't Undo", "Redo Hide Stars");
    history.Redo();
    EXPECT_FALSE(stars->options->shown);

    // 8. Other options from a file of the Use Options menu.
    const std::vector<std::string> optionsBefore = ScenarioOptionRecords(state);
    gOptionsManager->CaptureFromSkyState(state);
    std::uint16_t shade = 0x2000;
    for (TOptionSet* set : gOptionsManager->GetCurrentSets()) {
        // The shade grows before each call, so the sets get 0x2040, 0x2080 and so on. These are
        // the manager's current sets; the sky takes the values when the command loads the saved
        // file.
        ChangeOptionSet(*set, shade += 0x40);
    }
    std::filesystem::create_directories(config_.OptionsFolder());
    gOptionsManager->SaveOptionsFile(config_.OptionsFolder() / "Deep Sky.ovo");
    const OptionsMenuBar menuBar;
    // Building comes after the file is saved and the menu bar exists, so that the file can appear
    // as the third item with the first file command.
    gOptionsManager->BuildUseOptionsMenu();
    ASSERT_EQ(kCmdFirstOptionsFile, menuBar.Items().at(2).second);
    state.ObeyCommand(kCmdFirstOptionsFile, nullptr);
    EXPECT_NE(optionsBefore, ScenarioOptionRecords(state));
    ExpectMenu("Undo Options", "Can't Redo");
    history.Undo();
    EXPECT_EQ(optionsBefore, ScenarioOptionRecords(state));
    ExpectMenu("Undo Hide Stars", "Redo Options");

    // 9. Scrolls coalesce while the last action is a scroll.
    const std::int32_t steps = history.GetCount();
    for (int move = 0; move < 3; ++move) {
        // Only the first pass posts, since its tag then makes the condition false. The gaze still
        // turns on each pass, to 0.5, 0.6 and 0.7, and the one action keeps the gaze from before
        // the first.
        Scroll(0.5 + move * 0.1, state.GetLastActionTag() != TScrollAction::kTag);
    }
    EXPECT_EQ(steps, history.GetCount());  // the options step went, one scroll came
    EXPECT_EQ(TScrollAction::kTag, state.GetLastActionTag());
    ExpectMenu("Undo Scroll", "Can't Redo");
    history.Undo();
    EXPECT_EQ(kNoActionTag, state.GetLastActionTag());
    // The undo blanked the tag, so this scroll posts an action of its own. It replaces the undone
    // one and the count stays the same.
    Scroll(2.0, state.GetLastActionTag() != TScrollAction::kTag);
    EXPECT_EQ(steps, history.GetCount());
    EXPECT_EQ(TScrollAction::kTag, state.GetLastActionTag());

    // 10. A document read into the sky empties the history.
    const int goneBefore = gScenarioActionsGone;
    state.ExecuteAttachments(kMsgBeforeRead, nullptr);
    EXPECT_EQ(0, history.GetCount());
    // Just one counted action is still alive here, the last scroll. The elevation action and the
    // earlier scroll went when newer actions replaced them.
    EXPECT_EQ(goneBefore + 1, gScenarioActionsGone);
    ExpectMenu("Can't Undo", "Can't Redo");
}

TEST_F(UndoScenarioTest, TheLayersMakersGiveTheSkyViewsActions)
{
    TSkyLayer* stars = state_->FindLayerEntry(kStarLayerId);
    ASSERT_NE(nullptr, stars);
    const std::unique_ptr<LUndoableAction> layer = MakeLayerAction(*state_, *stars->options, 38);
    const auto* layerAction = dynamic_cast<const TLayerAction*>(layer.get());
    ASSERT_NE(nullptr, layerAction);
    // The addresses are compared because the action must work on the layer's own options, not on a
    // copy.
    EXPECT_EQ(stars->options.get(), &layerAction->GetOptions());
    EXPECT_FALSE(layer->IsDone());

    TBackgroundOptions background;
    const std::unique_ptr<LUndoableAction> daylight = MakeDaylightAction(*state_, background, 35);
    ASSERT_NE(nullptr, dynamic_cast<const TDaylightAction*>(daylight.get()));
    std::int16_t list = 0;
    std::int16_t index = 0;
    // The index handed to the maker comes back unchanged, together with the string list that the
    // maker chose.
    daylight->GetDescriptionIndex(list, index);
    EXPECT_EQ(kViewActionRedoStrings, list);
    EXPECT_EQ(35, index);
}

} // namespace

namespace {

TEST_F(UndoScenarioTest, SurfaceLatLongAndElevationSwapExactly)
{
    auto& surface = dynamic_cast<TPlanetSurfaceLocation&>(*state_->GetViewingLocation());
    surface.SetLatitude(0.6);
    surface.SetLongitude(-1.2, false);
    surface.SetZoneOffset(-18000);
    surface.SetElevation(120.0);

    // The location is looked up on each call, so the reading stays valid even if a swap replaces
    // the object.
    const auto place = [&] {
        auto& current = dynamic_cast<TPlanetSurfaceLocation&>(*state_->GetViewingLocation());
        SphericalPosition position;
        current.GetSurfacePosition(position);
        return std::vector<double>{position.latitude, position.longitude, double(current.GetZoneOffset()),
                                   current.GetElevation()};
    };
    const std::vector<double> earlier = place();
    // Neither action is done yet, so posting makes the changes and keeps the earlier values for
    // the undo.
    state_->PostAction(std::make_unique<TLatLongAction>(*state_, -0.3, 2.5, 36000, 27, false));
    state_->PostAction(std::make_unique<TElevationAction>(*state_, 900.0, 5, false));
    const std::vector<double> later = place();
    EXPECT_EQ((std::vector<double>{-0.3, 2.5, 36000.0, 900.0}), later);

    state_->GetUndoHistory().Undo();
    state_->GetUndoHistory().Undo();
    // Compared without a tolerance: a swap has to bring back the stored numbers themselves, not
    // recomputed ones.
    EXPECT_EQ(earlier, place());
    state_->GetUndoHistory().Redo();
    state_->GetUndoHistory().Redo();
    EXPECT_EQ(later, place());
}

} // namespace
