#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "astro/core/angle_between.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "framework/commands/commander.h"
#include "framework/controls/popup_menu.h"
#include "framework/core/pascal_string.h"
#include "framework/controls/edit_field.h"
#include "framework/windows/dialog_handler.h"
#include "objectui/find_dialog.h"
#include "objectui/finder.h"
#include "objectui/goto_dialog.h"
#include "objectui/goto_dialog_fields.h"
#include "objectui/object_ui_services.h"
#include "platform/deferred_destruction.h"
#include "platform/four_cc.h"
#include "platform/screen_metrics.h"
#include "platform/ticks.h"
#include "platform/window_grab.h"
#include "skyview/action_makers_installation.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "tests/astro/reference_table.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/palettes/palette_pixels.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/skyview/undo_item_text.h"

namespace {

// The reference direction of an object of the committed table
// (tests/objectui/reference), written by astronomy-engine for Boston at
// 2024-03-15 02:00 UT: right ascension and declination of J2000.0.
FixedVector3 RealSkyReferenceDirection(const std::string& object)
{
    static const ReferenceTable table(ORVANTA_OBJECTUI_REFERENCE_DIR, "objectui_ref.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        if (table.Text(row, "object") == object) {
            const SphericalPosition direction {table.Number(row, "ra_j2000_hours") * 15.0 * kRadiansPerDegree,
                                               table.Number(row, "dec_j2000_deg") * kRadiansPerDegree, 1.0};
            return VectorToFixed(SphericalToCartesian(direction));
        }
    }
    throw std::runtime_error("the reference table has no row " + object);
}

// Boston at 2024-03-15 02:00 UT: 42.3601° N, 71.0589° W, 3 m, zone -5 h
// with daylight saving, as a new document shows it (local orientation, the
// horizon filled), in a 1280 x 800 sky view that is the front one, with the
// object-information services installed as at start.
class RealSkyTest : public ToolsPaletteFixture {
protected:
    static constexpr std::int16_t kRealSkyWindow = 140;
    static constexpr std::int16_t kRealSkyWidth = 1280;
    static constexpr std::int16_t kRealSkyHeight = 800;
    static constexpr double kRealSkyJulianDay = 2460384.5 + 2.0 / 24.0;
    // How far from the object's direction a found object may stand in the
    // view's centre.
    static constexpr double kCentreToleranceDegrees = 0.05;

    RealSkyTest()
    {
        platform::SetTickSourceForTesting([this] { return ++ticks_; });
        platform::SetAvailableScreenAreaForTesting(platform::DeviceRect {0, 0, 1600, 1000});
        windows_.AddTemplate({kRealSkyWindow, {40, 0, 40 + kRealSkyHeight, kRealSkyWidth}, 0, 0, "Boston", 0});

        auto boston = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        boston->SetLatitude(42.3601 * kRadiansPerDegree);
        boston->SetLongitude(-71.0589 * kRadiansPerDegree, false);
        boston->SetElevation(3.0);
        boston->SetZoneOffset(-5 * 3600);
        boston->SetDaylightSaving(true);
        state_->SetViewingLocation(std::move(boston));
        state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
        state_->GetTimeFlow()->SetJulianDay(kRealSkyJulianDay, false);

        auto* window = new LWindow(SkyViewWindows::Info(kRealSkyWindow, 2));
        window->Show();
        const SPaneInfo info = window_test::PaneFrame(*window, 0, 0, kRealSkyWidth, kRealSkyHeight);
        view_ = new TSkyView(info, SViewInfo {kRealSkyWidth, kRealSkyHeight, 0, 0, 1, 1, 0}, *state_, 0.5, 3.0, -1.0,
                             true);
        view_->FinishCreate();
        SetActiveSkyView(view_);
    }
    ~RealSkyTest() override
    {
        LCommander::SwitchTarget(app_.get());
        services_.reset();
        platform::DestroyDeferredObjects();
        platform::SetTickSourceForTesting({});
    }

    // Types the text and picks the kind named (all kinds for none) in the
    // Find dialog, and clicks "Find".
    void FindThroughTheDialog(const char* text, const char* kindName = nullptr)
    {
        ObjectDialogs()->OpenFindDialog(*view_);
        TFindDialog& dialog = TFinder::Instance().GetFindDialog();
        dialog.GetTextField()->SetDescriptor(LPascalString255(text));
        dialog.GetKindPopup()->SetValue(kindName == nullptr ? TFinderInterface::kAllKindsItem : KindItem(kindName));
        dialog.ListenToMessage(TFindDialog::kFindButton, nullptr);
    }
    static std::int16_t KindItem(const std::string& name)
    {
        LPopupMenu& popup = *TFinder::Instance().GetFindDialog().GetKindPopup();
        for (std::int16_t item = 1; item <= popup.GetMaxValue(); ++item) {
            LPascalString255 text;
            popup.GetItemText(item, text);
            if (name == text.Text()) {
                return item;
            }
        }
        throw std::runtime_error("the kind popup has no item " + name);
    }
    // The scripted answer to the next below-horizon question.
    void Answer(std::int32_t button)
    {
        events_.Add(true, [this, button] { alert_fixtures::ClickFrontQuestionButton(button, asked_); });
    }

    std::string LockedName() const
    {
        TSkyObjectSelection* locked = view_->GetViewSelection();
        if (locked == nullptr) {
            return {};
        }
        LPascalString255 name;
        locked->GetName(name, *state_);
        return std::string(name.Text());
    }
    FixedVector3 Gaze() const
    {
        FixedVector3 gaze {};
        view_->GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
        return gaze;
    }
    // The degrees between the view's centre and the object's reference
    // direction.
    double DegreesFromCentre(const std::string& object) const
    {
        return AngleBetweenUnitVectors(Gaze(), RealSkyReferenceDirection(object)) * kDegreesPerRadian;
    }
    void Undo() { state_->ProcessCommand(LCommander::kCmdUndo, nullptr); }
    std::string UndoText() const { return HistoryItemText(*state_, true); }

    // What one Undo must give back.
    struct RealSkyViewState {
        FixedVector3 gaze;
        double fieldOfView;
        const TSkyObjectSelection* locked;
        bool horizonShown;
    };
    RealSkyViewState ViewState() const
    {
        return {Gaze(), view_->GetFieldOfViewValue(), view_->GetViewSelection(), state_->IsHorizonShown()};
    }
    void ExpectRestored(const RealSkyViewState& before) const
    {
        EXPECT_LT(AngleBetweenUnitVectors(Gaze(), before.gaze) * kDegreesPerRadian, 1e-4);
        EXPECT_NEAR(view_->GetFieldOfViewValue(), before.fieldOfView, 1e-9);
        EXPECT_EQ(view_->GetViewSelection() == nullptr, before.locked == nullptr);
        EXPECT_EQ(state_->IsHorizonShown(), before.horizonShown);
    }

    // The dialog's client area as a PNG under test-output/objectui, read
    // back.
    static QImage Grab(LWindow& window, const std::string& name)
    {
        window.UpdatePort();
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "objectui" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(platform::GrabWindowToPng(*window.GetHostWindow(), path.string(), platform::GrabArea::ClientArea))
            << path;
        return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
    }

    std::uint32_t ticks_ = 5000;
    TSkyView* view_ = nullptr;
    SkyViewActionMakersInstallation actionMakers_;
    std::unique_ptr<TObjectUIServices> services_ = std::make_unique<TObjectUIServices>();
    ScriptedEventSource events_;
    std::string asked_;
};

// Find through the dialog's controls on the real sky: each find centres the
// object within 0.05° and is one Undo step; Mars, below the horizon, asks
// first.
TEST_F(RealSkyTest, FindCentresTheObjectsAndOneUndoRestores)
{
    ASSERT_EQ(state_->GetOrientation(), kCmdOrientLocal);
    ASSERT_TRUE(state_->IsHorizonShown());
    struct FindCase {
        const char* text;
        const char* kind;
        const char* reference;
        const char* locked;
    };
    for (const FindCase& entry : {FindCase {"sirius", nullptr, "Sirius", "Sirius"},
                                  FindCase {"M42", nullptr, "M42", "M42"}}) {
        SCOPED_TRACE(entry.text);
        const RealSkyViewState before = ViewState();
        FindThroughTheDialog(entry.text, entry.kind);
        EXPECT_NE(LockedName().find(entry.locked), std::string::npos) << LockedName();
        EXPECT_LT(DegreesFromCentre(entry.reference), kCentreToleranceDegrees);
        EXPECT_FALSE(TFinder::Instance().GetFindDialog().IsVisible());
        EXPECT_EQ(UndoText(), "Undo Find & Lock");
        Undo();
        ExpectRestored(before);
    }

    // Mars stands below the horizon: Don't Hide centres it with the horizon
    // shown; Hide on a second find hides the horizon as a step of its own.
    const RealSkyViewState before = ViewState();
    Answer(static_cast<std::int32_t>(platform::MakeFourCC("DONT")));
    FindThroughTheDialog("mars");
    EXPECT_EQ(asked_, "\x93Mars\x94 is beneath the current horizon. Do you want to hide the horizon before centering?");
    EXPECT_EQ(LockedName(), "Mars");
    EXPECT_TRUE(state_->IsHorizonShown());
    EXPECT_LT(DegreesFromCentre("Mars"), kCentreToleranceDegrees);
    Undo();
    ExpectRestored(before);

    asked_.clear();
    Answer(LDialogHandler::kMsgOK);
    FindThroughTheDialog("mars");
    EXPECT_NE(asked_.find("Mars"), std::string::npos);
    EXPECT_FALSE(state_->IsHorizonShown());
    EXPECT_LT(DegreesFromCentre("Mars"), kCentreToleranceDegrees);
    Undo();
    EXPECT_EQ(UndoText(), "Undo Hide Horizon");
    Undo();
    ExpectRestored(before);

    // Orion with the kind "Constellation", whose walk gives the figure
    // before any star of Orion; the dialog as it was, for a person.
    FindThroughTheDialog("orion", "Constellation");
    EXPECT_EQ(LockedName(), "Orion");
    EXPECT_EQ(UndoText(), "Undo Find & Lock");
    TFindDialog& dialog = TFinder::Instance().GetFindDialog();
    dialog.Open();
    const QImage find = Grab(dialog, "find.png");
    EXPECT_GE(PaletteInkPixels(find, find.rect()), 200) << "the dialog's texts and controls";
    dialog.Hide();
}

// Go To as it opens over the found Orion Nebula, its fields filled from the
// gaze; "Centre" at once leaves the view where it is.
TEST_F(RealSkyTest, GoToOpensOnTheGazeAndCentresInPlace)
{
    FindThroughTheDialog("M42");
    const FixedVector3 before = Gaze();
    ObjectDialogs()->OpenGoToDialog();
    ASSERT_EQ(TGotoDialog::OpenDialogs().size(), 1u);
    TGotoDialog& dialog = *TGotoDialog::OpenDialogs().front();
    const QImage grab = Grab(dialog, "goto.png");
    EXPECT_GE(PaletteInkPixels(grab, grab.rect()), 200);

    LPascalString255 hours;
    dialog.HoursField().GetDescriptor(hours);
    EXPECT_EQ(std::string(hours.Text()), "5");
    dialog.ListenToMessage(TGotoDialog::kCentreButton, nullptr);
    EXPECT_LT(AngleBetweenUnitVectors(Gaze(), before) * kDegreesPerRadian, 0.01);
}

} // namespace
