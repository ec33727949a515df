#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/body_ids.h"
#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"
#include "astro/event_sound_ids.h"
#include "astro/orbit_elements.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "framework/controls/popup_menu.h"
#include "framework/widgets/slider_control.h"
#include "objectui/element_pane.h"
#include "objectui/orbit_editor_record.h"
#include "objectui/orbit_editor_values.h"
#include "skyview/embedded_sky_view.h"
#include "tests/objectui/orbit_editor_fixture.h"

namespace {

constexpr std::int32_t kTyped = TEditableSlider::kFieldID;
constexpr std::int32_t kMoved = TEditableSlider::kSliderID;
constexpr std::int32_t kDragged = kMsgSliderTracking;

using OrbitEditorTest = OrbitEditorFixture;

TEST_F(OrbitEditorTest, AShippedBodyOpensReadOnlyAndOkChangesNothing)
{
    const std::int32_t mars = IdNamed("Mars");
    TSolarBodyRecord& record = RecordOf(mars);
    const double radius = record.GetRadius();
    TOrbitEditor& editor = Open(mars, false, true);
    EXPECT_EQ(tools_.tools, std::vector<std::int16_t> {kLocationScrollerTool});
    EXPECT_EQ(editor.GetBodyId(), mars);
    EXPECT_EQ(editor.GetWorkingRecord(), &record) << "read-only works on the database record";
    EXPECT_EQ(TextOf(editor), "Mars");
    EXPECT_EQ(TextOf(PaneOf(editor, TOrbitEditor::kReadOnlyName)), "Mars");
    EXPECT_EQ(TextOf(PaneOf(editor, TOrbitEditor::kSaveButton)), "OK");
    for (const std::int32_t id : {TOrbitEditor::kCancelButton, TOrbitEditor::kNameField, TOrbitEditor::kSpinToParent,
                                  TOrbitEditor::kPasteFirst, TOrbitEditor::kPasteSecond, TOrbitEditor::kClearFirst,
                                  TOrbitEditor::kClearSecond}) {
        EXPECT_FALSE(PaneOf(editor, id).IsVisible()) << id;
    }
    for (const std::int32_t id :
         {TOrbitEditor::kReadOnlyName, TOrbitEditor::kReadOnlyNote, TOrbitEditor::kReadOnlyIcon}) {
        EXPECT_TRUE(PaneOf(editor, id).IsVisible()) << id;
    }
    for (const std::int32_t id :
         {TOrbitEditor::kKindPopup, TOrbitEditor::kOrbitColour, TOrbitEditor::kMagnitude,
          TOrbitEditor::kMeridianOffset, TOrbitEditor::kRotationRate, TOrbitEditor::kPoleRightAscension,
          TOrbitEditor::kPoleDeclination, TOrbitEditor::kDiameter, TOrbitEditor::kSurfaceColour,
          TOrbitEditor::kPlanePopup}) {
        EXPECT_NE(PaneOf(editor, id).GetEnabledState(), LPane::kStateOn) << id;
    }
    ASSERT_NE(editor.GetElementPane(), nullptr);
    EXPECT_FALSE(editor.GetElementPane()->TakesEdits());
    EXPECT_EQ(editor.GetStyle(), kElementStyleNearCircular);
    EXPECT_EQ(PaneOf<LControl>(editor, TOrbitEditor::kKindPopup).GetValue(), kBodyPlanet);

    // Editing the same body again brings this editor forward.
    EXPECT_TRUE(OrbitEditors()->BringEditorForward(mars));
    EXPECT_EQ(orbit_editor_list::OpenEditors().size(), 1u);
    EXPECT_TRUE(OrbitEditors()->IsAnyEditorOpen());
    EXPECT_TRUE(OrbitEditors()->IsEditorSkyView(*editor.GetSkyView()));

    Click(editor, TOrbitEditor::kSaveButton);
    EXPECT_FALSE(OrbitEditors()->IsAnyEditorOpen());
    platform::DestroyDeferredObjects();
    EXPECT_EQ(RecordOf(mars).GetRadius(), radius);
    EXPECT_FALSE(RecordOf(mars).IsDataChanged());
    EXPECT_EQ(&RecordOf(mars), &record);
    EXPECT_EQ(state_->FindBody(mars)->GetRecord(), &record);
    EXPECT_EQ(tools_.restores, 1);
    EXPECT_EQ(sounds_.heard, std::vector<std::int16_t> {kSoundConfirm});
}

TEST_F(OrbitEditorTest, AnEditableBodyWorksOnACloneOnlyItsOwnSkyShows)
{
    comet_->SetPictureId(0);
    TOrbitEditor& editor = OpenComet();
    // A body without pictures takes a free id of the user range.
    const std::int16_t expected = static_cast<std::int16_t>(11000 + comet_->GetId() % 10000);
    EXPECT_EQ(comet_->GetPictureId(), expected == 20000 ? 20001 : expected);
    TSolarBodyRecord* working = editor.GetWorkingRecord();
    ASSERT_NE(working, comet_);
    EXPECT_EQ(working->GetId(), comet_->GetId());
    EXPECT_EQ(editor.GetDatabaseRecord(), comet_);
    EXPECT_EQ(editor.GetBody()->GetRecord(), working);
    EXPECT_EQ(state_->FindBody(comet_->GetId())->GetRecord(), comet_) << "other skies keep the database record";
    EXPECT_EQ(TextOf(PaneOf(editor, TOrbitEditor::kSaveButton)), "Save");
    EXPECT_TRUE(PaneOf(editor, TOrbitEditor::kNameField).IsVisible());
    EXPECT_FALSE(PaneOf(editor, TOrbitEditor::kReadOnlyNote).IsVisible());
    EXPECT_EQ(TextOf(PaneOf(editor, TOrbitEditor::kNameField)), "Editor Comet");
    EXPECT_EQ(shell_.calls.back(), "add Editor Comet");
    EXPECT_TRUE(editor.GetElementPane()->TakesEdits());
}

TEST_F(OrbitEditorTest, ControlsWriteTheWorkingRecord)
{
    TOrbitEditor& editor = OpenComet();
    TSolarBodyRecord& working = *editor.GetWorkingRecord();

    ChangeSlider(editor, TOrbitEditor::kMagnitude, 30.0, kTyped);
    EXPECT_EQ(orbit_editor_record::Magnitude(working), 2500);
    ChangeSlider(editor, TOrbitEditor::kMagnitude, -12.0, kTyped);
    EXPECT_EQ(orbit_editor_record::Magnitude(working), -1000);

    // The reference plane's items store their codes.
    const std::int32_t items[] = {3, 2, 7, 6, 1, 5};
    for (std::uint8_t code = 0; code < 6; ++code) {
        Choose(editor, TOrbitEditor::kPlanePopup, items[code]);
        EXPECT_EQ(orbit_editor_record::FrameCode(working), code);
    }

    ChangeSlider(editor, TOrbitEditor::kPoleDeclination, 45.0, kTyped);
    ChangeSlider(editor, TOrbitEditor::kPoleRightAscension, 370.0, kTyped);
    EXPECT_NEAR(orbit_editor_record::PoleDeclination(working), kPi / 4.0, 1e-12);
    EXPECT_NEAR(orbit_editor_record::PoleRightAscension(working), 10.0 * kRadiansPerDegree, 1e-12);
    ChangeSlider(editor, TOrbitEditor::kMeridianOffset, -90.0, kTyped);
    EXPECT_NEAR(orbit_editor_record::MeridianOffset(working), 1.5 * kPi, 1e-12);

    // The rotation rate keeps the meridian's angle at the sky's time.
    const double T = editor.ElementCenturies();
    const double angle = orbit_editor_record::MeridianOffset(working) + orbit_editor_record::RotationRate(working) * T;
    ChangeSlider(editor, TOrbitEditor::kRotationRate, 1.25, kTyped);
    EXPECT_NEAR(orbit_editor_record::RotationRate(working), 1.25 * kRadiansPerCenturyPerTurnPerDay, 1e-6);
    const double kept = orbit_editor_record::MeridianOffset(working) + orbit_editor_record::RotationRate(working) * T;
    EXPECT_NEAR(std::remainder(kept - angle, kTwoPi), 0.0, 1e-6);
    // Dragging the rate does nothing, whatever the preference.
    records_.preferences.dynamicScrolling = 1;
    ChangeSlider(editor, TOrbitEditor::kRotationRate, 0.5, kDragged);
    EXPECT_NEAR(orbit_editor_record::RotationRate(working), 1.25 * kRadiansPerCenturyPerTurnPerDay, 1e-6);

    // The diameter stays within 12 m and 100,000 km, and within the
    // slider's own limits.
    ChangeSlider(editor, TOrbitEditor::kDiameter, 1.0e9, kTyped);
    EXPECT_LE(working.GetRadius(), kLargestBodyRadius);
    ChangeSlider(editor, TOrbitEditor::kDiameter, 0.0, kTyped);
    EXPECT_GE(working.GetRadius(), kSmallestBodyRadius);

    // Set spin to face parent: one turn per orbit, the pole the orbit's.
    Click(editor, TOrbitEditor::kSpinToParent);
    const double period = working.GetElements()->GetPeriodYears(T);
    EXPECT_NEAR(orbit_editor_record::RotationRate(working),
                kRadiansPerCenturyPerTurnPerDay / (period * kDaysPerJulianYear), 1e-9);
    editor.GetBody()->UpdateElements(T, 0.0);
    const Matrix3 orbit = FixedToMatrix(editor.GetBody()->GetOrbitMatrix());
    const SphericalPosition pole = CartesianToSpherical({orbit.m[0][2], orbit.m[1][2], orbit.m[2][2]});
    EXPECT_NEAR(orbit_editor_record::PoleRightAscension(working), NormalizeAngle(pole.longitude), 1e-9);
    EXPECT_NEAR(orbit_editor_record::PoleDeclination(working), pole.latitude, 1e-9);
    // Nothing reached the database record.
    EXPECT_FALSE(comet_->IsDataChanged());
}

TEST_F(OrbitEditorTest, AnArtificialSatelliteIsSmallFaintAndOnTheEquator)
{
    TOrbitEditor& editor = OpenComet();
    TSolarBodyRecord& working = *editor.GetWorkingRecord();
    ChangeSlider(editor, TOrbitEditor::kMagnitude, 21.5, kTyped);
    Choose(editor, TOrbitEditor::kKindPopup, kBodyArtificialSatellite);
    EXPECT_EQ(working.GetBodyType(), kBodyArtificialSatellite);
    EXPECT_DOUBLE_EQ(working.GetRadius(), kSatelliteRadius);
    EXPECT_EQ(orbit_editor_record::Magnitude(working), 2500) << "21.50 + 4.00, kept at 25.00";
    EXPECT_NEAR(PaneOf<TEditableSlider>(editor, TOrbitEditor::kMagnitude).GetValue(), 25.0, 1e-9);
    EXPECT_EQ(editor.GetStyle(), kElementStyleAmsat);
    EXPECT_EQ(PaneOf<LControl>(editor, TOrbitEditor::kStylePopup).GetValue(), kElementStyleAmsat);
    EXPECT_EQ(orbit_editor_record::FrameCode(working), kElementsEquatorOfDate);
    EXPECT_EQ(PaneOf<LControl>(editor, TOrbitEditor::kPlanePopup).GetValue(), 5) << "\"Equatorial\"";

    // No body can be made the Sun: its item only names the Sun's kind.
    Choose(editor, TOrbitEditor::kKindPopup, kBodySun);
    EXPECT_EQ(working.GetBodyType(), kBodyArtificialSatellite);
    EXPECT_EQ(PaneOf<LControl>(editor, TOrbitEditor::kKindPopup).GetValue(), kBodyArtificialSatellite);

    // The style popup swaps the pane over the same elements.
    Choose(editor, TOrbitEditor::kStylePopup, kElementStyleTwoLine);
    EXPECT_EQ(editor.GetStyle(), kElementStyleTwoLine);
    ASSERT_NE(editor.GetElementPane(), nullptr);
    EXPECT_EQ(editor.GetElementPane()->LayoutId(), ElementPaneLayout(kElementStyleTwoLine));
}

TEST_F(OrbitEditorTest, TypedValuesWaitFortyTicksMovedOnesUpdateAtOnce)
{
    TOrbitEditor& editor = OpenComet();
    Idle(editor, 100);
    OrbitEditorChangeCounter counter;
    editor.GetSkyState().AddListener(&counter);
    const std::uint32_t stamp = editor.GetSkyState().GetEphemerisStamp();

    ChangeSlider(editor, TOrbitEditor::kMagnitude, 12.0, kTyped);
    EXPECT_TRUE(editor.IsUpdatePending());
    Idle(editor, 39);
    EXPECT_TRUE(editor.IsUpdatePending());
    EXPECT_EQ(counter.changes, 0);
    Idle(editor, 1);
    EXPECT_FALSE(editor.IsUpdatePending());
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(editor.GetSkyState().GetEphemerisStamp(), stamp + 1);

    // Moved with dynamic scrolling: at once.
    records_.preferences.dynamicScrolling = 1;
    ChangeSlider(editor, TOrbitEditor::kMagnitude, 11.0, kDragged);
    EXPECT_FALSE(editor.IsUpdatePending());
    EXPECT_EQ(editor.GetSkyState().GetEphemerisStamp(), stamp + 2);
    EXPECT_EQ(orbit_editor_record::Magnitude(*editor.GetWorkingRecord()), 1100);
    // Dragged without it: nothing until the thumb is let go.
    records_.preferences.dynamicScrolling = 0;
    ChangeSlider(editor, TOrbitEditor::kMagnitude, 10.0, kDragged);
    EXPECT_EQ(orbit_editor_record::Magnitude(*editor.GetWorkingRecord()), 1100);
    EXPECT_EQ(editor.GetSkyState().GetEphemerisStamp(), stamp + 2);
    ChangeSlider(editor, TOrbitEditor::kMagnitude, 10.0, kMoved);
    EXPECT_EQ(orbit_editor_record::Magnitude(*editor.GetWorkingRecord()), 1000);
    EXPECT_EQ(editor.GetSkyState().GetEphemerisStamp(), stamp + 3);

    // The tick count's wrap counts as time going on.
    ticks_ = 0xFFFFFFF0U;
    ChangeSlider(editor, TOrbitEditor::kMagnitude, 9.0, kTyped);
    Idle(editor, 0x30);
    EXPECT_FALSE(editor.IsUpdatePending());
    editor.GetSkyState().RemoveListener(&counter);
}

TEST_F(OrbitEditorTest, PagesSetUpTheirPreviewsSilentlyAndResetClearsTheHistory)
{
    TOrbitEditor& editor = OpenComet();
    TSkyState& sky = editor.GetSkyState();
    // The elements page: the Sun's children framed by Mercury, the Earth
    // and Jupiter, the body's own orbit shown, every other body highlighted.
    EXPECT_TRUE(editor.GetBody()->GetShowOrbit());
    EXPECT_FALSE(editor.GetBody()->IsHighlighted());
    for (const std::int32_t id : {2, 4, 9}) {
        EXPECT_TRUE(sky.FindBody(id)->GetShowOrbit()) << id;
        EXPECT_TRUE(sky.FindBody(id)->IsHighlighted()) << id;
    }
    EXPECT_FALSE(sky.FindBody(5)->GetShowOrbit());
    ASSERT_NE(sky.GetSelectedObject(), nullptr);

    sounds_.heard.clear();
    std::int16_t page = TOrbitEditor::kSurfacePage;
    editor.ListenToMessage(TOrbitEditor::kIndexTab, &page);
    EXPECT_EQ(sky.GetSelectedObject(), nullptr) << "the surface preview selects nothing in the sky";
    EXPECT_FALSE(editor.GetBody()->GetShowOrbit());
    EXPECT_TRUE(sounds_.heard.empty());
    EXPECT_EQ(records_.preferences.soundSetLoaded, 1);

    const int timeChanges = time_.timeChanged;
    const int flowModes = time_.flowModeShown;
    Click(editor, TOrbitEditor::kResetButton);
    EXPECT_NE(sky.GetSelectedObject(), nullptr);
    EXPECT_GT(time_.timeChanged, timeChanges);
    EXPECT_EQ(time_.flowModeShown, flowModes + 1);
    EXPECT_TRUE(sounds_.heard.empty());
}

// The working record is a clone outside the database's tree: what the
// editor asks of the parent comes from the database record's place.
TEST_F(OrbitEditorTest, ANewSatelliteOfTheEarthUsesTheEarthAsItsParent)
{
    const TSolarBodyRecord& earth = RecordOf(kEarthId);
    TOrbitEditor& editor = Open(kEarthId, true, false);
    EXPECT_DOUBLE_EQ(editor.ParentMass(), earth.GetMass());
    EXPECT_GT(editor.LeastPericentreDistance(), earth.GetRadius());

    // The ISS lines come back as typed: read and written with the Earth's
    // mass, not the Sun's.
    Choose(editor, TOrbitEditor::kKindPopup, kBodyArtificialSatellite);
    Choose(editor, TOrbitEditor::kStylePopup, kElementStyleTwoLine);
    TElementPane* pane = editor.GetElementPane();
    ASSERT_NE(pane, nullptr);
    auto* lineOne = dynamic_cast<LPane*>(pane->FindPaneByID(kLineOnePane));
    auto* lineTwo = dynamic_cast<LPane*>(pane->FindPaneByID(kLineTwoPane));
    ASSERT_NE(lineOne, nullptr);
    ASSERT_NE(lineTwo, nullptr);
    const std::string issTwo = "2 25544  51.6297  78.4979 0006431 344.6528 119.5204 15.66405366292649";
    lineOne->SetDescriptor(LPascalString255("1 25544U 98067A   04005.51955591  .00019728  00000-0  19085-3 0  9701"));
    lineTwo->SetDescriptor(LPascalString255(issTwo.c_str()));
    static_cast<LListener&>(*pane).ListenToMessage(kSetElementsPane, nullptr);
    EXPECT_EQ(beeps_, 0);
    EXPECT_EQ(TextOf(*lineTwo), issTwo);
}

} // namespace
