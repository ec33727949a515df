/*
 * Drives the onscreen info panel through its real window and panes, then checks the set it edits.
 * The fixture does its own groundwork: it registers the classes, adds a window template, and lets
 * the set build its panel in that window. Values go from the set to the panes at opening and from
 * the panes to the set on each edit, while a recorder takes the calls meant for the common panes.
 * The first test also saves a picture of the client area, and the second deletes the window to
 * test what closing does to the diameter.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QString>

#include <cstdint>
#include <filesystem>

#include "framework/application/framework_registrar.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/widget_registrar.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/onscreen_info_options.h"
#include "skydata/onscreen_info_options_view.h"
#include "skydata/sky_data_classes.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"

namespace {

constexpr std::int16_t kPanelWindow = 1104;

// The parameter type accepts only a literal of four characters plus its terminator, so a code of
// another length does not compile. Spaces count, as in "FOV ".
std::int32_t PaneId(const char (&code)[5])
{
    return static_cast<std::int32_t>(platform::MakeFourCC(code));
}

// The panel of layout 1104 built in a 420 x 251 window from the program's
// resources, editing a set, with the recording common panes installed.
class OnscreenInfoPanel : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterFrameworkClasses();
        RegisterWidgetClasses();
        RegisterSkyDataClasses();
        // The bounds run top, left, bottom, right: 351 - 100 gives the height of 251 and 520 - 100
        // the width of 420. The picture saved by the first test uses the same size.
        AddTemplate({kPanelWindow, {100, 100, 351, 520}, 0, 0, "Onscreen Info", 0});
    }

    TOnscreenInfoOptionsView& Open()
    {
        window_ = new LWindow(Info(kPanelWindow, 2));
        window_->Show();
        LView* made = set_.OpenOptionsPanel(*window_);
        panel_ = dynamic_cast<TOnscreenInfoOptionsView*>(made);
        // An EXPECT is used because the ASSERT macros of GoogleTest return without a value, which
        // a function returning a reference cannot do.
        EXPECT_NE(panel_, nullptr);
        window_->UpdatePort();
        return *panel_;
    }

    // Call Open first: both the panel pointer and the pane found are dereferenced without a check.
    LPane& Pane(const char (&code)[5]) { return *panel_->FindPaneByID(PaneId(code)); }

    ProgramResources resources_;
    // Keeps the set-up calls and control messages that reach the common panes, for the tests to
    // read back.
    RecordingCommonOptionPanes common_;
    TOnscreenInfoOptions set_;
    LWindow* window_ = nullptr;
    TOnscreenInfoOptionsView* panel_ = nullptr;
};

TEST_F(OnscreenInfoPanel, ThePanesShowEveryFieldAndEditIt)
{
    set_.showLocationName = false;
    set_.showJulianDate = true;
    set_.showOrientation = true;
    set_.corner = 2;
    // Half a degree in radians, about 0.0087, which the field must show in degrees.
    set_.indicatorDiameter = 0.5 / 57.29577951308232;
    Open();
    EXPECT_EQ(Pane("LNam").GetValue(), 0);
    EXPECT_EQ(Pane("SJul").GetValue(), 1);
    // This flag and the one behind SDia are not set above, so a value of 1 shows their defaults.
    EXPECT_EQ(Pane("UDaT").GetValue(), 1);
    EXPECT_EQ(Pane("Orie").GetValue(), 1);
    EXPECT_EQ(Pane("SDia").GetValue(), 1);
    EXPECT_EQ(Pane("lwLe").GetValue(), 1);
    EXPECT_EQ(Pane("upLe").GetValue(), 0);
    // A cast to a reference throws if the pane is of another class, so a wrong layout fails here
    // and not further on.
    auto& diameter = dynamic_cast<TFloatField&>(Pane("TelR"));
    LPascalString255 shown;
    diameter.GetDescriptor(shown);
    EXPECT_EQ(shown.Text(), "0.5");
    ASSERT_EQ(common_.setUps.size(), 1u);
    EXPECT_EQ(common_.setUps[0].helpItem, 8);

    struct Edit {
        std::int32_t pane;
        bool TOnscreenInfoOptions::* field;
    };
    // Every flag of the set that has a pane in this panel test is listed; the corner and the
    // diameter are not flags and are checked after the loop.
    const Edit edits[] {
        {PaneId("LNam"), &TOnscreenInfoOptions::showLocationName}, {PaneId("LPos"), &TOnscreenInfoOptions::showLocationPosition},
        {PaneId("SJul"), &TOnscreenInfoOptions::showJulianDate},   {PaneId("LDaT"), &TOnscreenInfoOptions::showLocalDateTime},
        {PaneId("UDaT"), &TOnscreenInfoOptions::showUniversalDateTime}, {PaneId("SAlA"), &TOnscreenInfoOptions::showGaze},
        {PaneId("RADe"), &TOnscreenInfoOptions::showChartCentre},  {PaneId("FOV "), &TOnscreenInfoOptions::showFieldOfView},
        {PaneId("STel"), &TOnscreenInfoOptions::showIndicator},    {PaneId("SDia"), &TOnscreenInfoOptions::showIndicatorDiameter},
        {PaneId("Orie"), &TOnscreenInfoOptions::showOrientation},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.pane);
        LPane& pane = *panel_->FindPaneByID(edit.pane);
        // Read before the pane is touched, because the edit changes the field itself. LNam, for
        // example, starts off, is given 1 and must leave the flag on.
        const bool before = set_.*edit.field;
        pane.SetValue(before ? 0 : 1);
        EXPECT_EQ(set_.*edit.field, !before);
    }
    // Choosing a corner pane writes its number to the set, 1 for upRi and then 3 for lwRi.
    Pane("upRi").SetValue(1);
    EXPECT_EQ(set_.corner, 1);
    Pane("lwRi").SetValue(1);
    EXPECT_EQ(set_.corner, 3);

    diameter.SetDescriptor(LPascalString255("12.5"));
    diameter.BroadcastMessage(PaneId("TelR"), static_cast<TValidationField*>(&diameter));
    // 12.5 degrees is about 0.218 radians; the comparison allows for the last bits lost in
    // rounding.
    EXPECT_DOUBLE_EQ(set_.indicatorDiameter, 12.5 / 57.29577951308232);

    panel_->ListenToMessage(TOptionsView::kShowPane, nullptr);
    ASSERT_FALSE(common_.controls.empty());
    EXPECT_EQ(common_.controls.back().message, TOptionsView::kShowPane) << "common panes go to the shared work";

    const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skydata";
    // Creates missing folders and accepts ones that exist, so repeated runs can write to the same
    // place.
    std::filesystem::create_directories(output);
    // The client widget with its native controls, as a person sees it.
    const QImage shot = platform::ClientWidgetOf(*window_->GetHostWindow())->grab(QRect(0, 0, 420, 251)).toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((output / "onscreen-info-panel.png").string()), "PNG"));
}

TEST_F(OnscreenInfoPanel, ADiameterOfZeroTypedBeforeClosingGivesTheEarlierOneBack)
{
    set_.indicatorDiameter = 0.2;
    Open();
    auto& diameter = dynamic_cast<TFloatField&>(Pane("TelR"));
    diameter.SetDescriptor(LPascalString255("0"));
    diameter.BroadcastMessage(PaneId("TelR"), static_cast<TValidationField*>(&diameter));
    // An edit is taken over at once, even a zero, so the earlier value has to be restored at
    // closing.
    EXPECT_EQ(set_.indicatorDiameter, 0.0);
    delete window_;
    EXPECT_EQ(set_.indicatorDiameter, 0.2);

    // A second panel on the same set: 0.4 is written after opening, so a close that always
    // restored the opening value would give 0.3.
    set_.indicatorDiameter = 0.3;
    Open();
    set_.indicatorDiameter = 0.4;
    delete window_;
    EXPECT_EQ(set_.indicatorDiameter, 0.4) << "a diameter within range is kept";
}

} // namespace
