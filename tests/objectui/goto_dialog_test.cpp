#include <gtest/gtest.h>

#include <QChar>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/palette_placements.h"
#include "astro/core/angle_between.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/event_sound_ids.h"
#include "astro/frame_codes.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "framework/commands/commander.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/decimal.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/float_field.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window_layering.h"
#include "objectui/equatorial_fields.h"
#include "objectui/find_dialog.h"
#include "objectui/finder.h"
#include "objectui/goto_dialog.h"
#include "objectui/goto_dialog_fields.h"
#include "platform/accelerators.h"
#include "platform/beep.h"
#include "platform/deferred_destruction.h"
#include "platform/menu_model.h"
#include "platform/qt/native_child_qt.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/action_makers_installation.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/skyview/undo_item_text.h"

namespace {

// Right ascension and declination in degrees, and the four field values.
struct GotoArithmeticCase {
    const char* name;
    std::int32_t hours;
    double timeMinutes;
    const char* degreesText;
    double arcMinutes;
    double rightAscension;
    double declination;
};

TEST(GotoArithmetic, FieldsReadAsRightAscensionAndDeclination)
{
    const GotoArithmeticCase cases[] = {
        {"Orion Nebula", 5, 35.3, "-5", 23.0, 83.825, -5.0 - 23.0 / 60.0},
        {"zero degrees, positive", 0, 0.0, "0", 30.0, 0.0, 0.5},
        {"minus one degree", 0, 0.0, "-1", 30.0, 0.0, -1.5},
        {"minus ten degrees", 0, 0.0, "-10", 30.0, 0.0, -10.5},
        {"negative minutes follow the degrees' sign", 0, 0.0, "-10", -30.0, 0.0, -10.5},
        {"minus zero", 0, 0.0, "-0", 30.0, 0.0, -0.5},
        {"minus zero after blanks", 0, 0.0, "  -0", 30.0, 0.0, -0.5},
        {"zero with negative minutes", 0, 0.0, "0", -24.0, 0.0, -0.4},
        {"positive degrees, negative minutes", 0, 0.0, "10", -30.0, 0.0, 9.5},
        {"negative hours", -1, 30.0, "0", 0.0, -7.5, 0.0},
        {"sixty minutes are the next hour", 23, 60.0, "0", 0.0, 360.0, 0.0},
        {"empty degrees", 12, 0.0, "", 6.0, 180.0, 0.1},
    };
    for (const GotoArithmeticCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        const EquatorialDegrees position =
            DirectionFromFields(entry.hours, entry.timeMinutes, entry.degreesText, entry.arcMinutes);
        EXPECT_NEAR(position.rightAscension, entry.rightAscension, 1e-9);
        EXPECT_NEAR(position.declination, entry.declination, 1e-9);
    }
}

// The field values of a direction; read back through the texts the real
// fields show (two decimals), within 0.01 arc-minute.
TEST(GotoArithmetic, DirectionsFillTheFieldsAndReadBack)
{
    struct FillCase {
        double longitude;
        double latitude;
        EquatorialFieldValues shown;
    };
    const FillCase cases[] = {
        {83.825, -0.4, {5, 35.3, 0, -24.0}},
        {83.825, -89.99, {5, 35.3, -89, 59.4}},
        {83.825, 0.2, {5, 35.3, 0, 12.0}},
        {359.9999, 45.5, {23, 59.9996, 45, 30.0}},
        {-15.0, -5.25, {23, 0.0, -5, 15.0}},
        {360.0, 0.0, {0, 0.0, 0, 0.0}},
    };
    for (const FillCase& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.longitude) + ", " + std::to_string(entry.latitude));
        const EquatorialFieldValues values = FieldValuesFromDirection(entry.longitude, entry.latitude);
        EXPECT_EQ(values.hours, entry.shown.hours);
        EXPECT_NEAR(values.timeMinutes, entry.shown.timeMinutes, 1e-6);
        EXPECT_EQ(values.degrees, entry.shown.degrees);
        EXPECT_NEAR(values.arcMinutes, entry.shown.arcMinutes, 1e-6);

        LPascalString255 degrees(values.degrees);
        double timeMinutes = 0.0;
        double arcMinutes = 0.0;
        LPascalString255().AssignReal(values.timeMinutes, DecimalFormat::kFixed, 2).ScanReal(timeMinutes);
        LPascalString255().AssignReal(values.arcMinutes, DecimalFormat::kFixed, 2).ScanReal(arcMinutes);
        const EquatorialDegrees read = DirectionFromFields(values.hours, timeMinutes, degrees.Text(), arcMinutes);
        const double longitudeOff = std::remainder(read.rightAscension - entry.longitude, 360.0);
        EXPECT_LT(std::fabs(longitudeOff) * 60.0, 0.01);
        EXPECT_LT(std::fabs(read.declination - entry.latitude) * 60.0, 0.01);
    }
}

// A sky on the Earth's surface at 45° N, 10° E in a view of its own, made
// the front one; the application object keeps the shared dialog place and
// records its sounds; ticks advance on every read, so that simulated clicks
// run through at once.
class GotoDialogFixture : public ToolsPaletteFixture {
protected:
    static constexpr std::int16_t kPlaceTop = 70;
    static constexpr std::int16_t kPlaceLeft = 100;
    // The year 1000, where the equator of date lies about 14° from that of
    // J2000.0.
    static constexpr double kYear1000 = 2086308.0;

    GotoDialogFixture()
    {
        platform::SetTickSourceForTesting([this] { return ++ticks_; });
        platform::SetBeepHookForTesting([this] { ++beeps_; });
        Placement() = WindowPlacement {kPlaceTop, kPlaceLeft, 0, 0, 1, 0};
        state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
    }
    ~GotoDialogFixture() override
    {
        LCommander::SwitchTarget(app_.get());
        TGotoDialog::DeleteAll();
        TFinder::DeleteInstance();
        platform::DestroyDeferredObjects();
        platform::SetBeepHookForTesting({});
        platform::SetTickSourceForTesting({});
    }

    WindowPlacement& Placement() const { return app_->Placement(kObjectDialogPlacementId); }
    static bool PanFlag() { return LoadedPreferenceRecords().preferences.panToFoundObjects != 0; }

    // Turns the view's gaze to the declination (degrees, J2000.0) at its
    // own right ascension.
    static void AimAtDeclination(TSkyView& view, double declination)
    {
        FixedVector3 gaze {};
        view.GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
        SphericalPosition direction = CartesianToSpherical(FixedToVector(gaze));
        direction.latitude = declination * kRadiansPerDegree;
        view.GetProjection()->SetGazeVector(kFrameEquatorJ2000, VectorToFixed(SphericalToCartesian(direction)),
                                            false);
    }
    static FixedVector3 Gaze(TSkyView& view)
    {
        FixedVector3 gaze {};
        view.GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
        return gaze;
    }
    static double DegreesBetween(const FixedVector3& a, const FixedVector3& b)
    {
        return AngleBetweenUnitVectors(a, b) * kDegreesPerRadian;
    }
    static FixedVector3 DirectionOf(double rightAscension, double declination)
    {
        return VectorToFixed(SphericalToCartesian(
            {rightAscension * kRadiansPerDegree, declination * kRadiansPerDegree, 1.0}));
    }

    static std::string TextOf(const LEditField& field)
    {
        LPascalString255 text;
        field.GetDescriptor(text);
        return std::string(text.Text());
    }
    static QLineEdit* LineEditOf(const LEditField& field)
    {
        return qobject_cast<QLineEdit*>(platform::WidgetOf(*field.GetNativeField()));
    }
    // Characters typed into the field, through its key filter.
    static void TypeInto(const LEditField& field, const std::string& text)
    {
        for (const char character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(character)));
            QCoreApplication::sendEvent(LineEditOf(field), &press);
        }
    }
    static void Put(LEditField& field, const char* text) { field.SetDescriptor(LPascalString255(text)); }
    // The four fields as the user leaves them.
    static void Enter(TGotoDialog& dialog, const char* hours, const char* timeMinutes, const char* degrees,
                      const char* arcMinutes)
    {
        Put(dialog.HoursField(), hours);
        Put(dialog.TimeMinutesField(), timeMinutes);
        Put(dialog.DegreesField(), degrees);
        Put(dialog.ArcMinutesField(), arcMinutes);
    }
    static void Click(TGotoDialog& dialog, std::int32_t button)
    {
        auto* control = dynamic_cast<LControl*>(dialog.FindPaneByID(button));
        ASSERT_NE(control, nullptr);
        control->SimulateHotSpotClick(1);
    }
    // Control+P typed into the keyboard target's field as the window system
    // delivers it, through the program's key filter.
    static void PressControlP(const LEditField& field)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QString(QChar(u'\x10')));
        QCoreApplication::sendEvent(LineEditOf(field), &press);
    }
    // A key typed into the keyboard target.
    static void Press(std::uint8_t character, std::uint8_t keyCode = 0)
    {
        platform::ToolboxEvent event;
        event.kind = platform::kKeyDownEvent;
        event.message = platform::MakeKeyMessage(keyCode, character);
        LCommander::GetTarget()->ProcessKeyPress(event);
    }
    static bool IsOpen(TGotoDialog& dialog)
    {
        const LArray& windows = LWindow::GetWindowList();
        LWindow* window = &dialog;
        return windows.IndexOf(&window) != 0 && dialog.IsVisible();
    }
    // Closed: out of the window list, off the open dialogs, then destroyed.
    static void ExpectClosed(TGotoDialog& dialog)
    {
        EXPECT_FALSE(IsOpen(dialog));
        const std::vector<TGotoDialog*>& open = TGotoDialog::OpenDialogs();
        EXPECT_EQ(std::find(open.begin(), open.end(), &dialog), open.end());
        platform::DestroyDeferredObjects();
    }
    std::string UndoText() const { return HistoryItemText(*state_, true); }

    std::uint32_t ticks_ = 5000;
    int beeps_ = 0;
    SkyViewActionMakersInstallation actionMakers_;
};

TEST_F(GotoDialogFixture, OpensAtTheSharedPlaceFilledFromTheFrontView)
{
    TSkyView& view = ActiveView();
    AimAtDeclination(view, -0.4);
    TGotoDialog& dialog = *TGotoDialog::Open();
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_TRUE(dialog.IsRegular());
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_TRUE(dialog.HasAttribute(LWindow::kAttrCloseBox));
    const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
    EXPECT_EQ(content.top, kPlaceTop);
    EXPECT_EQ(content.left, kPlaceLeft);
    EXPECT_EQ(TextOf(dialog.DegreesField()), "0");
    EXPECT_EQ(TextOf(dialog.ArcMinutesField()), "-24.00") << "the sign kept in the minutes";
    EXPECT_EQ(LCommander::GetTarget(), &dialog.HoursField());
    EXPECT_EQ(LineEditOf(dialog.HoursField())->selectedText(), LineEditOf(dialog.HoursField())->text());
    EXPECT_EQ(dialog.PanBox().GetValue(), 1);
    EXPECT_EQ(dialog.GetDefaultButtonID(), TGotoDialog::kCentreButton);
    EXPECT_EQ(dialog.GetCancelButtonID(), TGotoDialog::kCancelButton);

    // Each command builds a dialog of its own.
    TGotoDialog& second = *TGotoDialog::Open();
    EXPECT_NE(&second, &dialog);
    EXPECT_EQ(TGotoDialog::OpenDialogs(), (std::vector<TGotoDialog*> {&dialog, &second}));
}

// In the year 1000 a gaze filled in the equator of date would move the view
// by degrees; the fields hold J2000.0, so "Centre" at once stays put and
// locks the view there, one undoable step.
TEST_F(GotoDialogFixture, CentreAtOnceLeavesTheViewWhereItIs)
{
    state_->GetTimeFlow()->SetJulianDay(kYear1000, false);
    TSkyView& view = ActiveView();
    AimAtDeclination(view, -0.4);
    const FixedVector3 before = Gaze(view);
    TGotoDialog& dialog = *TGotoDialog::Open();
    const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
    TSkyPointSelection aimed(before);
    ASSERT_FALSE(state_->IsBelowHorizon(aimed));
    app_->sounds.clear();

    Click(dialog, TGotoDialog::kCentreButton);
    EXPECT_LT(DegreesBetween(Gaze(view), before), 0.01);
    const auto* locked = dynamic_cast<const TSkyPointSelection*>(view.GetViewSelection());
    ASSERT_NE(locked, nullptr) << "the view is locked on the position";
    EXPECT_LT(DegreesBetween(locked->direction, before), 0.01);
    EXPECT_TRUE(state_->GetSelection().empty()) << "the sky's selection is left alone";
    EXPECT_EQ(UndoText(), "Undo Goto Position");
    EXPECT_EQ(app_->sounds,
              (std::vector<std::int16_t> {kSoundConfirm, kSoundObjectBroughtIntoView, kSoundObjectSelected}));
    EXPECT_EQ(Placement(), (WindowPlacement {content.top, content.left, content.bottom, content.right, 0, 0}));
    ExpectClosed(dialog);
    EXPECT_TRUE(TGotoDialog::OpenDialogs().empty());

    state_->ProcessCommand(LCommander::kCmdUndo, nullptr);
    EXPECT_EQ(view.GetViewSelection(), nullptr);
}

TEST_F(GotoDialogFixture, TypedPositionsCentreTheView)
{
    TSkyView& view = ActiveView();
    state_->ObeyCommand(kHorizonCommand, nullptr);
    struct Typed {
        const char* hours;
        const char* timeMinutes;
        const char* degrees;
        const char* arcMinutes;
        double rightAscension;
        double declination;
    };
    const Typed typed[] = {
        {"5", "35.3", "-5", "23", 83.825, -5.0 - 23.0 / 60.0},
        {"12", "", "-0", "30", 180.0, -0.5},
        {"-1", ".", "0", "-24", -15.0, -0.4},
    };
    for (const Typed& entry : typed) {
        SCOPED_TRACE(std::string(entry.hours) + " " + entry.timeMinutes + " " + entry.degrees + " " +
                     entry.arcMinutes);
        TGotoDialog& dialog = *TGotoDialog::Open();
        Enter(dialog, entry.hours, entry.timeMinutes, entry.degrees, entry.arcMinutes);
        // Return in the field presses "Centre".
        Press(platform::kCharReturn);
        EXPECT_LT(DegreesBetween(Gaze(view), DirectionOf(entry.rightAscension, entry.declination)), 0.001);
        ExpectClosed(dialog);
    }
    EXPECT_EQ(beeps_, 0);
}

// The degree and hour fields take a sign and keep a typed minus zero when
// the focus leaves; values out of range give way with a beep.
TEST_F(GotoDialogFixture, SignedFieldsKeepMinusZero)
{
    ActiveView();
    TGotoDialog& dialog = *TGotoDialog::Open();
    TSignedIntegerField& degrees = dialog.DegreesField();
    const std::string filled = TextOf(degrees);
    LCommander::SwitchTarget(&degrees);
    degrees.SelectAll();
    TypeInto(degrees, "-x0");
    EXPECT_EQ(TextOf(degrees), "-0") << "letters are refused";
    EXPECT_EQ(beeps_, 1);
    LCommander::SwitchTarget(&dialog.ArcMinutesField());
    EXPECT_EQ(TextOf(degrees), "-0");
    Put(dialog.ArcMinutesField(), "30");
    EXPECT_NEAR(dialog.ReadPosition().declination, -0.5, 1e-12);

    Put(degrees, "-95");
    degrees.Revalidate();
    EXPECT_EQ(beeps_, 2);
    EXPECT_EQ(TextOf(degrees), filled) << "back to the value it had when it took the focus";
    Put(degrees, "-07");
    degrees.Revalidate();
    EXPECT_EQ(TextOf(degrees), "-7");
    Put(dialog.HoursField(), "25");
    dialog.HoursField().Revalidate();
    EXPECT_EQ(beeps_, 3);
}

// The box writes the pan flag at once. Control+P, the Print command's chord
// in the accelerator table, is the dialog's own key while it is active: it
// clicks the box.
TEST_F(GotoDialogFixture, PanBoxWritesTheFlagAndControlPTogglesIt)
{
    constexpr std::int32_t kPrintCommand = 109;
    const std::unique_ptr<LMenuBarRegistry> registry =
        gMenuBarRegistry == nullptr ? std::make_unique<LMenuBarRegistry>(platform::Menu::Create()) : nullptr;
    platform::SetAcceleratorTable({{kPrintCommand, "Ctrl+P"}});
    ActiveView();
    TGotoDialog& dialog = *TGotoDialog::Open();
    ASSERT_EQ(GetActiveWindow(), &dialog);
    ASSERT_TRUE(PanFlag());
    // What a click on the box does.
    dialog.PanBox().SetValue(0);
    EXPECT_FALSE(PanFlag());

    ASSERT_EQ(LCommander::GetTarget(), &dialog.HoursField());
    const std::string hours = TextOf(dialog.HoursField());
    PressControlP(dialog.HoursField());
    EXPECT_EQ(dialog.PanBox().GetValue(), 1);
    EXPECT_TRUE(PanFlag());
    PressControlP(dialog.HoursField());
    EXPECT_EQ(dialog.PanBox().GetValue(), 0);
    EXPECT_FALSE(PanFlag());
    EXPECT_EQ(TextOf(dialog.HoursField()), hours);
    EXPECT_EQ(beeps_, 0);

    // A new dialog shows the flag.
    TGotoDialog& second = *TGotoDialog::Open();
    EXPECT_EQ(second.PanBox().GetValue(), 0);
    platform::SetAcceleratorTable({});
}

// One pan flag: unchecking "Pan to position" unchecks the shown Find
// dialog's box and the other Go To dialog's, and the next find jumps to what
// it finds (an animated move would time its drawings).
TEST_F(GotoDialogFixture, ThePanBoxesOfFindAndGoToShowOneFlag)
{
    TSkyView& view = ActiveView();
    state_->ObeyCommand(kHorizonCommand, nullptr);
    TFinder::Instance().OpenDialog(view);
    TFindDialog& find = TFinder::Instance().GetFindDialog();
    ASSERT_TRUE(find.IsVisible());
    ASSERT_EQ(find.GetPanBox()->GetValue(), 1);
    TGotoDialog& dialog = *TGotoDialog::Open();
    TGotoDialog& other = *TGotoDialog::Open();

    // What a click on the box does.
    dialog.PanBox().SetValue(0);
    EXPECT_FALSE(PanFlag());
    EXPECT_EQ(find.GetPanBox()->GetValue(), 0);
    EXPECT_EQ(other.PanBox().GetValue(), 0);

    int timings = 0;
    platform::SetMicrosecondSourceForTesting([&timings] { return static_cast<std::uint64_t>(++timings) * 50'000; });
    TFinder::Instance().FindTypedText(LPascalString255("m42"), TFinderInterface::kAllKindsItem);
    platform::SetMicrosecondSourceForTesting({});
    ASSERT_NE(view.GetViewSelection(), nullptr) << "found";
    EXPECT_EQ(timings, 0) << "a jump, not an animated move";
}

// Each open dialog centres the view in front when its "Centre" is pressed.
TEST_F(GotoDialogFixture, TwoDialogsEachCentreTheFrontView)
{
    TSkyView& first = ActiveView();
    state_->ObeyCommand(kHorizonCommand, nullptr);
    TSkyView& second = MakeShownView();
    TGotoDialog& one = *TGotoDialog::Open();
    TGotoDialog& other = *TGotoDialog::Open();
    Enter(one, "6", "0", "20", "0");
    Enter(other, "18", "0", "-20", "0");

    SetActiveSkyView(&second);
    const FixedVector3 firstBefore = Gaze(first);
    Click(one, TGotoDialog::kCentreButton);
    EXPECT_LT(DegreesBetween(Gaze(second), DirectionOf(90.0, 20.0)), 0.001);
    EXPECT_LT(DegreesBetween(Gaze(first), firstBefore), 1e-6);
    EXPECT_TRUE(IsOpen(other));

    SetActiveSkyView(&first);
    Click(other, TGotoDialog::kCentreButton);
    EXPECT_LT(DegreesBetween(Gaze(first), DirectionOf(270.0, -20.0)), 0.001);
    EXPECT_LT(DegreesBetween(Gaze(second), DirectionOf(90.0, 20.0)), 0.001);
    EXPECT_TRUE(TGotoDialog::OpenDialogs().empty());
}

TEST_F(GotoDialogFixture, WithoutAFrontViewCentreOnlyCloses)
{
    SetActiveSkyView(nullptr);
    TGotoDialog& dialog = *TGotoDialog::Open();
    for (const LEditField* field : {static_cast<LEditField*>(&dialog.HoursField()),
                                    static_cast<LEditField*>(&dialog.TimeMinutesField()),
                                    static_cast<LEditField*>(&dialog.DegreesField()),
                                    static_cast<LEditField*>(&dialog.ArcMinutesField())}) {
        LPascalString255 text;
        field->GetDescriptor(text);
        double value = -1.0;
        ASSERT_TRUE(text.ScanReal(value));
        EXPECT_EQ(value, 0.0);
    }
    app_->sounds.clear();
    Click(dialog, TGotoDialog::kCentreButton);
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundConfirm});
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);
    ExpectClosed(dialog);
}

TEST_F(GotoDialogFixture, CancelEscapeAndTheCloseBoxChangeNothingButThePlace)
{
    TSkyView& view = ActiveView();
    const FixedVector3 before = Gaze(view);
    enum class GotoClosing { kCancel, kEscape, kCloseBox };
    for (const GotoClosing closing : {GotoClosing::kCancel, GotoClosing::kEscape, GotoClosing::kCloseBox}) {
        SCOPED_TRACE(static_cast<int>(closing));
        const bool closeBox = closing == GotoClosing::kCloseBox;
        Placement() = WindowPlacement {kPlaceTop, kPlaceLeft, 0, 0, 1, 0};
        TGotoDialog& dialog = *TGotoDialog::Open();
        const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
        Enter(dialog, "5", "35.3", "-5", "23");
        app_->sounds.clear();
        if (closeBox) {
            dialog.ProcessCommand(LCommander::kCmdClose, nullptr);
        } else if (closing == GotoClosing::kEscape) {
            Press(platform::kCharEscape, platform::kKeyCodeEscape);
        } else {
            Click(dialog, TGotoDialog::kCancelButton);
        }
        EXPECT_EQ(app_->sounds, closeBox ? std::vector<std::int16_t> {} : std::vector<std::int16_t> {kSoundCancel});
        EXPECT_EQ(Placement(), (WindowPlacement {content.top, content.left, content.bottom, content.right, 0, 0}));
        ExpectClosed(dialog);
    }
    EXPECT_LT(DegreesBetween(Gaze(view), before), 1e-9);
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);
}

// A position below the filled horizon: the question with the dialog's own
// text. Cancel keeps the dialog open and the view as it was; Don't Hide
// centres with the horizon shown; Hide hides it first, a step of its own.
TEST_F(GotoDialogFixture, BelowTheHorizonTheQuestionIsAskedFirst)
{
    TSkyView& view = ActiveView();
    const FixedVector3 before = Gaze(view);
    // Never above the horizon at 45° N.
    const FixedVector3 deepSouth = DirectionOf(0.0, -80.0);
    ScriptedEventSource source;
    std::string asked;
    const auto answer = [&source, &asked](std::int32_t button) {
        source.Add(true, [&asked, button] { alert_fixtures::ClickFrontQuestionButton(button, asked); });
    };
    const std::string question =
        "This position is beneath the current horizon. Do you want to hide the horizon before centering?";

    TGotoDialog& dialog = *TGotoDialog::Open();
    Enter(dialog, "0", "0", "-80", "0");
    app_->sounds.clear();
    answer(LDialogHandler::kMsgCancel);
    Click(dialog, TGotoDialog::kCentreButton);
    EXPECT_EQ(asked, question);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(app_->sounds, (std::vector<std::int16_t> {kSoundConfirm, kSoundCancel}));
    EXPECT_LT(DegreesBetween(Gaze(view), before), 1e-9);
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);

    answer(static_cast<std::int32_t>(platform::MakeFourCC("DONT")));
    Click(dialog, TGotoDialog::kCentreButton);
    EXPECT_LT(DegreesBetween(Gaze(view), deepSouth), 0.001);
    EXPECT_TRUE(state_->IsHorizonShown());
    EXPECT_EQ(UndoText(), "Undo Goto Position");
    ExpectClosed(dialog);
    state_->ProcessCommand(LCommander::kCmdUndo, nullptr);

    TGotoDialog& again = *TGotoDialog::Open();
    Enter(again, "0", "0", "-80", "0");
    answer(LDialogHandler::kMsgOK);
    Click(again, TGotoDialog::kCentreButton);
    EXPECT_FALSE(state_->IsHorizonShown());
    EXPECT_LT(DegreesBetween(Gaze(view), deepSouth), 0.001);
    EXPECT_EQ(UndoText(), "Undo Goto Position");
    state_->ProcessCommand(LCommander::kCmdUndo, nullptr);
    EXPECT_EQ(UndoText(), "Undo Hide Horizon");
    ExpectClosed(again);
}

// The end of the run deletes the dialogs still open; one already closing is
// left to its own destruction.
TEST_F(GotoDialogFixture, DeleteAllEndsEveryOpenDialog)
{
    ActiveView();
    TGotoDialog::Open();
    TGotoDialog& closing = *TGotoDialog::Open();
    TGotoDialog::Open();
    Click(closing, TGotoDialog::kCancelButton);
    EXPECT_EQ(TGotoDialog::OpenDialogs().size(), 2u);
    TGotoDialog::DeleteAll();
    EXPECT_TRUE(TGotoDialog::OpenDialogs().empty());
    platform::DestroyDeferredObjects();
}

} // namespace
