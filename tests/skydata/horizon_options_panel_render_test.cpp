/*
 * Works the panes of the horizon options panel and checks that they and the option set stay in
 * step. The fixture owns the set; Open has the set build its panel in a new window, and Pane,
 * SetScenery and ToolTipOf work on that window, so a test must call Open first. One test writes to
 * panes and reads the set back, along with tool tips and the messages passed to the common panes.
 * The other saves pictures of the panel and of a dialog.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/application/framework_registrar.h"
#include "framework/controls/native_buttons.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/widget_registrar.h"
#include "framework/windows/dialog_handler.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/horizon_options.h"
#include "skydata/horizon_options_view.h"
#include "skydata/sky_data_classes.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/tool_tips_on.h"

namespace {

constexpr std::int16_t kHorizonPanelWindow = 1106;

// Taking the array by reference fixes its size at five, four characters and the closing zero, so a
// literal of another length does not compile.
std::int32_t HorizonPaneCode(const char (&code)[5])
{
    return static_cast<std::int32_t>(platform::MakeFourCC(code));
}

// Renders of the horizon go beside the other solar-system panels.
std::filesystem::path SolarSystemOutput()
{
    const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "solarsystem";
    std::filesystem::create_directories(output);
    return output;
}

// The panel of layout 1106 built in a 420 x 251 window from the program's
// resources, editing a set, with the recording common panes installed.
class HorizonPanel : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterFrameworkClasses();
        RegisterWidgetClasses();
        RegisterSkyDataClasses();
        // The bounds run top, left, bottom, right: 351 - 100 gives the height of 251 and 520 - 100
        // the width of 420 that the render test grabs.
        AddTemplate({kHorizonPanelWindow, {100, 100, 351, 520}, 0, 0, "Horizon", 0});
        set_.SetDefaults();
    }

    THorizonOptionsView& Open()
    {
        window_ = new LWindow(Info(kHorizonPanelWindow, 2));
        window_->Show();
        panel_ = dynamic_cast<THorizonOptionsView*>(set_.OpenOptionsPanel(*window_));
        EXPECT_NE(panel_, nullptr);
        window_->UpdatePort();
        return *panel_;
    }

    LPane& Pane(const char (&code)[5]) { return *panel_->FindPaneByID(HorizonPaneCode(code)); }
    void SetScenery(bool on)
    {
        // Tree is a composite pane, and the value is set on the checkbox inside it. The cast to a
        // reference throws std::bad_cast if the pane is of another class.
        dynamic_cast<TClusteredCheckbox&>(Pane("Tree")).GetCheckBox()->SetValue(on ? 1 : 0);
    }

    // Finds the button by its exact text among the Qt widgets, because the tool tip is read from
    // the widget and not from the pane. A missing title records a failure and gives an empty
    // string, so the test carries on.
    std::string ToolTipOf(const char* title)
    {
        const QWidget* client = platform::ClientWidgetOf(*window_->GetHostWindow());
        for (const QAbstractButton* button : client->findChildren<QAbstractButton*>()) {
            if (button->text() == QString::fromLatin1(title)) {
                return button->toolTip().toStdString();
            }
        }
        ADD_FAILURE() << "no button " << title;
        return {};
    }

    ProgramResources resources_;
    RecordingCommonOptionPanes common_;
    ToolTipsOn toolTips_;
    THorizonOptions set_;
    LWindow* window_ = nullptr;
    THorizonOptionsView* panel_ = nullptr;
};

TEST_F(HorizonPanel, ThePanesShowTheSetAndEditIt)
{
    // Set before Open, so that the checks below show the panes taking their first values from the
    // set. TrSh is left at what SetDefaults gave.
    set_.horizonStyle = kHorizonSeeThrough;
    set_.showCompass = false;
    Open();
    EXPECT_EQ(Pane("SeeT").GetValue(), 1);
    EXPECT_EQ(Pane("Fill").GetValue(), 0);
    EXPECT_EQ(Pane("Line").GetValue(), 0);
    EXPECT_EQ(Pane("Comp").GetValue(), 0);
    EXPECT_EQ(Pane("TrSh").GetValue(), 1);
    ASSERT_EQ(common_.setUps.size(), 1u);
    EXPECT_EQ(common_.setUps[0].helpItem, 15);

    // The set starts as see-through, so Line comes first and SeeT last: each step then changes the
    // style, and the loop ends on the see-through value that the next check relies on.
    const struct {
        const char (&pane)[5];
        std::uint8_t style;
    } styles[] {{"Line", kHorizonOutline}, {"Fill", kHorizonFilled}, {"SeeT", kHorizonSeeThrough}};
    for (const auto& style : styles) {
        Pane(style.pane).SetValue(1);
        EXPECT_EQ(set_.horizonStyle, style.style) << style.pane;
    }
    // Sends the panel the Line message with a value of 0, as for a button going off. Acting on it
    // would switch the set to outline.
    std::int32_t off = 0;
    panel_->ListenToMessage(HorizonPaneCode("Line"), &off);
    EXPECT_EQ(set_.horizonStyle, kHorizonSeeThrough) << "a button turned off says nothing";

    Pane("Comp").SetValue(1);
    EXPECT_TRUE(set_.showCompass);
    Pane("TrSh").SetValue(0);
    EXPECT_FALSE(set_.sceneryShadows);
    SetScenery(false);
    EXPECT_FALSE(set_.showScenery);
    EXPECT_NE(Pane("TrSh").GetEnabledState(), LPane::kStateOn);
    EXPECT_EQ(ToolTipOf("Scenery shadows"),
              "To display scenery shadows, check this box. Not available because horizon scenery is turned off.");
    SetScenery(true);
    EXPECT_TRUE(set_.showScenery);
    EXPECT_EQ(ToolTipOf("Scenery shadows"), "To display scenery shadows, check this box.");
    EXPECT_EQ(ToolTipOf("Filled"), "Select this option for the normal opaque horizon.");

    panel_->ListenToMessage(TOptionsView::kShowPane, &off);
    ASSERT_FALSE(common_.controls.empty());
    EXPECT_EQ(common_.controls.back().message, TOptionsView::kShowPane);
}

TEST_F(HorizonPanel, RendersThePanelAndTheOrientationQuestion)
{
    Open();
    const QImage panel = platform::ClientWidgetOf(*window_->GetHostWindow())->grab(QRect(0, 0, 420, 251)).toImage();
    EXPECT_TRUE(panel.save(QString::fromStdString((SolarSystemOutput() / "panel-horizon.png").string()), "PNG"));

    LDialogHandler handler(kChangeToLocalOrientationLayout, nullptr);
    LWindow* question = handler.GetDialog();
    ASSERT_NE(question, nullptr);
    question->Show();
    question->UpdatePort();
    const QImage shot = platform::FrameWidgetOf(*question->GetHostWindow())->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((SolarSystemOutput() / "dialog-3090.png").string()), "PNG"));
    EXPECT_NE(question->FindPaneByID(900), nullptr);
    EXPECT_NE(question->FindPaneByID(901), nullptr);
}

} // namespace
