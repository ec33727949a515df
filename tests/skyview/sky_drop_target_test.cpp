/*
 * Plays the part of the drag system for the sky window's drop target: it enters, moves, leaves or
 * drops, then checks the answer, the sounds, the target sky and its undo history. A drag within
 * the program carries just the serial of a source pane, from which the target finds the pane and
 * asks it for its time, location or object, so a fake pane has to live until the drop is over. A
 * drag from the desktop carries a path instead. The second fixture uses a sky with two fake layers
 * and recording plug-ins, and checks the highlight under the pointer by comparing the window's
 * pixels.
 */
#include "skyview/sky_drop_target.h"

#include <gtest/gtest.h>

#include <QImage>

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
#include "skyview/sky_tracker.h"
#include "skyview/undo_history.h"
#include "tests/skyview/click_fakes.h"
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

    // A test fills these fields before the drop, and the calls above hand them out unchanged. Left
    // null, the state means a pane outside every sky, which can never be the target's own.
    TSkyState* state = nullptr;
    double julianDay = 0.0;
    // While this is false the target has to ignore the mode and the step below, even when they are
    // filled in.
    bool carriesFlow = false;
    std::int32_t flowMode = 0;
    std::int32_t stepCount = 0;
    std::uint8_t stepUnit = 0;
    // Borrowed from the test. An object here makes the drop centre it in addition to setting the
    // time.
    TSkyObjectSelection* object = nullptr;
};

// Offers the location of its sky. The view may be null, which is enough for the tests of
// acceptance, but a drop with Alt needs it for the gaze and scale to take over.
class DropTestLocationPane : public TLocationDragSource {
public:
    DropTestLocationPane(TSkyState* state, TSkyView* view) : state_(state), view_(view) {}
    TSkyState* DragSkyState() override { return state_; }
    TSkyView* DragSkyView() override { return view_; }

private:
    TSkyState* state_;
    TSkyView* view_;
};

// Offers an object to be centred. The object is borrowed and has to outlive the button.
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
    // The payload is the serial alone, without any time or location. A flavour that does not suit
    // the pane behind the serial is therefore something the target has to find out itself.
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

// Writes the viewing location to a stream and returns the bytes, so that two locations can be
// compared in full without naming their fields.
std::string DropTestLocationRecord(const TSkyState& state)
{
    LHandleStream stream;
    state.GetViewingLocation()->WriteToStream(stream);
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    // Writing leaves the marker at the end of the stream, so it goes back to the start before the
    // bytes are read.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// Gives the sky's own option set first and then those of the layers in their order. Layers without
// options are left out, so two lists taken from the same sky match entry by entry.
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

// Asks for the gaze in the J2000 equator frame, which does not turn with place or time. Views of
// two different skies can so be compared.
FixedVector3 DropTestGaze(TSkyView& view)
{
    FixedVector3 gaze;
    view.GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
    return gaze;
}

// The directions have passed through fixed-point numbers and rotations, so their components are
// compared with a tolerance of 1e-6 and not for equality.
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
    // The window and its view come first because the drop target is built on both. The source sky
    // has no view until a test asks for one.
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
        // Starts as a copy, so a target that refuses has to write another effect. An untouched
        // value counts as accepted.
        platform::DropEffect effect = platform::DropEffect::kCopy;
        target_->DragEnter(&data, keyState, {0, 0}, effect);
        platform::DropEffect moved = platform::DropEffect::kCopy;
        target_->DragOver(keyState, {5, 5}, moved);
        EXPECT_EQ(effect, moved) << "a move over the window keeps the answer";
        return effect == platform::DropEffect::kCopy;
    }
    bool DropOn(LOleDataObject& data, std::uint16_t keyState = 0)
    {
        // A drop without an entry before it does not occur in a real drag, so the entry is played
        // first. Its answer is not used here, and the result is the effect of the drop itself.
        Enter(data, keyState);
        platform::DropEffect effect = platform::DropEffect::kCopy;
        target_->Drop(&data, keyState, {5, 5}, effect);
        return effect == platform::DropEffect::kCopy;
    }

    // Picks the drag sounds out of what the application played. The test by range needs the sound
    // for leaving to have an id between those for entering and dropping.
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
        // The manager first takes over the sky's sets, then changes and saves them. The sky itself
        // is not altered on the way.
        gOptionsManager->CaptureFromSkyState(*state_);
        std::uint16_t shade = 0x3000;
        for (TOptionSet* set : gOptionsManager->GetCurrentSets()) {
            // The shade grows before it is passed on, so the sets get 0x3040, 0x3080 and so on,
            // and no two neighbours share a value.
            ChangeOptionSet(*set, shade += 0x40);
        }
        const std::filesystem::path file = files_ / "Changed.ovo";
        gOptionsManager->SaveOptionsFile(file);
        // Captures the sky again, so that the manager is back on the unchanged sets and the
        // changed ones exist in the file alone.
        gOptionsManager->CaptureFromSkyState(*state_);
        return file;
    }

    ScratchFolder files_;
    // Members are destroyed in reverse order, so an installation declared after its fake ends
    // before the fake does. The two lines must not change places.
    FakeTimePalette timePalette_;
    platform::ScopedInstall<TTimePaletteInterface> installedTime_ {&timePalette_};
    CountingToolsPalette tools_;
    platform::ScopedInstall<TToolsPaletteInterface> installedTools_ {&tools_};
    LWindow* targetWindow_ = nullptr;
    TSkyView* targetView_ = nullptr;
    std::unique_ptr<TSkyState> sourceState_;
    // Declared last and so destroyed first, before the source sky and the installed palettes.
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
    // The pane in the block below is gone when the block ends, while its serial lives on here.
    // That is the state of a drag whose pane was closed on the way.
    std::uint32_t closedSerial = 0;
    {
        DropTestTimePane closed;
        closed.state = sourceState_.get();
        closedSerial = closed.Serial();
    }
    ASSERT_EQ(FindDragSource(closedSerial), nullptr);
    // The files must exist, since a missing document is refused. Their content is no real document
    // or options file, so the answer on entering rests on the name and on being a file.
    for (const char* name : {"Sky.ovf", "Deep Sky.ovo", "Notes.txt"}) {
        std::ofstream(files_ / name) << "bytes";
    }
    std::filesystem::create_directories(files_ / "Folder.ovf");

    struct AcceptCase {
        const char* what;
        // A function and not ready-made data, so that a case builds its drag when its turn comes.
        // The panes are captured by reference and have to outlive the loop.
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
        // Ends the drag, so that the next case starts with a target that holds nothing from this
        // one.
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
    // Four sounds for two drags: entered and left, then entered and dropped. A drop does not also
    // count as leaving, and the moves in between are silent.
    EXPECT_EQ(DragSounds(), (std::vector<std::int16_t> {kSoundDragEntered, kSoundDragLeft, kSoundDragEntered,
                                                         kSoundDropped}));
}

TEST_F(SkyDropTargetTest, ATimeDropTakesTheFlowAndOneUndoRestoresIt)
{
    TTimeFlow& sourceClock = *sourceState_->GetTimeFlow();
    // Day, mode, step count and step unit all differ from those of the target's clock below, so a
    // value that is not carried over, or not restored, shows up.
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
    // The pane is filled by hand from the source clock, because the target reads the pane and not
    // the clock behind it.
    pane.julianDay = sourceClock.GetJulianDay();
    pane.carriesFlow = true;
    pane.flowMode = sourceClock.GetFlowMode();
    pane.stepCount = 3;
    pane.stepUnit = 4;
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kTimeFlavour, pane.Serial());
    ASSERT_TRUE(DropOn(*drag));

    // Checks the four values that make up the flow. GetStep also gives a length, which is not
    // compared.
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
    // Time, mode and step change together but count as one step, so a single Undo must bring back
    // all four values.
    EXPECT_EQ(steps + 1, state_->GetUndoHistory().GetCount());
    EXPECT_EQ("Undo Time Drag", UndoMenuItemText(*state_));

    state_->GetUndoHistory().Undo();
    expectFlow(2451545.5, 10111, 10, 2);
}

TEST_F(SkyDropTargetTest, ATimeWithoutFlowKeepsTheTargetsFlowAndAnObjectPaneAlsoCentres)
{
    TTimeFlow& clock = *state_->GetTimeFlow();
    clock.SetFlowMode(10111, false);
    // A unit vector, as 0.36 + 0.64 = 1.
    TSkyPointSelection point(VectorToFixed(Vector3 {0.0, 0.6, 0.8}));
    DropTestTimePane pane;
    pane.julianDay = 2455000.75;
    // Differs from the clock's 10111 on purpose. As carriesFlow stays false, the target may take
    // the day but not this mode.
    pane.flowMode = 10112;
    pane.object = &point;
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kTimeFlavour, pane.Serial());
    ASSERT_TRUE(DropOn(*drag));
    EXPECT_DOUBLE_EQ(2455000.75, clock.GetJulianDay());
    EXPECT_EQ(10111, clock.GetFlowMode());
    ASSERT_NE(state_->GetSelectedObject(), nullptr);
    EXPECT_TRUE(state_->GetSelectedObject()->IsSame(point));
    // The centring is the latest step, so the menu names it and not the time.
    EXPECT_EQ("Undo Centre Object", UndoMenuItemText(*state_));
}

TEST_F(SkyDropTargetTest, ALocationDropWithAltTakesTheGazeAsASecondStep)
{
    // Gives the source sky a place of its own before its view is made, so that taking over the
    // location changes something.
    auto moved = std::make_unique<TPlanetSurfaceLocation>(sourceState_.get(), TPlanetSurfaceLocation::kEarthId);
    moved->SetLatitude(-0.6);
    moved->SetLongitude(2.1, true);
    sourceState_->SetViewingLocation(std::move(moved));
    TSkyView& sourceView = MakeSourceView();
    // Three times the source view's scale, so that the scale is seen to travel along with the
    // gaze.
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
    // With Alt the drop makes two steps, first the location and then the scroll. Undo takes them
    // back in the opposite order, which the rest of the test follows.
    ASSERT_TRUE(DropOn(*drag, platform::kModifierAlt));

    EXPECT_EQ(DropTestLocationRecord(*sourceState_), DropTestLocationRecord(*state_));
    EXPECT_NE(sourceState_->GetViewingLocation(), state_->GetViewingLocation()) << "a copy, never shared";
    EXPECT_GT(tools_.elevationUpdates, elevationUpdates);
    // Compared in the equator frame. Looking the same way from the same place means the same
    // direction there, whatever frame a view keeps its gaze in.
    ExpectSameDirection(DropTestGaze(sourceView), DropTestGaze(*targetView_));
    EXPECT_DOUBLE_EQ(sourceView.GetProjection()->GetScale(), targetView_->GetProjection()->GetScale());
    EXPECT_EQ(steps + 2, state_->GetUndoHistory().GetCount());

    EXPECT_EQ("Undo Scroll", UndoMenuItemText(*state_));
    state_->GetUndoHistory().Undo();
    const SavedGaze undoneGaze = TakeGaze(*targetView_);
    EXPECT_EQ(oldGaze.frameCode, undoneGaze.frameCode);
    EXPECT_NEAR(oldGaze.direction.longitude, undoneGaze.direction.longitude, 1e-6);
    EXPECT_NEAR(oldGaze.direction.latitude, undoneGaze.direction.latitude, 1e-6);
    // The tolerance is relative, a billionth of the old scale, so it holds at any size of the
    // scale.
    EXPECT_NEAR(oldScale, targetView_->GetProjection()->GetScale(), oldScale * 1e-9);
    // The first Undo may take back the view only. The dropped location must still be there for the
    // second one.
    EXPECT_EQ(DropTestLocationRecord(*sourceState_), DropTestLocationRecord(*state_));

    EXPECT_EQ("Undo Location Drag", UndoMenuItemText(*state_));
    state_->GetUndoHistory().Undo();
    EXPECT_EQ(oldLocation, DropTestLocationRecord(*state_));
}

// The pane offers a view with another scale here too, so the missing Alt is the one reason for the
// target's view to stay.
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
    // Compared almost exactly and without the tolerance of the Alt test, since nothing should have
    // turned the view and turned it back.
    EXPECT_DOUBLE_EQ(oldGaze.direction.longitude, gaze.direction.longitude);
    EXPECT_DOUBLE_EQ(oldGaze.direction.latitude, gaze.direction.latitude);
    EXPECT_DOUBLE_EQ(oldScale, targetView_->GetProjection()->GetScale());
    EXPECT_EQ(steps + 1, state_->GetUndoHistory().GetCount());
    EXPECT_EQ("Undo Location Drag", UndoMenuItemText(*state_));
}

TEST_F(SkyDropTargetTest, ACentreDropCentresAndSelectsAsOneStep)
{
    // A unit vector: 0.09 + 0.16 + 0.75 = 1.
    const FixedVector3 direction = VectorToFixed(Vector3 {0.3, -0.4, std::sqrt(0.75)});
    TSkyPointSelection point(direction);
    DropTestCentreButton button(&point);
    const std::int32_t steps = state_->GetUndoHistory().GetCount();
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kCentreFlavour, button.Serial());
    ASSERT_TRUE(DropOn(*drag));
    ExpectSameDirection(direction, DropTestGaze(*targetView_));
    ASSERT_NE(state_->GetSelectedObject(), nullptr);
    EXPECT_TRUE(state_->GetSelectedObject()->IsSame(point));
    // The selection is held in two places, the sky and the view, and both must show the object.
    // Together with the new gaze they make one step.
    ASSERT_NE(targetView_->GetViewSelection(), nullptr);
    EXPECT_TRUE(targetView_->GetViewSelection()->IsSame(point));
    EXPECT_EQ(steps + 1, state_->GetUndoHistory().GetCount());
    EXPECT_EQ("Undo Centre Object", UndoMenuItemText(*state_));
}

TEST_F(SkyDropTargetTest, AnOptionsFileDropChangesTheOptionsAtOnceWithoutAStep)
{
    // The file is written before the records are taken, because the helper works on the options
    // manager and must be done with it by then.
    const std::filesystem::path file = WriteChangedOptionsFile();
    const std::vector<std::string> before = DropTestOptionRecords(*state_);
    const std::int32_t steps = state_->GetUndoHistory().GetCount();
    const std::unique_ptr<LOleDataObject> drag = DropTestFileDrag(file);

    // The drop with Shift goes first, while the options are still untouched. After the plain drop
    // an unwanted change could no longer be told from the wanted one. The sound plays even though
    // nothing is done.
    EXPECT_FALSE(DropOn(*drag, platform::kModifierShift));
    EXPECT_EQ(before, DropTestOptionRecords(*state_)) << "Shift makes a file drop do nothing";
    EXPECT_EQ(DragSounds().back(), kSoundDropped);

    EXPECT_TRUE(DropOn(*drag));
    EXPECT_NE(before, DropTestOptionRecords(*state_));
    EXPECT_TRUE(state_->IsChanged());
    // Options changed by a file mark the sky as changed but cannot be undone, so the history keeps
    // its length.
    EXPECT_EQ(steps, state_->GetUndoHistory().GetCount());
}

// Plug-ins that answer every drag as told and record the drops.
class DropTestPlugIns : public ViewPlugInManager {
public:
    // Gives back the prepared answer whatever the data are. The noted view tells a test whether
    // the question was asked at all.
    PlugInDropAnswer DropQuery(const LOleDataObject& /*data*/, std::uint16_t keyState,
                               TSkyViewLayersInterface* view) override
    {
        queriedKeys.push_back(keyState);
        queriedView = view;
        return answer;
    }
    void Drop(const LOleDataObject& /*data*/, std::uint16_t keyState, TSkyStateLayersInterface& state,
              TSkyObjectSelection* feedback) override
    {
        droppedKeys.push_back(keyState);
        droppedOn = &state;
        // The target lets go of its feedback object when the drop ends, so a copy is kept for the
        // checks that come later. A null object stays null.
        droppedObject = CopyOfSelection(feedback);
        // Runs in the middle of the drop, which lets a test look at the window at that moment.
        // Calling an empty function would throw, hence the check.
        if (onDrop) {
            onDrop();
        }
    }

    PlugInDropAnswer answer;
    std::vector<std::uint16_t> queriedKeys;
    TSkyViewLayersInterface* queriedView = nullptr;
    std::vector<std::uint16_t> droppedKeys;
    TSkyStateLayersInterface* droppedOn = nullptr;
    std::unique_ptr<TSkyObjectSelection> droppedObject;
    std::function<void()> onDrop;
};

TEST_F(SkyDropTargetTest, PlugInsAreNotAskedAboutAPointWithoutAnObjectButAreToldOfTheDrop)
{
    DropTestPlugIns plugIns;
    // The plug-ins would accept anything they are asked about, so a refusal below can only mean
    // that they were not asked.
    plugIns.answer.takeOver = true;
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&plugIns);
    LOleDataObject foreign;
    EXPECT_FALSE(Enter(foreign, platform::kModifierControl)) << "outside the view";
    target_->DragLeave();
    EXPECT_TRUE(plugIns.queriedKeys.empty());

    DropTestTimePane time;
    time.state = sourceState_.get();
    time.julianDay = 2451545.0;
    const std::unique_ptr<LOleDataObject> drag = DropTestDragOf(kTimeFlavour, time.Serial());
    EXPECT_TRUE(DropOn(*drag, platform::kModifierAlt));
    EXPECT_FALSE(target_->IsTakenOverByPlugIn());
    // The time drag was accepted by the target itself, yet the plug-ins hear of the drop with its
    // keys. The object is null because the point lies outside the view.
    EXPECT_EQ(plugIns.droppedKeys, (std::vector<std::uint16_t> {platform::kModifierAlt}));
    EXPECT_EQ(plugIns.droppedOn, state_.get());
    EXPECT_EQ(plugIns.droppedObject, nullptr);
}

// A sky whose only layers are a star at the view's centre and a
// constellation found at every point, in a view of its own with a drop
// target, for the highlight that follows a drag a plug-in took over.
class DropFeedbackTest : public SkyViewFixture {
protected:
    static constexpr std::int16_t kWideScale = 100;      // about 137 degrees across
    static constexpr std::int16_t kNarrowScale = 2000;   // about 7 degrees across

    // The sky is made last, when both layer types are already in the installed list.
    DropFeedbackTest()
    {
        // The clock moves on by one with each reading, so a loop that waits for ticks ends without
        // real time passing and the ticks spent can be counted.
        platform::SetTickSourceForTesting([this] { return ticks_++; });
        application_.selectionColour = TRGBColour {0xFFFF, 0x0000, 0xFFFF};
        // A unit vector, as 0.09 + 0.25 + 0.66 = 1. Both objects lie at this place, and the view
        // is pointed at it.
        starAt_ = VectorToFixed(Vector3 {0.3, 0.5, std::sqrt(0.66)});
        types_.AppendLayerType(std::make_unique<ClickHitLayerType>(
            2000, std::vector<ClickCandidate> {{std::make_shared<ClickObjectSelection>(starAt_, 2.0, "Star"), -1.0}}));
        types_.AppendLayerType(std::make_unique<ClickHitLayerType>(
            kConstellationLayerId,
            std::vector<ClickCandidate> {{std::make_shared<ClickObjectSelection>(starAt_, 2.0, "Figure"), 0.0}}));
        sky_ = std::make_unique<TSkyState>(nullptr);
    }
    // The tick source holds a pointer to this fixture and would outlast it if it were left
    // installed.
    ~DropFeedbackTest() override { platform::SetTickSourceForTesting({}); }

    // A view of the sky at the scale centred on the star, with the target.
    void ShowSky(double scale)
    {
        window_ = &MakeWindow();
        const SPaneInfo info = window_test::PaneFrame(*window_, kViewLeft, kViewTop, kViewWidth, kViewHeight);
        view_ = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *sky_, 0.5, 3.0, scale, false);
        view_->FinishCreate();
        view_->PointAt(starAt_);
        target_ = std::make_unique<TSkyDropTarget>(*window_, *sky_, view_);
        // The window has to be drawn before its picture is taken. The copy is a deep one, so later
        // drawing into the window does not change it.
        window_->UpdatePort();
        before_ = Backing().copy();
    }
    const QImage& Backing() const { return platform::BackingImageOf(*window_->GetHostWindow()); }

    // A global point at the offset from the view's centre.
    platform::ToolboxPoint GlobalAt(std::int16_t dv, std::int16_t dh) const
    {
        // Vertical comes first, as in the point itself. The sum is an int, so it is cast back to
        // the 16 bits of a coordinate. The point then goes from the view to the window's port and
        // on to the screen.
        platform::ToolboxPoint point {static_cast<std::int16_t>(kViewHeight / 2 + dv),
                                      static_cast<std::int16_t>(kViewWidth / 2 + dh)};
        view_->LocalToPortPoint(point);
        view_->PortToGlobalPoint(point);
        return point;
    }
    // Whether the drag entering at the point is accepted.
    bool Enter(LOleDataObject& data, platform::ToolboxPoint at)
    {
        platform::DropEffect effect = platform::DropEffect::kCopy;
        target_->DragEnter(&data, 0, at, effect);
        return effect == platform::DropEffect::kCopy;
    }
    void MoveTo(platform::ToolboxPoint at)
    {
        platform::DropEffect effect = platform::DropEffect::kCopy;
        target_->DragOver(0, at, effect);
    }

    // The pixels that differ from the window as it was before the drag;
    // each must be the old pixel exclusive-or the colour.
    int HighlightedPixels(const QImage& image, const TRGBColour& colour) const
    {
        // The colour has 16 bits a channel and the picture 8, so the upper byte is used: 0xFFFF,
        // 0, 0xFFFF becomes 0xFF00FF. The last mask drops the alpha, which plays no part in the
        // comparison.
        const QRgb mask = qRgb(colour.red >> 8, colour.green >> 8, colour.blue >> 8) & 0xFFFFFFu;
        int changed = 0;
        int otherwise = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb old = before_.pixel(x, y) & 0xFFFFFFu;
                const QRgb now = image.pixel(x, y) & 0xFFFFFFu;
                changed += old != now ? 1 : 0;
                // Exclusive-or turns a white pixel 0xFFFFFF into 0x00FF00 under this mask, and a
                // second time back to white. A changed pixel with another value was not drawn that
                // way.
                otherwise += old != now && (old ^ mask) != now ? 1 : 0;
            }
        }
        EXPECT_EQ(otherwise, 0) << "changed pixels that are not the old ones exclusive-or the colour";
        return changed;
    }

    std::uint32_t ticks_ = 0;
    FixedVector3 starAt_ {};
    TSkyLayerTypeList types_;
    // Follows the list it installs and stands before the sky, so the sky is destroyed while the
    // list is still in place.
    ScopedSkyLayerTypeList installedTypes_ {&types_};
    std::unique_ptr<TSkyState> sky_;
    LWindow* window_ = nullptr;
    TSkyView* view_ = nullptr;
    std::unique_ptr<TSkyDropTarget> target_;
    QImage before_;
    DropTestPlugIns plugIns_;
    platform::ScopedInstall<TPlugInManagerInterface> installedPlugIns_ {&plugIns_};
};

TEST_F(DropFeedbackTest, ATakenOverDragHighlightsTheObjectUnderThePointerAndLeavingTakesItOff)
{
    struct FeedbackCase {
        const char* what;
        double scale;
        bool chartView;
        bool takeOver;
        std::int16_t dv;
        // The object under the pointer, and whether it is highlighted.
        const char* under;
        bool highlighted;
    };
    // An offset of 2 still hits the star and 40 misses it. At 40 the constellation is found in the
    // wide view but not in the narrow one.
    const FeedbackCase cases[] = {
        {"the star under the pointer", kNarrowScale, false, true, 2, "Star", true},
        {"the star in chart view", kNarrowScale, true, true, 2, "Star", true},
        {"nothing hit in a narrow view", kNarrowScale, false, true, 40, nullptr, false},
        {"the constellation in a wide view", kWideScale, false, true, 40, "Figure", true},
        {"no highlight without a take-over", kNarrowScale, false, false, 2, "Star", false},
    };
    for (const FeedbackCase& feedbackCase : cases) {
        SCOPED_TRACE(feedbackCase.what);
        // Set before the window is drawn, because the picture used for comparison must already
        // show the sky in this mode.
        sky_->GetSkyOptions().chartView = feedbackCase.chartView;
        ShowSky(feedbackCase.scale);
        const TRGBColour colour = feedbackCase.chartView ? kTrackerFeedbackColour : application_.selectionColour;
        plugIns_.answer = PlugInDropAnswer {false, feedbackCase.takeOver};
        // Cleared for each case, or the view noted in the case before would look like a question
        // asked in this one.
        plugIns_.queriedView = nullptr;
        LOleDataObject foreign;
        const bool objectUnder = feedbackCase.under != nullptr;
        EXPECT_EQ(Enter(foreign, GlobalAt(feedbackCase.dv, 0)), objectUnder && feedbackCase.takeOver);
        EXPECT_EQ(plugIns_.queriedView, objectUnder ? view_ : nullptr)
            << "the plug-ins are asked only about a point with an object under it";
        const TSkyObjectSelection* shown = target_->GetFeedbackObject();
        if (!feedbackCase.highlighted) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_EQ(HighlightedPixels(Backing(), colour), 0);
        } else {
            ASSERT_NE(shown, nullptr);
            // The cast holds because both fake layers hand out this type of selection.
            EXPECT_EQ(static_cast<const ClickObjectSelection*>(shown)->name, feedbackCase.under);
            EXPECT_GT(HighlightedPixels(Backing(), colour), 20);
            MoveTo(GlobalAt(feedbackCase.dv + 1, 1));
            // The pointers are compared and not just the names, so the target must have kept its
            // object and not put an equal one in its place.
            EXPECT_EQ(target_->GetFeedbackObject(), shown) << "the same object keeps its highlight";
        }
        target_->DragLeave();
        EXPECT_EQ(target_->GetFeedbackObject(), nullptr);
        EXPECT_EQ(HighlightedPixels(Backing(), colour), 0) << "the window is as it was";
        // The target refers to the window and its view, so it goes before them. The next case
        // builds all three anew.
        target_.reset();
        delete window_;
    }
}

TEST_F(DropFeedbackTest, ADropFlashesTheObjectTellsThePlugInsAndSelectsIt)
{
    ShowSky(kNarrowScale);
    plugIns_.answer.takeOver = true;
    LOleDataObject foreign;
    ASSERT_TRUE(Enter(foreign, GlobalAt(1, -1)));
    // Away from the star the highlight has to go although the drag is still on. The pointer then
    // returns, so that the drop starts with the highlight drawn.
    MoveTo(GlobalAt(60, 60));
    EXPECT_EQ(target_->GetFeedbackObject(), nullptr) << "nothing under the pointer";
    MoveTo(GlobalAt(1, -1));
    ASSERT_NE(target_->GetFeedbackObject(), nullptr);

    std::uint32_t flashTicks = 0;
    // No count of pixels can be -1, so the check below also fails if the plug-ins are never told
    // of the drop.
    int pixelsAfterFlash = -1;
    const std::uint32_t dropTicks = ticks_;
    // Measures when the plug-ins are told, which has to be after the flash: the ticks it took are
    // read here, and the highlight must already be off.
    plugIns_.onDrop = [&] {
        flashTicks = ticks_ - dropTicks;
        pixelsAfterFlash = HighlightedPixels(Backing(), application_.selectionColour);
    };
    platform::DropEffect effect = platform::DropEffect::kCopy;
    target_->Drop(&foreign, 0, GlobalAt(1, -1), effect);

    EXPECT_EQ(effect, platform::DropEffect::kCopy);
    EXPECT_GE(flashTicks, 6 * TSkyDropTarget::kFlashTicks) << "six waits between seven drawings";
    // The highlight is on when the drop begins, and every drawing switches it. Seven drawings
    // therefore end with it off, where six would leave it on.
    EXPECT_EQ(pixelsAfterFlash, 0) << "an odd number of drawings takes the highlight off";
    ASSERT_NE(plugIns_.droppedObject, nullptr);
    EXPECT_EQ(static_cast<ClickObjectSelection&>(*plugIns_.droppedObject).name, "Star");
    ASSERT_NE(sky_->GetSelectedObject(), nullptr);
    // The sky ends up with the very object the plug-ins were told of, while the target itself no
    // longer holds one.
    EXPECT_TRUE(sky_->GetSelectedObject()->IsSame(*plugIns_.droppedObject));
    EXPECT_EQ(target_->GetFeedbackObject(), nullptr);
    target_.reset();
    delete window_;
}

} // namespace
