/*
 * Opens the horizon options panel over a set held by the fixture, drives its panes and checks the
 * set, the enabling of dependent panes and the tool tips. SetUp gives the set its defaults and
 * leaves the panel closed, so a test can alter the set before Open shows it. The second test saves
 * pictures of the panel and of the dialog that asks about the orientation.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/controls/native_buttons.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/windows/dialog_handler.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/horizon/horizon_options_view.h"
#include "tests/support/options_panel_fixture.h"

namespace {

// The orientation question's render goes beside the solar-system panels.
std::filesystem::path SolarSystemOutput()
{
    const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "solarsystem";
    // Saving a QImage makes no folders, so the folder has to exist first; one already there is
    // left as it is.
    std::filesystem::create_directories(output);
    return output;
}

// The panel of layout 1106 editing a set.
class HorizonPanel : public OptionsPanelFixture {
protected:
    void SetUp() override
    {
        OptionsPanelFixture::SetUp();
        set_.SetDefaults();
    }

    THorizonOptionsView& Open()
    {
        panel_ = &OpenPanel<THorizonOptionsView>(set_);
        return *panel_;
    }

    void SetScenery(bool on) { SetCluster("Tree", on); }

    THorizonOptions set_;
    THorizonOptionsView* panel_ = nullptr;
};

TEST_F(HorizonPanel, ThePanesShowTheSetAndEditIt)
{
    // Both values differ from the defaults, a filled horizon with the compass on, so panes that
    // ignored the set would be noticed.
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

    const struct {
        const char (&pane)[5];
        std::uint8_t style;
    } styles[] {{"Line", kHorizonOutline}, {"Fill", kHorizonFilled}, {"SeeT", kHorizonSeeThrough}};
    // The set starts see-through, so that style comes last and each step changes the field.
    for (const auto& style : styles) {
        Pane(style.pane).SetValue(1);
        EXPECT_EQ(set_.horizonStyle, style.style) << style.pane;
    }
    std::int32_t off = 0;
    // The message names Line but carries the value 0. A panel that looked at the message alone
    // would switch the style to kHorizonOutline.
    panel_->ListenToMessage(PaneIdOf("Line"), &off);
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
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(common_.controls.empty());
    EXPECT_EQ(common_.controls.back().message, TOptionsView::kShowPane);
}

TEST_F(HorizonPanel, RendersThePanelAndTheOrientationQuestion)
{
    Open();
    SavePanel("solarsystem", "panel-horizon.png");

    LDialogHandler handler(kChangeToLocalOrientationLayout, nullptr);
    LWindow* question = handler.GetDialog();
    ASSERT_NE(question, nullptr);
    question->Show();
    question->UpdatePort();
    const QImage shot = platform::FrameWidgetOf(*question->GetHostWindow())->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((SolarSystemOutput() / "dialog-3090.png").string()), "PNG"));
    // These are the buttons the horizon command's tests click: 900 changes the orientation, 901
    // cancels.
    EXPECT_NE(question->FindPaneByID(900), nullptr);
    EXPECT_NE(question->FindPaneByID(901), nullptr);
}

} // namespace
