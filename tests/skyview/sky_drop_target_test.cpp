#include "skyview/sky_drop_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/event_sound_ids.h"
#include "astro/planet_surface_location.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "framework/dragdrop/ole_data_object.h"
#include "framework/io/handle_stream.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/options/option_set.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_drag_sources.h"
#include "skyview/undo_history.h"
#include "tests/skyview/options_fixture.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/skyview/undo_item_text.h"
#include "tests/support/scratch_folder.h"

namespace {

// A time pane of a sky, or of an object outside every sky.
class DropTestTimePane : public TTimeDragSource {
public:
    TSkyState* DragSkyState() override { return state; }
    double DragUniversalJulianDay() override { return julianDay; }
    bool CarriesFlow() override { return carriesFlow; }
    std::int32_t DragFlowMode() override { return flowMode; }
    std::int32_t DragStepCount() override { return stepCount; }
    std::uint8_t DragStepUnit() override { return stepUnit; }
    TSkyObjectSelection* DragObject() override { return object; }

    TSkyState* state = nullptr;
    double julianDay = 0.0;
    bool carriesFlow = false;
    std::int32_t flowMode = 0;
    std::int32_t stepCount = 0;
    std::uint8_t stepUnit = 0;
    TSkyObjectSelection* object = nullptr;
};

class DropTestLocationPane : public TLocationDragSource {
public:
    DropTestLocationPane(TSkyState* state, TSkyView* view) : state_(state), view_(view) {}
    TSkyState* DragSkyState() override { return state_; }
    TSkyView* DragSkyView() override { return view_; }

private:
    TSkyState* state_;
    TSkyView* view_;
};

class DropTestCentreButton : public TCentreDragSource {
public:
    explicit DropTestCentreButton(TSkyObjectSelection* object) : object_(object) {}
    TSkyObjectSelection* DragObject() override { return object_; }

private:
    TSkyObjectSelection* object_;
};

// The data of a drag of the source, as the framework's drag makes it: the
// flavour with the source's serial.
std::unique_ptr<LOleDataObject> DropTestDragOf(platform::FourCC flavour, std::uint32_t serial)
{
    auto data = std::make_unique<LOleDataObject>();
    data->SetFlavorData(flavour, &serial, sizeof serial);
    return data;
}

// The data of a drag from the desktop offering the file.
std::unique_ptr<LOleDataObject> DropTestFileDrag(const std::filesystem::path& file)
{
    auto data = std::make_unique<LOleDataObject>();
    data->SetFirstDroppedFile(file);
    return data;
}

std::string DropTestLocationRecord(const TSkyState& state)
{
    LHandleStream stream;
    state.GetViewingLocation()->WriteToStream(stream);
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

std::vector<std::string> DropTestOptionRecords(TSkyState& state)
{
    std::vector<std::string> records {OptionSetRecord(state.GetSkyOptions())};
    for (TSkyLayer* layer : state.GetLayers()) {
        if (layer->options != nullptr) {
            records.push_back(OptionSetRecord(*layer->options));
        }
    }
    return records;
}

FixedVector3 DropTestGaze(TSkyView& view)
{
    FixedVector3 gaze;
    view.GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
    return gaze;
}

void ExpectSameDirection(const FixedVector3& expected, const FixedVector3& actual)
{
    const Vector3 a = FixedToVector(expected);
    const Vector3 b = FixedToVector(actual);
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    EXPECT_NEAR(a.z, b.z, 1e-6);
}

// A target sky in a window with its view, the sky window's drop target on
// it, and a second sky in a window of its own to drag from.
class SkyDropTargetTest : public SkyViewFixture {
protected:
    SkyDropTargetTest()
    {
        targetWindow_ = &MakeWindow();
        targetView_ = &MakeView(*targetWindow_);
        target_ = std::make_unique<TSkyWindowDropTarget>(*targetWindow_, *state_, targetView_, nullptr);
        sourceState_ = MakeState();
    }

    // A view of the source sky in a window of its own.
    TSkyView& MakeSourceView()
    {
        LWindow& window = MakeWindow();
        const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight);
        auto* view = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *sourceState_, 0.9,
                                  1.0, -1.0, false);
        view->FinishCreate();
        return *view;
    }

    // Enters the target with the drag: whether it is accepted.
    bool Enter(LOleDataObject& data, std::uint16_t keyState = 0)
    {
        platform::DropEffect effect = platform::DropEffect::kCopy;
        target_->DragEnter(&data, keyState, {0, 0}, effect);
        platform::DropEffect moved = platform::DropEffect::kCopy;
        target_->DragOver(keyState, {5, 5}, moved);
        EXPECT_EQ(effect, moved) << "a move over the window keeps the answer";
        return effect == platform::DropEffect::kCopy;
    }
    bool DropOn(LOleDataObject& data, std::uint16_t keyState = 0)
    {
        Enter(data, keyState);
        platform::DropEffect effect = platform::DropEffect::kCopy;
        target_->Drop(&data, keyState, {5, 5}, effect);
        return effect == platform::DropEffect::kCopy;
    }

    std::vector<std::int16_t> DragSounds() const
    {
        std::vector<std::int16_t> sounds;
        std::copy_if(application_.sounds.begin(), application_.sounds.end(), std::back_inserter(sounds),
                     [](std::int16_t id) { return id >= kSoundDragEntered && id <= kSoundDropped; });
        return sounds;
    }

    // An options file holding every set changed from this sky's.
    std::filesystem::path WriteChangedOptionsFile()
    {
        gOptionsManager->CaptureFromSkyState(*state_);
        std::uint16_t shade = 0x3000;
        for (TOptionSet* set : gOptionsManager->GetCurrentSets()) {
            ChangeOptionSet(*set, shade += 0x40);
        }
        const std::filesystem::path file = files_ / "Changed.ovo";
        gOptionsManager->SaveOptionsFile(file);
        gOptionsManager->CaptureFromSkyState(*state_);
        return file;
    }

    ScratchFolder files_;
    FakeTimePalette timePalette_;
    platform::ScopedInstall<TTimePaletteInterface> installedTime_ {&timePalette_};
    CountingToolsPalette tools_;
    platform::ScopedInstall<TToolsPaletteInterface> installedTools_ {&tools_};
    LWindow* targetWindow_ = nullptr;
    TSkyView* targetView_ = nullptr;
    std::unique_ptr<TSkyState> sourceState_;
    std::unique_ptr<TSkyWindowDropTarget> target_;
};

TEST_F(SkyDropTargetTest, AcceptsTheDragsOfOtherSkiesAndTheProgramsFiles)
{
    DropTestTimePane ownTime;
    ownTime.state = state_.get();
    DropTestTimePane otherTime;
    otherTime.state = sourceState_.get();
    DropTestLocationPane ownLocation(state_.get(), nullptr);
    DropTestLocationPane otherLocation(sourceState_.get(), nullptr);
    TSkyPointSelection point(FixedVector3 {0x7FFFFFFF, 0, 0});
    DropTestCentreButton centre(&point);
    std::uint32_t closedSerial = 0;
    {
        DropTestTimePane closed;
        closed.state = sourceState_.get();
        closedSerial = closed.Serial();
    }
    ASSERT_EQ(FindDragSource(closedSerial), nullptr);
    for (const char* name : {"Sky.ovf", "Deep Sky.ovo", "Notes.txt"}) {
        std::ofstream(files_ / name) << "bytes";
    }
    std::filesystem::create_directories(files_ / "Folder.ovf");

    struct AcceptCase {
        const char* what;
        std::function<std::unique_ptr<LOleDataObject>()> drag;
        bool accepted;
    };
    const std::vector<AcceptCase> cases {
        {"a time of another sky", [&] { return DropTestDragOf(kTimeFlavour, otherTime.Serial()); }, true},
        {"a time of the same sky", [&] { return DropTestDragOf(kTimeFlavour, ownTime.Serial()); }, false},
        {"a location of another sky", [&] { return DropTestDragOf(kLocationFlavour, otherLocation.Serial()); },
         true},
        {"a location of the same sky", [&] { return DropTestDragOf(kLocationFlavour, ownLocation.Serial()); },
         false},
        {"an object to centre", [&] { return DropTestDragOf(kCentreFlavour, centre.Serial()); }, true},
        {"no private data", [] { return std::make_unique<LOleDataObject>(); }, false},
        {"the serial of a closed pane", [&] { return DropTestDragOf(kTimeFlavour, closedSerial); }, false},
        {"a location's serial as a time", [&] { return DropTestDragOf(kTimeFlavour, otherLocation.Serial()); },
         false},
        {"a sky document", [&] { return DropTestFileDrag(files_ / "Sky.ovf"); }, true},
        {"an options file", [&] { return DropTestFileDrag(files_ / "Deep Sky.ovo"); }, true},
        {"a text file", [&] { return DropTestFileDrag(files_ / "Notes.txt"); }, false},
        {"a folder named as a document", [&] { return DropTestFileDrag(files_ / "Folder.ovf"); }, false},
        {"a document that is not there", [&] { return DropTestFileDrag(files_ / "Gone.ovf"); }, false},
    };
    for (const AcceptCase& acceptCase : cases) {
        SCOPED_TRACE(acceptCase.what);
        const std::unique_ptr<LOleDataObject> drag = acceptCase.drag();
        EXPECT_EQ(acceptCase.accepted, Enter(*drag));
        target_->DragLeave();
    }
}

TEST_F(SkyDropTargetTest, EnteringLeavingAndDroppingPlayTheirSounds)
{
    DropTestTimePane time;
    time.state = sourceState_.get();
    time.julianDay = 2451545.0;
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kTimeFlavour, time.Serial());
    Enter(*drag);
    target_->DragLeave();
    EXPECT_TRUE(DropOn(*drag));
    EXPECT_EQ(DragSounds(), (std::vector<std::int16_t> {kSoundDragEntered, kSoundDragLeft, kSoundDragEntered,
                                                         kSoundDropped}));
}

TEST_F(SkyDropTargetTest, ATimeDropTakesTheFlowAndOneUndoRestoresIt)
{
    TTimeFlow& sourceClock = *sourceState_->GetTimeFlow();
    sourceClock.SetJulianDay(2460000.25, false);
    sourceClock.SetStep(3, 4);
    sourceClock.SetFlowMode(10112, false);
    TTimeFlow& clock = *state_->GetTimeFlow();
    clock.SetJulianDay(2451545.5, false);
    clock.SetStep(10, 2);
    clock.SetFlowMode(10111, false);
    const std::int32_t steps = state_->GetUndoHistory().GetCount();

    DropTestTimePane pane;
    pane.state = sourceState_.get();
    pane.julianDay = sourceClock.GetJulianDay();
    pane.carriesFlow = true;
    pane.flowMode = sourceClock.GetFlowMode();
    pane.stepCount = 3;
    pane.stepUnit = 4;
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kTimeFlavour, pane.Serial());
    ASSERT_TRUE(DropOn(*drag));

    const auto expectFlow = [&](double julianDay, std::int32_t mode, std::int32_t count, std::uint8_t unit) {
        double length = 0.0;
        std::int32_t stepCount = 0;
        std::uint8_t stepUnit = 0;
        clock.GetStep(length, stepCount, stepUnit);
        EXPECT_DOUBLE_EQ(julianDay, clock.GetJulianDay());
        EXPECT_EQ(mode, clock.GetFlowMode());
        EXPECT_EQ(count, stepCount);
        EXPECT_EQ(unit, stepUnit);
    };
    expectFlow(2460000.25, 10112, 3, 4);
    EXPECT_FALSE(clock.IsChangePending()) << "the time is set at once";
    EXPECT_GE(timePalette_.timeChanged, 1);
    EXPECT_EQ(steps + 1, state_->GetUndoHistory().GetCount());
    EXPECT_EQ("Undo Time Drag", UndoMenuItemText(*state_));

    state_->GetUndoHistory().Undo();
    expectFlow(2451545.5, 10111, 10, 2);
}

TEST_F(SkyDropTargetTest, ATimeWithoutFlowKeepsTheTargetsFlowAndAnObjectPaneAlsoCentres)
{
    TTimeFlow& clock = *state_->GetTimeFlow();
    clock.SetFlowMode(10111, false);
    TSkyPointSelection point(VectorToFixed(Vector3 {0.0, 0.6, 0.8}));
    DropTestTimePane pane;
    pane.julianDay = 2455000.75;
    pane.flowMode = 10112;
    pane.object = &point;
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kTimeFlavour, pane.Serial());
    ASSERT_TRUE(DropOn(*drag));
    EXPECT_DOUBLE_EQ(2455000.75, clock.GetJulianDay());
    EXPECT_EQ(10111, clock.GetFlowMode());
    ASSERT_NE(state_->GetSelectedObject(), nullptr);
    EXPECT_TRUE(state_->GetSelectedObject()->IsSame(point));
    EXPECT_EQ("Undo Centre Object", UndoMenuItemText(*state_));
}

TEST_F(SkyDropTargetTest, ALocationDropWithAltTakesTheGazeAsASecondStep)
{
    auto moved = std::make_unique<TPlanetSurfaceLocation>(sourceState_.get(), TPlanetSurfaceLocation::kEarthId);
    moved->SetLatitude(-0.6);
    moved->SetLongitude(2.1, true);
    sourceState_->SetViewingLocation(std::move(moved));
    TSkyView& sourceView = MakeSourceView();
    sourceView.GetProjection()->SetScale(sourceView.GetProjection()->GetScale() * 3.0);
    const std::string oldLocation = DropTestLocationRecord(*state_);
    // The scroll's Undo turns the view back to its old gaze in the local
    // frame, under the dropped location.
    const SavedGaze oldGaze = TakeGaze(*targetView_);
    const double oldScale = targetView_->GetProjection()->GetScale();
    const std::int32_t steps = state_->GetUndoHistory().GetCount();
    const int elevationUpdates = tools_.elevationUpdates;

    DropTestLocationPane pane(sourceState_.get(), &sourceView);
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kLocationFlavour, pane.Serial());
    ASSERT_TRUE(DropOn(*drag, platform::kModifierAlt));

    EXPECT_EQ(DropTestLocationRecord(*sourceState_), DropTestLocationRecord(*state_));
    EXPECT_NE(sourceState_->GetViewingLocation(), state_->GetViewingLocation()) << "a copy, never shared";
    EXPECT_GT(tools_.elevationUpdates, elevationUpdates);
    ExpectSameDirection(DropTestGaze(sourceView), DropTestGaze(*targetView_));
    EXPECT_DOUBLE_EQ(sourceView.GetProjection()->GetScale(), targetView_->GetProjection()->GetScale());
    EXPECT_EQ(steps + 2, state_->GetUndoHistory().GetCount());

    EXPECT_EQ("Undo Scroll", UndoMenuItemText(*state_));
    state_->GetUndoHistory().Undo();
    const SavedGaze undoneGaze = TakeGaze(*targetView_);
    EXPECT_EQ(oldGaze.frameCode, undoneGaze.frameCode);
    EXPECT_NEAR(oldGaze.direction.longitude, undoneGaze.direction.longitude, 1e-6);
    EXPECT_NEAR(oldGaze.direction.latitude, undoneGaze.direction.latitude, 1e-6);
    EXPECT_NEAR(oldScale, targetView_->GetProjection()->GetScale(), oldScale * 1e-9);
    EXPECT_EQ(DropTestLocationRecord(*sourceState_), DropTestLocationRecord(*state_));

    EXPECT_EQ("Undo Location Drag", UndoMenuItemText(*state_));
    state_->GetUndoHistory().Undo();
    EXPECT_EQ(oldLocation, DropTestLocationRecord(*state_));
}

TEST_F(SkyDropTargetTest, ALocationDropWithoutAltLeavesTheViewAlone)
{
    TSkyView& sourceView = MakeSourceView();
    sourceView.GetProjection()->SetScale(sourceView.GetProjection()->GetScale() * 3.0);
    const SavedGaze oldGaze = TakeGaze(*targetView_);
    const double oldScale = targetView_->GetProjection()->GetScale();
    const std::int32_t steps = state_->GetUndoHistory().GetCount();
    DropTestLocationPane pane(sourceState_.get(), &sourceView);
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kLocationFlavour, pane.Serial());
    ASSERT_TRUE(DropOn(*drag));
    const SavedGaze gaze = TakeGaze(*targetView_);
    EXPECT_DOUBLE_EQ(oldGaze.direction.longitude, gaze.direction.longitude);
    EXPECT_DOUBLE_EQ(oldGaze.direction.latitude, gaze.direction.latitude);
    EXPECT_DOUBLE_EQ(oldScale, targetView_->GetProjection()->GetScale());
    EXPECT_EQ(steps + 1, state_->GetUndoHistory().GetCount());
    EXPECT_EQ("Undo Location Drag", UndoMenuItemText(*state_));
}

TEST_F(SkyDropTargetTest, ACentreDropCentresAndSelectsAsOneStep)
{
    const FixedVector3 direction = VectorToFixed(Vector3 {0.3, -0.4, std::sqrt(0.75)});
    TSkyPointSelection point(direction);
    DropTestCentreButton button(&point);
    const std::int32_t steps = state_->GetUndoHistory().GetCount();
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kCentreFlavour, button.Serial());
    ASSERT_TRUE(DropOn(*drag));
    ExpectSameDirection(direction, DropTestGaze(*targetView_));
    ASSERT_NE(state_->GetSelectedObject(), nullptr);
    EXPECT_TRUE(state_->GetSelectedObject()->IsSame(point));
    ASSERT_NE(targetView_->GetViewSelection(), nullptr);
    EXPECT_TRUE(targetView_->GetViewSelection()->IsSame(point));
    EXPECT_EQ(steps + 1, state_->GetUndoHistory().GetCount());
    EXPECT_EQ("Undo Centre Object", UndoMenuItemText(*state_));
}

TEST_F(SkyDropTargetTest, AnOptionsFileDropChangesTheOptionsAtOnceWithoutAStep)
{
    const std::filesystem::path file = WriteChangedOptionsFile();
    const std::vector<std::string> before = DropTestOptionRecords(*state_);
    const std::int32_t steps = state_->GetUndoHistory().GetCount();
    const std::unique_ptr<LOleDataObject> drag = DropTestFileDrag(file);

    EXPECT_FALSE(DropOn(*drag, platform::kModifierShift));
    EXPECT_EQ(before, DropTestOptionRecords(*state_)) << "Shift makes a file drop do nothing";
    EXPECT_EQ(DragSounds().back(), kSoundDropped);

    EXPECT_TRUE(DropOn(*drag));
    EXPECT_NE(before, DropTestOptionRecords(*state_));
    EXPECT_TRUE(state_->IsChanged());
    EXPECT_EQ(steps, state_->GetUndoHistory().GetCount());
}

// Plug-ins that answer every drag as told and record the drops.
class DropTestPlugIns : public ViewPlugInManager {
public:
    PlugInDropAnswer DropQuery(const LOleDataObject& /*data*/, std::uint16_t keyState,
                               TSkyViewLayersInterface* view) override
    {
        queriedKeys.push_back(keyState);
        queriedView = view;
        return answer;
    }
    void Drop(const LOleDataObject& /*data*/, std::uint16_t keyState, TSkyStateLayersInterface& state,
              TSkyObjectSelection* /*feedback*/) override
    {
        droppedKeys.push_back(keyState);
        droppedOn = &state;
    }

    PlugInDropAnswer answer;
    std::vector<std::uint16_t> queriedKeys;
    TSkyViewLayersInterface* queriedView = nullptr;
    std::vector<std::uint16_t> droppedKeys;
    TSkyStateLayersInterface* droppedOn = nullptr;
};

TEST_F(SkyDropTargetTest, PlugInsAreAskedFirstAndToldOfTheDrop)
{
    DropTestPlugIns plugIns;
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&plugIns);
    LOleDataObject foreign;
    EXPECT_FALSE(Enter(foreign, platform::kModifierControl));
    target_->DragLeave();
    EXPECT_EQ(plugIns.queriedView, targetView_);

    plugIns.answer.takeOver = true;
    EXPECT_TRUE(Enter(foreign));
    EXPECT_TRUE(target_->IsTakenOverByPlugIn());
    platform::DropEffect effect = platform::DropEffect::kCopy;
    target_->Drop(&foreign, platform::kModifierAlt, {5, 5}, effect);
    EXPECT_EQ(effect, platform::DropEffect::kCopy);
    EXPECT_EQ(plugIns.queriedKeys, (std::vector<std::uint16_t> {platform::kModifierControl, 0}));
    EXPECT_EQ(plugIns.droppedKeys, (std::vector<std::uint16_t> {platform::kModifierAlt}));
    EXPECT_EQ(plugIns.droppedOn, state_.get());
}

} // namespace
