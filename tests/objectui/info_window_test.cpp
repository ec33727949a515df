#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/ports/information_windows.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/event_sound_ids.h"
#include "astro/solar_body.h"
#include "astro/time_flow.h"
#include "framework/dragdrop/ole_data_object.h"
#include "framework/ports/busy_cursor.h"
#include "objectui/info_window_centre_button.h"
#include "tests/palettes/palette_window_clicks.h"
#include "objectui/info_window_opening.h"
#include "platform/drag_drop.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/sky_drop_target.h"
#include "skyview/sky_view_commands.h"
#include "skyview/undo_history.h"
#include "tests/objectui/info_window_fixture.h"
#include "tests/skyview/undo_item_text.h"

namespace {

// The gaze of a view in frame code 4.
FixedVector3 InfoTestGaze(TSkyView& view)
{
    FixedVector3 gaze;
    view.GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
    return gaze;
}

void ExpectInfoTestSameDirection(const FixedVector3& expected, const FixedVector3& actual)
{
    const Vector3 a = FixedToVector(expected);
    const Vector3 b = FixedToVector(actual);
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    EXPECT_NEAR(a.z, b.z, 1e-6);
}

// A direction a little beside another one, on the same side of the sky.
FixedVector3 InfoTestBeside(const FixedVector3& direction)
{
    Vector3 v = FixedToVector(direction);
    v.x += 0.05;
    v.y -= 0.03;
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return VectorToFixed({v.x / length, v.y / length, v.z / length});
}

// A press and release on the centre button without motion, delivered to the
// window as the window system delivers it.
void ClickCentreButton(TInfoWindow& window)
{
    ASSERT_NE(window.GetCentreButton(), nullptr);
    window.Show();
    window.Activate();
    ClickWindowPane(window, *window.GetCentreButton());
}

// A time and a location of the source sky, as its status panes drag them.
class InfoTestTimePane : public TTimeDragSource {
public:
    TSkyState* DragSkyState() override { return state; }
    double DragUniversalJulianDay() override { return julianDay; }
    bool CarriesFlow() override { return false; }
    std::int32_t DragFlowMode() override { return 0; }
    std::int32_t DragStepCount() override { return 0; }
    std::uint8_t DragStepUnit() override { return 0; }
    TSkyObjectSelection* DragObject() override { return nullptr; }

    TSkyState* state = nullptr;
    double julianDay = 0.0;
};

class InfoTestLocationPane : public TLocationDragSource {
public:
    TSkyState* DragSkyState() override { return state; }
    TSkyView* DragSkyView() override { return view; }

    TSkyState* state = nullptr;
    TSkyView* view = nullptr;
};

// Drops the source's drag onto the window through the window system's
// handler of its native window; true when the window took it.
bool DropOnInfoTestWindow(LWindow& window, platform::FourCC flavour, std::uint32_t serial,
                          std::uint16_t keyState = 0)
{
    platform::DropHandler* handler = platform::FindDropHandler(window.GetNativeWindow());
    if (handler == nullptr) {
        return false;
    }
    LOleDataObject data;
    data.SetFlavorData(flavour, &serial, sizeof serial);
    platform::DragOffer offer;
    offer.liveDragObject = &data;
    platform::DropEffect effect = platform::DropEffect::kCopy;
    handler->HandleDragEnter(offer, keyState, {5, 5}, effect);
    effect = platform::DropEffect::kCopy;
    handler->HandleDrop(offer, keyState, {5, 5}, effect);
    return effect == platform::DropEffect::kCopy;
}

class InfoWindowTest : public InfoWindowFixture {};

// Counts the busy cursor's starts and whether it runs.
class InfoTestBusyCursor : public TBusyCursorInterface {
public:
    void Start() override
    {
        ++starts;
        running = true;
    }
    void Stop() override { running = false; }
    void Check() override {}
    void Restart() override {}
    void SetLayerName(std::string_view /*name*/) override {}

    int starts = 0;
    bool running = false;
};

TEST_F(InfoWindowTest, GetInfoOpensOneWindowPerObjectAndThenBringsTheSameOnesForward)
{
    state_->AddToSelection(std::make_unique<InfoTestSelection>(1, SourceGaze(), "Vega"));
    state_->AddToSelection(std::make_unique<InfoTestSelection>(2, InfoTestBeside(SourceGaze()), "Deneb"));
    state_->AddToSelection(std::make_unique<InfoTestSelection>(3, BehindSourceGaze(), "Altair"));

    ASSERT_TRUE(sourceView_->ObeyCommand(kCmdGetInfo, nullptr));
    const std::vector<TInfoWindow*> opened = info_window_list::OpenWindows();
    ASSERT_EQ(opened.size(), 3u);
    ASSERT_TRUE(sourceView_->ObeyCommand(kCmdGetInfo, nullptr));
    EXPECT_EQ(info_window_list::OpenWindows(), opened) << "no second window for an object";
    std::vector<std::string> added = shell_.calls;
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string> {"add Altair Info", "add Deneb Info", "add Vega Info"}));

    TSkyPointSelection point(SourceGaze());
    point.OpenInfoWindow(sourceView_);
    EXPECT_EQ(info_window_list::OpenWindows().size(), 3u) << "a bare position has no window";
}

TEST_F(InfoWindowTest, AWindowIsASnapshotOfItsSourceSkyThatTheSourceNoLongerDrives)
{
    state_->GetTimeFlow()->SetJulianDay(2460384.5, false);
    for (TSolarBody* body : state_->MakeBodyList()) {
        body->SetShowOrbit(true);
    }
    InfoTestSelection vega(1, SourceGaze(), "Vega");
    TInfoWindow* window = Open(vega);
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(WindowMenuRecordingShell::TitleOf(*window), "Vega Info");
    EXPECT_TRUE(window->ShowsObject(&vega));
    EXPECT_FALSE(window->ShowsObject(nullptr));
    EXPECT_TRUE(window->IsVisible());
    const platform::ToolboxRect content = window->GetContentRectOnScreen();
    EXPECT_EQ(content.left, TInfoWindow::kOpeningLeft);
    EXPECT_EQ(content.top, TInfoWindow::kOpeningTop);

    TSkyState& shown = window->GetSkyState();
    TTimeFlow& clock = *shown.GetTimeFlow();
    EXPECT_DOUBLE_EQ(clock.GetJulianDay(), 2460384.5);
    EXPECT_EQ(clock.GetFlowMode(), 10111);
    EXPECT_EQ(clock.GetCountedStep(), (TTimeFlow::CountedStep {1, 5}));
    EXPECT_NE(shown.GetViewingLocation(), state_->GetViewingLocation()) << "a copy, not the source's";
    EXPECT_FALSE(shown.HasSelection()) << "the plain window does not select its object";
    for (TSkyState* state : {&shown, &window->GetSearchState()}) {
        const std::vector<TSkyState*>& all = TSkyState::AllSkyStates();
        EXPECT_NE(std::find(all.begin(), all.end(), state), all.end());
        for (TSolarBody* body : state->MakeBodyList()) {
            EXPECT_FALSE(body->GetShowOrbit());
        }
    }

    state_->GetTimeFlow()->SetJulianDay(2460400.5, false);
    EXPECT_DOUBLE_EQ(clock.GetJulianDay(), 2460384.5) << "the main sky's time leaves the window alone";
}

TEST_F(InfoWindowTest, DroppedTimesAndLocationsChangeTheWindowsOwnSky)
{
    records_.preferences.panToFoundObjects = 0;
    InfoTestSelection vega(1, InfoTestBeside(SourceGaze()), "Vega");
    TInfoWindow* window = Open(vega);
    ASSERT_NE(window, nullptr);
    TSkyView& viewport = AddInfoTestViewport(*window);
    const double sourceDay = state_->GetTimeFlow()->GetJulianDay();

    InfoTestTimePane time;
    time.state = state_.get();
    time.julianDay = 2460500.25;
    ASSERT_TRUE(DropOnInfoTestWindow(*window, kTimeFlavour, time.Serial()));
    EXPECT_DOUBLE_EQ(window->GetSkyState().GetTimeFlow()->GetJulianDay(), 2460500.25);
    EXPECT_DOUBLE_EQ(state_->GetTimeFlow()->GetJulianDay(), sourceDay);

    InfoTestLocationPane location;
    location.state = state_.get();
    location.view = sourceView_;
    ASSERT_TRUE(DropOnInfoTestWindow(*window, kLocationFlavour, location.Serial(), platform::kModifierAlt));
    // Alt takes the source view's gaze.
    ExpectInfoTestSameDirection(SourceGaze(), InfoTestGaze(viewport));
}

TEST_F(InfoWindowTest, OnlyTheOpeningSoundIsHeardAndABuildThatThrowsLeavesSoundsOn)
{
    InfoTestSelection vega(1, SourceGaze(), "Vega");
    vega.onName = [] { PlayApplicationSound(kSoundDropped); };
    ASSERT_NE(Open(vega), nullptr);
    EXPECT_EQ(sounds_.heard, std::vector<std::int16_t> {kSoundInfoWindowOpened});
    EXPECT_EQ(records_.preferences.soundSetLoaded, 1);

    InfoTestSelection broken(2, SourceGaze(), "Broken");
    broken.onName = [] { throw std::runtime_error("no name"); };
    EXPECT_THROW(broken.OpenInfoWindow(sourceView_), std::runtime_error);
    EXPECT_EQ(records_.preferences.soundSetLoaded, 1);
    EXPECT_EQ(info_window_list::OpenWindows().size(), 1u) << "the broken window went";
}

TEST_F(InfoWindowTest, AKindThatSelectsSelectsInItsOwnSkyAndItsViewportsFirstDrawingIsBusy)
{
    InfoTestBusyCursor cursor;
    const platform::ScopedInstall<TBusyCursorInterface> installedCursor(&cursor);
    const auto startsForOpening = [&](std::int32_t number, std::uint8_t viewportPreference) {
        records_.savedState.infoWindowViewport = viewportPreference;
        InfoTestSelection object(number, SourceGaze(), "Object " + std::to_string(number));
        object.withViewport = true;
        const int before = cursor.starts;
        TInfoWindow* window = Open(object);
        EXPECT_NE(window, nullptr);
        EXPECT_FALSE(cursor.running);
        if (window != nullptr) {
            EXPECT_TRUE(window->GetSelectFlag());
            const TSkyObjectSelection* selected = window->GetSkyState().GetSelectedObject();
            EXPECT_TRUE(selected != nullptr && selected->IsSame(object));
        }
        return cursor.starts - before;
    };
    const int withPreference = startsForOpening(1, 1);
    const int withoutPreference = startsForOpening(2, 0);
    EXPECT_EQ(withPreference - withoutPreference, 1);
    EXPECT_FALSE(state_->HasSelection()) << "the source sky selects nothing";
}

TEST_F(InfoWindowTest, AnOpeningGrowsOutOfTheObjectOnlyWhenItIsOnScreen)
{
    InfoTestSelection centred(1, SourceGaze(), "Centred");
    InfoTestSelection behind(2, BehindSourceGaze(), "Behind");
    EXPECT_TRUE(ObjectPointOnScreen(centred, *sourceView_).has_value());
    EXPECT_FALSE(ObjectPointOnScreen(behind, *sourceView_).has_value());
    EXPECT_NE(Open(behind), nullptr) << "an object off screen opens all the same";
}

TEST_F(InfoWindowTest, TheCentreButtonCentresTheObjectInTheWindowsOwnViewAsOneStep)
{
    records_.preferences.panToFoundObjects = 0;
    InfoTestSelection vega(1, InfoTestBeside(SourceGaze()), "Vega");
    TInfoWindow* window = Open(vega);
    ASSERT_NE(window, nullptr);
    TSkyView& viewport = AddInfoTestViewport(*window);
    const std::int32_t sourceSteps = state_->GetUndoHistory().GetCount();
    const std::int32_t steps = window->GetSkyState().GetUndoHistory().GetCount();

    ClickCentreButton(*window);
    ExpectInfoTestSameDirection(InfoTestBeside(SourceGaze()), InfoTestGaze(viewport));
    EXPECT_EQ(window->GetSkyState().GetUndoHistory().GetCount(), steps + 1);
    EXPECT_EQ(UndoMenuItemText(window->GetSkyState()), "Undo Centre Object");
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), sourceSteps) << "the source sky keeps its history";
    ASSERT_NE(viewport.GetViewSelection(), nullptr);
    EXPECT_TRUE(viewport.GetViewSelection()->IsSame(vega)) << "locked on the object";
}

TEST_F(InfoWindowTest, TheCentreButtonsDragCentresASkyWindowUntilItsWindowCloses)
{
    records_.preferences.panToFoundObjects = 0;
    const FixedVector3 direction = InfoTestBeside(SourceGaze());
    InfoTestSelection vega(1, direction, "Vega");
    TInfoWindow* window = Open(vega);
    ASSERT_NE(window, nullptr);
    const std::uint32_t serial = window->GetCentreButton()->Serial();
    TSkyDropTarget skyTarget(*sourceView_->GetContainingWindow(), *state_, sourceView_);
    const auto dropCentre = [&] {
        LOleDataObject data;
        data.SetFlavorData(kCentreFlavour, &serial, sizeof serial);
        platform::DropEffect effect = platform::DropEffect::kCopy;
        skyTarget.DragEnter(&data, 0, {5, 5}, effect);
        effect = platform::DropEffect::kCopy;
        skyTarget.Drop(&data, 0, {5, 5}, effect);
        return effect == platform::DropEffect::kCopy;
    };

    ASSERT_TRUE(dropCentre());
    ExpectInfoTestSameDirection(direction, InfoTestGaze(*sourceView_));
    window->AttemptClose();
    EXPECT_FALSE(dropCentre()) << "the closed window's serial names nothing";
}

TEST_F(InfoWindowTest, AViewportOfZeroSizeCountsAsNone)
{
    InfoTestSelection vega(1, InfoTestBeside(SourceGaze()), "Vega");
    TInfoWindow* window = Open(vega);
    ASSERT_NE(window, nullptr);
    TSkyView& viewport = AddInfoTestViewport(*window, 0, 0);
    const FixedVector3 gaze = InfoTestGaze(viewport);
    const std::int32_t steps = window->GetSkyState().GetUndoHistory().GetCount();

    EXPECT_EQ(window->Viewport(), nullptr);
    EXPECT_FALSE(window->AcceptsCentreDrop(&vega));
    ClickCentreButton(*window);
    window->CentreDropped(vega, true);
    EXPECT_EQ(window->GetSkyState().GetUndoHistory().GetCount(), steps);
    ExpectInfoTestSameDirection(gaze, InfoTestGaze(viewport));
}

TEST_F(InfoWindowTest, AWindowAcceptsOnlyItsOwnObjectForCentring)
{
    InfoTestSelection vega(1, SourceGaze(), "Vega");
    InfoTestSelection deneb(2, SourceGaze(), "Deneb");
    TInfoWindow* window = Open(vega);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->AcceptsCentreDrop(&vega)) << "no viewport yet";
    AddInfoTestViewport(*window);
    EXPECT_TRUE(window->AcceptsCentreDrop(&vega));
    EXPECT_FALSE(window->AcceptsCentreDrop(&deneb));
    EXPECT_FALSE(window->AcceptsCentreDrop(nullptr));
}

TEST_F(InfoWindowTest, ClosingReleasesTheMenuItemsTheListAndAnActiveViewport)
{
    InfoTestSelection vega(1, SourceGaze(), "Vega");
    InfoTestSelection deneb(2, InfoTestBeside(SourceGaze()), "Deneb");
    TInfoWindow* first = Open(vega);
    TInfoWindow* second = Open(deneb);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    SetActiveSkyView(&AddInfoTestViewport(*first));
    AddInfoTestViewport(*second);

    first->AttemptClose();
    EXPECT_EQ(ActiveSkyView(), nullptr) << "the active viewport went with its window";
    EXPECT_TRUE(info_window_list::Exists());
    second->AttemptClose();
    EXPECT_FALSE(info_window_list::Exists()) << "the list goes with the last window";
    EXPECT_EQ(shell_.calls, (std::vector<std::string> {"add Vega Info", "add Deneb Info", "remove Vega Info",
                                                       "remove Deneb Info"}));
}

TEST_F(InfoWindowTest, QuittingDeletesEveryOpenWindowThroughTheInstalledList)
{
    InfoTestSelection vega(1, SourceGaze(), "Vega");
    InfoTestSelection deneb(2, InfoTestBeside(SourceGaze()), "Deneb");
    ASSERT_NE(Open(vega), nullptr);
    ASSERT_NE(Open(deneb), nullptr);
    const std::size_t states = TSkyState::AllSkyStates().size();

    ASSERT_NE(InformationWindowList(), nullptr);
    InformationWindowList()->DeleteAll();
    EXPECT_FALSE(info_window_list::Exists());
    EXPECT_EQ(TSkyState::AllSkyStates().size(), states - 4) << "both states of both windows went";
    EXPECT_EQ(shell_.calls.size(), 4u);

    ASSERT_NE(Open(vega), nullptr);
    services_.reset();
    EXPECT_FALSE(info_window_list::Exists()) << "the services' end deletes what is still open";
    EXPECT_EQ(InformationWindowList(), nullptr);
}

TEST(InfoWindowDragDistance, TheWindowSystemsDistanceIsAtLeastOnePixel)
{
    EXPECT_GE(platform::StartDragDistance(), 1);
}

} // namespace
