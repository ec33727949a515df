#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "astro/body_ids.h"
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
#include "framework/panes/static_text.h"
#include "framework/controls/edit_field.h"
#include "framework/windows/dialog_handler.h"
#include "objectui/find_dialog.h"
#include "objectui/finder.h"
#include "objectui/goto_dialog.h"
#include "objectui/goto_dialog_fields.h"
#include "objectui/hubble_info_window.h"
#include "objectui/constellation_info_window.h"
#include "objectui/custom_object_info_window.h"
#include "objectui/info_window.h"
#include "objectui/info_window_list.h"
#include "objectui/messier_info_window.h"
#include "objectui/planet_info_window.h"
#include "objectui/position_view.h"
#include "objectui/rise_set_time_pane.h"
#include "objectui/rise_set_view.h"
#include "objectui/star_info_window.h"
#include "objectui/object_ui_services.h"
#include "platform/deferred_destruction.h"
#include "platform/four_cc.h"
#include "platform/screen_metrics.h"
#include "platform/ticks.h"
#include "platform/window_grab.h"
#include "skyview/action_makers_installation.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skydata/stars/gsc_region_file_name.h"
#include "skydata/stars/gsc_star_selection.h"
#include "solarsystem/solar_body_selection.h"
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

// A number or a text of the object's row of the reference table.
double RealSkyReferenceNumber(const std::string& object, const std::string& column)
{
    static const ReferenceTable table(ORVANTA_OBJECTUI_REFERENCE_DIR, "objectui_ref.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        if (table.Text(row, "object") == object) {
            return table.Number(row, column);
        }
    }
    throw std::runtime_error("the reference table has no row " + object);
}
std::string RealSkyReferenceText(const std::string& object, const std::string& column)
{
    static const ReferenceTable table(ORVANTA_OBJECTUI_REFERENCE_DIR, "objectui_ref.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        if (table.Text(row, "object") == object) {
            return table.Text(row, column);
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

    // The locked object's information window, opened through its selection
    // from the sky view as Get Info opens it; opened again, the same window
    // comes forward. The view looks away first, so that the object is off
    // screen and the opening draws no growing outlines (each of their frames
    // would redraw the large view).
    TInfoWindow& OpenLockedObjectsWindow()
    {
        TSkyObjectSelection* locked = view_->GetViewSelection();
        if (locked == nullptr) {
            throw std::runtime_error("no object locked");
        }
        LookAway();
        locked->OpenInfoWindow(view_);
        TInfoWindow* window = info_window_list::FindShowing(*locked);
        if (window == nullptr) {
            throw std::runtime_error("no window opened for " + LockedName());
        }
        const std::size_t open = info_window_list::OpenWindows().size();
        locked->OpenInfoWindow(view_);
        EXPECT_EQ(info_window_list::FindShowing(*locked), window);
        EXPECT_EQ(info_window_list::OpenWindows().size(), open);
        return *window;
    }
    // Turns the view's gaze to the opposite point of the sky.
    void LookAway()
    {
        const FixedVector3 gaze = Gaze();
        view_->GetProjection()->SetGazeVector(kFrameEquatorJ2000, FixedVector3 {-gaze.x, -gaze.y, -gaze.z}, false);
    }
    static std::string PaneText(LWindow& window, const std::string& id)
    {
        std::uint32_t paneId = 0;
        for (const char letter : id) {
            paneId = (paneId << 8) | static_cast<unsigned char>(letter);
        }
        auto* caption = dynamic_cast<LStaticText*>(window.FindPaneByID(static_cast<std::int32_t>(paneId)));
        return caption != nullptr ? std::string(caption->GetText().Text()) : std::string("(no pane)");
    }

    // The window's position values and rise, culmination and set against
    // the object's references: within 1' and 60 s, the times shown in
    // Boston's clock time (zone -5 h with daylight saving).
    static void ExpectPositionSection(TInfoWindow& window, const std::string& object, bool riseAndSet)
    {
        SCOPED_TRACE(object);
        TSkyState& state = window.GetSkyState();
        const std::unique_ptr<TSkyObjectSelection> probe = window.GetObject()->Clone();
        FixedVector3 direction {};
        ASSERT_TRUE(FindObjectDirection(state, *probe, direction));
        const PositionValues values = PositionValuesOf(*state.GetReferenceFrames(), direction);
        constexpr double kArcMinute = 1.0 / 60.0;
        EXPECT_NEAR(values.altitude * kDegreesPerRadian, RealSkyReferenceNumber(object, "altitude_deg"), kArcMinute);
        EXPECT_NEAR(std::remainder(values.azimuth * kDegreesPerRadian - RealSkyReferenceNumber(object, "azimuth_deg"),
                                   360.0),
                    0.0, kArcMinute / std::cos(values.altitude));
        EXPECT_NEAR(std::remainder(values.rightAscension * kDegreesPerRadian
                                       - RealSkyReferenceNumber(object, "ra_hours") * 15.0,
                                   360.0),
                    0.0, kArcMinute / std::cos(values.declination));
        EXPECT_NEAR(values.declination * kDegreesPerRadian, RealSkyReferenceNumber(object, "dec_deg"), kArcMinute);
        PositionTexts texts;
        FormatPositionTexts(state, *probe, texts);
        EXPECT_EQ(std::string(texts.constellation.Text()), RealSkyReferenceText(object, "constellation"));
        if (!riseAndSet) {
            return;
        }
        auto* section = dynamic_cast<TRiseSetView*>(window.FindPaneByID(TRiseSetView::kPaneID));
        ASSERT_NE(section, nullptr);
        EXPECT_TRUE(section->IsComputed()) << "searched for the first drawing";
        constexpr double kMinute = 1.0 / 1440.0;
        const char* columns[] = {"rise_jd_ut", "culmination_jd_ut", "set_jd_ut"};
        for (std::size_t event = 0; event < 3; ++event) {
            const TRiseSetTimePane& pane = section->GetTimePane(event);
            EXPECT_NEAR(pane.UniversalJulianDay(), RealSkyReferenceNumber(object, columns[event]), kMinute)
                << columns[event];
            EXPECT_NEAR(pane.LocalJulianDay() - pane.UniversalJulianDay(), -4.0 / 24.0, 1e-6) << columns[event];
        }
    }

    // The window as a PNG: text in its value panes (the top rows), and its
    // viewport drawn: stars or figures in it, or, for an object below the
    // horizon, at least the ground instead of the window's panel.
    static void ExpectDrawn(TInfoWindow& window, const std::string& name, bool starsInViewport = true)
    {
        const QImage grab = Grab(window, name);
        EXPECT_GE(PaletteInkPixels(grab, QRect(0, 0, grab.width(), 120)), 300) << name << ": the values";
        TSkyView* viewport = window.Viewport();
        ASSERT_NE(viewport, nullptr) << name;
        platform::ToolboxRect frame {};
        viewport->CalcPortFrameRect(frame);
        const QRect sky =
            QRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top).intersected(grab.rect());
        ASSERT_GE(sky.height(), 40) << name << ": the viewport in the picture";
        if (starsInViewport) {
            EXPECT_GE(PaletteInkPixels(grab, sky), 10) << name << ": stars or figures in the viewport";
        } else {
            EXPECT_NE(grab.pixel(sky.center()), grab.pixel(2, 2)) << name << ": the viewport drawn";
        }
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

// Go To as it opens over the Orion Nebula, its fields filled from the gaze;
// "Centre" at once leaves the view where it is. The nebula is found by name
// as a plug-in's request finds it, before any Find dialog was built.
TEST_F(RealSkyTest, GoToOpensOnTheGazeAndCentresInPlace)
{
    TFinder::Instance().SearchForName(*view_, LPascalString255("M42"), false, nullptr);
    ASSERT_NE(LockedName().find("M42"), std::string::npos) << LockedName();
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

// Each found object's window on the real sky: its kind, values, position
// section and a picture of it; then the Moon, a custom catalogue's object
// and its extra rows.
TEST_F(RealSkyTest, InfoWindowsShowTheReferenceValues)
{
    FindThroughTheDialog("sirius");
    TInfoWindow& sirius = OpenLockedObjectsWindow();
    ASSERT_NE(dynamic_cast<TStarInfoWindow*>(&sirius), nullptr);
    EXPECT_EQ(PaneText(sirius, "Numb"), "151881");
    EXPECT_EQ(PaneText(sirius, "Baye"), "Alpha");
    EXPECT_EQ(PaneText(sirius, "BayS"), "a") << "drawn as alpha in the symbol font";
    EXPECT_EQ(PaneText(sirius, "Magn"), "-1.46");
    const std::string distance = PaneText(sirius, "Dist");
    EXPECT_EQ(distance.substr(distance.size() - 3), " ly") << distance;
    EXPECT_NEAR(std::stod(distance), 8.6, 0.3) << distance;
    ExpectPositionSection(sirius, "Sirius", true);
    ExpectDrawn(sirius, "sirius.png");

    FindThroughTheDialog("M42");
    TInfoWindow& nebula = OpenLockedObjectsWindow();
    ASSERT_NE(dynamic_cast<TMessierInfoWindow*>(&nebula), nullptr);
    EXPECT_EQ(PaneText(nebula, "Numb"), "NGC 1976");
    ExpectPositionSection(nebula, "M42", true);
    ExpectDrawn(nebula, "m42.png");

    Answer(static_cast<std::int32_t>(platform::MakeFourCC("DONT")));
    FindThroughTheDialog("mars");
    TInfoWindow& mars = OpenLockedObjectsWindow();
    ASSERT_NE(dynamic_cast<TPlanetInfoWindow*>(&mars), nullptr);
    EXPECT_NEAR(std::stod(PaneText(mars, "Dist")), RealSkyReferenceNumber("Mars", "distance_au"), 0.001)
        << PaneText(mars, "Dist");
    // Shown in whole percent and whole arc-seconds.
    EXPECT_NEAR(std::stod(PaneText(mars, "Illu")), 100.0 * RealSkyReferenceNumber("Mars", "illuminated_fraction"),
                1.0)
        << PaneText(mars, "Illu");
    EXPECT_NEAR(std::stod(PaneText(mars, "Size")), RealSkyReferenceNumber("Mars", "angular_diameter_arcsec"), 0.6)
        << PaneText(mars, "Size");
    EXPECT_NEAR(std::stod(PaneText(mars, "Magn")), RealSkyReferenceNumber("Mars", "magnitude"), 0.1)
        << PaneText(mars, "Magn");
    ExpectPositionSection(mars, "Mars", true);
    // The window's own sky keeps the document's horizon: Mars stands
    // below it in the viewport.
    ExpectDrawn(mars, "mars.png", false);

    FindThroughTheDialog("orion", "Constellation");
    TInfoWindow& orion = OpenLockedObjectsWindow();
    ASSERT_NE(dynamic_cast<TConstellationInfoWindow*>(&orion), nullptr);
    EXPECT_EQ(PaneText(orion, "Comm"), "The Hunter");
    EXPECT_EQ(PaneText(orion, "Poss"), "Orionis");
    EXPECT_NE(PaneText(orion, "Desc").find("Orion"), std::string::npos) << PaneText(orion, "Desc");
    ASSERT_NE(orion.Viewport(), nullptr);
    ASSERT_NE(orion.Viewport()->GetViewSelection(), nullptr);
    EXPECT_TRUE(orion.Viewport()->GetViewSelection()->IsSame(*view_->GetViewSelection()))
        << "Orion drawn as the selection of its own view";
    ExpectDrawn(orion, "orion.png");

    TSolarBody* moonBody = state_->FindBody(kMoonId);
    ASSERT_NE(moonBody, nullptr);
    LookAway();
    TSolarBodySelection(*moonBody).OpenInfoWindow(view_);
    TInfoWindow* moon = info_window_list::FindShowing(TSolarBodySelection(*moonBody));
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(PaneText(*moon, "Name").rfind("Moon (", 0), 0u) << PaneText(*moon, "Name");
    EXPECT_EQ(PaneText(*moon, "LoYe"), "Age:");
    ExpectPositionSection(*moon, "Moon", false);
    ExpectDrawn(*moon, "moon.png");

    // The North America Nebula stands below Boston's northern horizon.
    Answer(LDialogHandler::kMsgOK);
    FindThroughTheDialog("NGC 7000");
    TInfoWindow& ngc = OpenLockedObjectsWindow();
    ASSERT_NE(dynamic_cast<TCustomObjectInfoWindow*>(&ngc), nullptr) << LockedName();
    for (std::int32_t row = 0; row < 3; ++row) {
        auto* label = dynamic_cast<LStaticText*>(ngc.FindPaneByID(10000 + row));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsVisible()) << row;
    }
    ExpectDrawn(ngc, "ngc7000.png");
}

// A faint star as a person meets it: clicked in a narrow field of Gemini,
// high in Boston's evening sky and away from any nebula (whose extent would
// take the click), where mostly the faint-star catalogue reaches; its window
// names the star's region file and carries the catalogue's notice.
TEST_F(RealSkyTest, AFaintStarClickedInTheViewOpensItsWindow)
{
    const SphericalPosition gemini {107.5 * kRadiansPerDegree, 25.0 * kRadiansPerDegree, 1.0};
    view_->GetProjection()->SetGazeVector(kFrameEquatorJ2000, VectorToFixed(SphericalToCartesian(gemini)), false);
    view_->SetFieldOfView(0.5 * kRadiansPerDegree);
    LWindow& skyWindow = *view_->GetSkyWindow();
    const QImage field = Grab(skyWindow, "faint-star-field.png");

    // The lit pixels of the field, away from its edges, each tried as a
    // click until one hits a faint star.
    std::unique_ptr<TSkyObjectSelection> hit;
    for (int y = 40; y < field.height() - 40 && !hit; y += 2) {
        for (int x = 40; x < field.width() - 40 && !hit; x += 2) {
            if (qGray(field.pixel(x, y)) < 96) {
                continue;
            }
            std::int16_t distance = 0;
            std::unique_ptr<TSkyObjectSelection> object =
                view_->HitTest(platform::ToolboxPoint {static_cast<std::int16_t>(y), static_cast<std::int16_t>(x)},
                               distance);
            if (dynamic_cast<TGSCStarSelection*>(object.get()) != nullptr) {
                hit = std::move(object);
            }
        }
    }
    ASSERT_NE(hit, nullptr) << "no faint star under any lit pixel of the field";
    auto& star = dynamic_cast<TGSCStarSelection&>(*hit);

    LookAway();
    star.OpenInfoWindow(view_);
    auto* window = dynamic_cast<THubbleInfoWindow*>(info_window_list::FindShowing(star));
    ASSERT_NE(window, nullptr);
    LPascalString255 file;
    GSCRegionFileName(star.record.GetRegion(), file);
    EXPECT_EQ(PaneText(*window, "HubF"), file.Text());
    EXPECT_NE(PaneText(*window, "Magn"), "<unknown>");
    ExpectDrawn(*window, "faint-star.png");
}

} // namespace
