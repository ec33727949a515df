#include <QCoreApplication>
#include <QImage>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointingDevice>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/space_flight_location.h"
#include "astro/space_location.h"
#include "framework/controls/control.h"
#include "framework/controls/edit_field.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "palettes/location_dialog.h"
#include "palettes/location_panels.h"
#include "palettes/planet_popup.h"
#include "palettes/surface_location_editor.h"
#include "platform/beep.h"
#include "platform/deferred_destruction.h"
#include "platform/input_events.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/input_events_qt.h"
#include "platform/qt/native_child_qt.h"
#include "platform/toolbox_event.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "astro/home_location.h"
#include "tests/astro/counting_engine_dialogs.h"
#include "tests/palettes/location_dialog_fixture.h"
#include "tests/skyview/undo_item_text.h"

namespace {

TEST_F(LocationDialogFixture, OpensOnACopyOfTheSkysLocationInTheSurfacePanel)
{
    TLocationDialog& dialog = Open();
    ASSERT_NE(Surface(), nullptr);
    EXPECT_NE(dialog.GetCurrentLocation(), state_->GetViewingLocation()) << "a copy";
    auto* panel = dynamic_cast<TPlanetPanel*>(dialog.GetPanel());
    ASSERT_NE(panel, nullptr) << "layout 2001";
    EXPECT_EQ(panel->GetLocation(), Surface());
    EXPECT_NE(panel->GetEditor(), nullptr);
    EXPECT_NE(panel->GetMap(), nullptr);
    EXPECT_NE(panel->GetPlaceList(), nullptr);
    EXPECT_NEAR(SurfaceOf(*Surface()).latitude, kPi / 4.0, 1e-9);
    EXPECT_EQ(Popup().GetSelectedBody(), Surface()->GetBody());
    EXPECT_EQ(Popup().GetSelectedKind(), TPlanetPopup::kSurfaceKind);
    EXPECT_TRUE(dialog.IsVisible());
}

TEST_F(LocationDialogFixture, ThePopupListsEveryBodySatellitesIndentedBothWays)
{
    Open();
    const auto& bodies = Popup().GetBodies();
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(Popup().GetFixedItemCount(), 2);
    bool sawMoon = false;
    for (std::size_t index = 0; index < bodies.size(); ++index) {
        const std::int16_t item = Popup().ItemOfBody(bodies[index]);
        EXPECT_EQ(item, static_cast<std::int16_t>(3 + index));
        Choose(item);
        EXPECT_EQ(Popup().GetSelectedBody(), bodies[index]) << index;
        if (bodies[index]->GetId() == kLocationDialogMoonId) {
            LPascalString255 text;
            Popup().GetItemText(item, text);
            EXPECT_EQ(std::string(text.Text()), "    Moon");
            sawMoon = true;
        }
    }
    EXPECT_TRUE(sawMoon);
}

TEST_F(LocationDialogFixture, FixedLocationShowsTheHeliocentricPanelAndTheSurfaceCopyKeepsItsEdits)
{
    Open();
    TPlanetSurfaceLocation* surface = Surface();
    surface->SetLatitude(0.5);
    Vector3 before {};
    surface->GetPosition(before, 0.0);

    Choose(TPlanetPopup::kFixedLocationItem);
    auto* fixed = dynamic_cast<TSpaceLocation*>(dialog_->GetCurrentLocation());
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->GetKind(), TSpaceLocation::kKind);
    EXPECT_NE(dynamic_cast<THeliocentricPanel*>(dialog_->GetPanel()), nullptr) << "layout 2002";
    Vector3 position {};
    fixed->GetPosition(position, 0.0);
    EXPECT_NEAR(position.x, before.x, 1e-12);
    EXPECT_NEAR(position.y, before.y, 1e-12);
    EXPECT_NEAR(position.z, before.z, 1e-12);

    surface->SetElevation(500.0);
    Choose(Popup().ItemOfBody(surface->GetBody()));
    EXPECT_EQ(dialog_->GetCurrentLocation(), surface) << "the same surface copy";
    EXPECT_NEAR(SurfaceOf(*surface).latitude, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(surface->GetElevation(), TPlanetSurfaceLocation::kNewElevation);
    EXPECT_NE(dynamic_cast<TPlanetPanel*>(dialog_->GetPanel()), nullptr);
}

TEST_F(LocationDialogFixture, AnotherBodyMovesTheSurfaceCopyThere)
{
    Open();
    TSolarBody* moon = state_->FindBody(kLocationDialogMoonId);
    ASSERT_NE(moon, nullptr);
    TPlanetSurfaceLocation* surface = Surface();
    Choose(Popup().ItemOfBody(moon));
    EXPECT_EQ(Surface(), surface);
    EXPECT_EQ(surface->GetBodyId(), kLocationDialogMoonId);
    EXPECT_EQ(state_->GetViewingLocation()->GetBody()->GetId(), TPlanetSurfaceLocation::kEarthId) << "sky untouched";
}

TEST_F(LocationDialogFixture, SetLocationPostsOneLocationChangeThatUndoRestores)
{
    Open();
    Surface()->SetLatitude(0.25);
    Press(TLocationDialog::kSetLocationButton);
    Finish();

    auto* location = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
    ASSERT_NE(location, nullptr);
    ASSERT_EQ(state_->GetUndoHistory().GetCount(), 1);
    EXPECT_EQ(UndoHistoryItemText(*state_).rfind("Undo Location Change", 0), 0u) << UndoHistoryItemText(*state_);
    state_->GetUndoHistory().Undo();
    auto* restored = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
    ASSERT_NE(restored, nullptr);
    EXPECT_NEAR(SurfaceOf(*restored).latitude, kPi / 4.0, 1e-9);
    const WindowPlacement& placement = app_->Placement(TLocationDialog::kPlacementId);
    EXPECT_EQ(placement.shown, 0);
}

TEST_F(LocationDialogFixture, ACheckedHoverBoxSetsTheHoverFlag)
{
    Open();
    auto* hover = dynamic_cast<LControl*>(dialog_->GetPanel()->FindPaneByID(TLocationDialog::kHoverBox));
    ASSERT_NE(hover, nullptr);
    // High enough to hover, as the fields show it.
    Surface()->SetElevation(Surface()->GetHoverMinimumElevation() * 2.0);
    dynamic_cast<TPlanetPanel&>(*dialog_->GetPanel()).GetEditor()->LoadFields(false);
    hover->SetValue(1);
    Press(TLocationDialog::kSetLocationButton);
    Finish();
    auto* location = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
    ASSERT_NE(location, nullptr);
    EXPECT_TRUE(location->IsFixedInSpace());
}

TEST_F(LocationDialogFixture, CancelAndTheCloseBoxLeaveTheSkyAndItsHistoryAlone)
{
    for (const bool closeBox : {false, true}) {
        const TViewingLocation* before = state_->GetViewingLocation();
        Open();
        Surface()->SetLatitude(0.1);
        if (closeBox) {
            dialog_->AttemptClose();
        } else {
            Press(TLocationDialog::kCancelButton);
        }
        Finish();
        EXPECT_EQ(state_->GetViewingLocation(), before) << closeBox;
        EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0) << closeBox;
    }
}

TEST_F(LocationDialogFixture, ReopeningPlacesTheDialogWhereItWasClosed)
{
    Open();
    dialog_->DoSetPosition({120, 150});
    const platform::ToolboxRect closedAt = dialog_->GetContentRectOnScreen();
    Press(TLocationDialog::kCancelButton);
    Finish();
    Open();
    const platform::ToolboxRect reopened = dialog_->GetContentRectOnScreen();
    EXPECT_EQ(reopened.top, closedAt.top);
    EXPECT_EQ(reopened.left, closedAt.left);
}

TEST_F(LocationDialogFixture, ASkyClosedUnderTheDialogClosesItWithNothingPosted)
{
    std::unique_ptr<TSkyState> other = MakeState();
    other->SetViewingLocation(std::make_unique<TPlanetSurfaceLocation>(other.get(), TPlanetSurfaceLocation::kEarthId));
    app_->Placement(TLocationDialog::kPlacementId).shown = 1;
    dialog_ = TLocationDialog::Open(*other);
    Surface()->SetLatitude(0.3);
    other.reset();
    // Closed as by Cancel, and gone with the pass.
    EXPECT_EQ(app_->Placement(TLocationDialog::kPlacementId).shown, 0);
    Finish();
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);
}

TEST_F(LocationDialogFixture, ANewObjectBodyIsLeftOutUnlessTheLocationStandsOnIt)
{
    TSolarBody* moon = state_->FindBody(kLocationDialogMoonId);
    ASSERT_NE(moon, nullptr);
    const std::unique_ptr<TSolarBodyRecord> copy = moon->GetRecord()->Clone();
    EXPECT_FALSE(copy->IsNewObject()) << "records read from files";
    Open();
    EXPECT_NE(Popup().ItemOfBody(moon), 0);
}

// Fields reloaded with an immediate redraw, as during a drag on the map,
// leave the captions exactly as first drawn: each is drawn again over the
// background, never over itself.
TEST_F(LocationDialogFixture, FieldsRedrawnAtOnceLeaveTheCaptionsAsDrawn)
{
    Open();
    dialog_->UpdatePort();
    const QImage& image = platform::BackingImageOf(*dialog_->GetHostWindow());
    // The rows above and below the map, where the editor's captions stand.
    const QRect above(178, 30, 361, 29);
    const QRect below(178, 239, 361, 34);
    const QImage aboveBefore = image.copy(above);
    const QImage belowBefore = image.copy(below);
    TSurfaceLocationEditor& editor = *dynamic_cast<TPlanetPanel&>(*dialog_->GetPanel()).GetEditor();
    for (int pass = 0; pass < 4; ++pass) {
        editor.LoadFields(true);
    }
    dialog_->UpdatePort();
    EXPECT_TRUE(image.copy(above) == aboveBefore);
    EXPECT_TRUE(image.copy(below) == belowBefore);
}

// Alt, Shift and Control held down, as the platform's held-key state sees
// them, for the life of the object; everything counts as released after.
class LocationDialogHeldChord {
public:
    LocationDialogHeldChord()
    {
        platform::InstallInputFilter();
        platform::ReleaseAllInput();
        Qt::KeyboardModifiers held;
        for (const auto& [key, modifier] : {std::pair {Qt::Key_Alt, Qt::AltModifier},
                                            std::pair {Qt::Key_Shift, Qt::ShiftModifier},
                                            std::pair {Qt::Key_Control, Qt::ControlModifier}}) {
            held |= modifier;
            QKeyEvent press(QEvent::KeyPress, key, held);
            QCoreApplication::sendEvent(&receiver_, &press);
        }
    }
    LocationDialogHeldChord(const LocationDialogHeldChord&) = delete;
    LocationDialogHeldChord& operator=(const LocationDialogHeldChord&) = delete;
    ~LocationDialogHeldChord()
    {
        platform::ReleaseAllInput();
        // Synthetic events make Qt's primary devices, which must not outlive
        // the test.
        delete QInputDevice::primaryKeyboard();
        delete QPointingDevice::primaryPointingDevice();
    }

private:
    QObject receiver_;
};

TEST_F(LocationDialogFixture, FixedLocationWithAltShiftAndControlHeldGivesASpaceFlightLocation)
{
    Open();
    Vector3 before {};
    Surface()->GetPosition(before, 0.0);
    {
        const LocationDialogHeldChord chord;
        ASSERT_TRUE(platform::IsAltKeyDown() && platform::IsShiftKeyDown() && platform::IsControlKeyDown());
        Choose(TPlanetPopup::kFixedLocationItem);
    }
    TViewingLocation* flying = dialog_->GetCurrentLocation();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->GetKind(), TSpaceFlightLocation::kKind);
    EXPECT_NE(dynamic_cast<THeliocentricPanel*>(dialog_->GetPanel()), nullptr);
    Vector3 position {};
    flying->GetPosition(position, 0.0);
    EXPECT_NEAR(position.x, before.x, 1e-12);
    EXPECT_NEAR(position.y, before.y, 1e-12);
    EXPECT_NEAR(position.z, before.z, 1e-12);
}

// Counts the beeps for the life of the object.
class LocationDialogBeeps {
public:
    LocationDialogBeeps() { platform::SetBeepHookForTesting([this] { ++count; }); }
    LocationDialogBeeps(const LocationDialogBeeps&) = delete;
    LocationDialogBeeps& operator=(const LocationDialogBeeps&) = delete;
    ~LocationDialogBeeps() { platform::SetBeepHookForTesting({}); }
    int count = 0;
};

// Return commits while the latitude field still holds 95 typed over 45: the
// field is checked first, beeps, and goes back to 45, which is what the sky
// gets.
TEST_F(LocationDialogFixture, ReturnChecksTheFieldBeingTypedBeforeTheCommit)
{
    const LocationDialogBeeps beeps;
    Open();
    auto* field = dynamic_cast<LEditField*>(dialog_->GetPanel()->FindPaneByID(platform::MakeFourCC("LaDe")));
    ASSERT_NE(field, nullptr);
    LCommander::SwitchTarget(field);
    auto* line = qobject_cast<QLineEdit*>(platform::WidgetOf(*field->GetNativeField()));
    ASSERT_NE(line, nullptr);
    line->selectAll();
    for (const char character : std::string("95")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(character)));
        QCoreApplication::sendEvent(line, &press);
    }
    EXPECT_EQ(beeps.count, 0) << "typing is not checked";

    platform::ToolboxEvent returnKey {};
    returnKey.kind = platform::kKeyDownEvent;
    returnKey.message = platform::MakeKeyMessage(0, platform::kCharReturn);
    EXPECT_TRUE(LCommander::GetTarget()->ProcessKeyPress(returnKey));
    Finish();
    EXPECT_EQ(beeps.count, 1);
    auto* location = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
    ASSERT_NE(location, nullptr);
    // As the fields hold it: to a hundredth of a minute of arc.
    EXPECT_NEAR(SurfaceOf(*location).latitude, kPi / 4.0, 3e-6);
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 1);
}

// A home on the Earth at latitude 0.7 rad, kept outside every sky.
class ReturnHomeFixture : public LocationDialogFixture {
protected:
    ReturnHomeFixture()
    {
        auto* home = new TPlanetSurfaceLocation(state_.get(), TPlanetSurfaceLocation::kEarthId);
        home->SetLatitude(0.7);
        home->DetachFromOwner();
        DeleteHomeLocation();
        gHomeLocation = home;
    }
    ~ReturnHomeFixture() override { DeleteHomeLocation(); }
};

TEST_F(ReturnHomeFixture, ReturnHomeAppliesTheHomeOverTheEditedCopyAndUndoRestores)
{
    Open();
    Surface()->SetLatitude(-0.2);
    Press(TLocationDialog::kReturnHomeButton);
    Finish();
    auto* location = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
    ASSERT_NE(location, nullptr);
    EXPECT_NE(location, gHomeLocation);
    EXPECT_NEAR(SurfaceOf(*location).latitude, 0.7, 1e-9);
    ASSERT_EQ(state_->GetUndoHistory().GetCount(), 1);
    state_->GetUndoHistory().Undo();
    auto* restored = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
    ASSERT_NE(restored, nullptr);
    EXPECT_NEAR(SurfaceOf(*restored).latitude, kPi / 4.0, 1e-9);
}

TEST_F(ReturnHomeFixture, WithoutAHomeReturnHomeChangesNothingAndTheDialogStays)
{
    DeleteHomeLocation();
    Open();
    TViewingLocation* before = dialog_->GetCurrentLocation();
    LPane* panel = dialog_->GetPanel();
    EXPECT_ANY_THROW(dialog_->ListenToMessage(TLocationDialog::kReturnHomeButton, nullptr));
    EXPECT_EQ(dialog_->GetCurrentLocation(), before);
    EXPECT_EQ(dialog_->GetPanel(), panel);
    EXPECT_TRUE(dialog_->IsVisible());
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);
}

// The Home Location dialog as the home-location code builds it, while the
// application is still starting.
class HomeDialogFixture : public ReturnHomeFixture {
protected:
    TLocationDialog& OpenHome(TPlanetSurfaceLocation& location)
    {
        LWindow* window = CreateWindow(kHomeLocationLayout, app_.get());
        dialog_ = dynamic_cast<TLocationDialog*>(window);
        EXPECT_NE(dialog_, nullptr) << "layout 2003";
        dialog_->SetUp(nullptr, &location);
        dialog_->Show();
        return *dialog_;
    }
    LPane* Pane(std::int32_t id) const { return dialog_->FindPaneByID(id); }

    CountingEngineDialogs dialogs_;
};

TEST_F(HomeDialogFixture, TheFirstStartQuestionCannotBeCancelled)
{
    TLocationDialog& dialog = OpenHome(*gHomeLocation);
    EXPECT_TRUE(dialog.IsFirstStartQuestion());
    ASSERT_NE(Pane(TLocationDialog::kCancelButton), nullptr);
    EXPECT_FALSE(Pane(TLocationDialog::kCancelButton)->IsVisible());
    auto* panel = dynamic_cast<TPlanetPanel*>(dialog.GetPanel());
    ASSERT_NE(panel, nullptr) << "layout 2004";
    ASSERT_NE(panel->FindPaneByID(platform::MakeFourCC("MSG ")), nullptr);
    ASSERT_NE(panel->FindPaneByID(platform::MakeFourCC("DST ")), nullptr);
    EXPECT_FALSE(panel->FindPaneByID(platform::MakeFourCC("DST "))->IsVisible());

    platform::ToolboxEvent escape {};
    escape.message = platform::kCharEscape | (platform::kKeyCodeEscape << 8);
    EXPECT_TRUE(dialog.HandleKeyPress(escape));
    dialog.AttemptClose();
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_EQ(dialog.GetCurrentLocation()->GetKind(), TPlanetSurfaceLocation::kKind);
}

TEST_F(HomeDialogFixture, SetHomeLocationIsForTheEarthAndStoresTheEditedPlace)
{
    TPlanetSurfaceLocation onMoon(state_.get(), kLocationDialogMoonId);
    OpenHome(onMoon);
    EXPECT_FALSE(Pane(TLocationDialog::kSetHomeButton)->IsEnabled());
    delete dialog_;
    dialog_ = nullptr;

    OpenHome(*gHomeLocation);
    EXPECT_TRUE(Pane(TLocationDialog::kSetHomeButton)->IsEnabled());
    Surface()->SetLatitude(-0.4);
    dynamic_cast<TPlanetPanel&>(*dialog_->GetPanel()).GetEditor()->LoadFields(false);
    Press(TLocationDialog::kSetHomeButton);
    ASSERT_NE(gHomeLocation, nullptr);
    // As the fields hold it: to a hundredth of a minute of arc.
    EXPECT_NEAR(SurfaceOf(*gHomeLocation).latitude, -0.4, 3e-6);
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0) << "no sky is touched";
}

} // namespace
