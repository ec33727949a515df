/*
 * Opens the star options panel on a set of options and checks both directions between them: panes
 * show the set's values when the panel opens, and a changed pane writes its field at once. Two
 * switches decide what can be used, the Labels check box for its cluster and the choice of custom
 * names for the name parts within it; the tool tips follow the same states. Screen depth is a
 * separate condition for star colours. The last test saves pictures of the panel.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/controls/native_buttons.h"
#include "framework/widgets/clustered_checkbox.h"
#include "platform/qt/host_window_qt.h"
#include "platform/screen_depth.h"
#include "platform/tool_tips.h"
#include "skydata/stars/star_options.h"
#include "skydata/stars/star_options_view.h"
#include "tests/support/options_panel_fixture.h"

namespace {

// The panel of layout 1102 editing a set.
class StarsPanel : public OptionsPanelFixture {
protected:
    void SetUp() override
    {
        OptionsPanelFixture::SetUp();
        set_.SetDefaults();
    }

    void TearDown() override
    {
        // The depth is set outside the fixture's own objects, so it is reset here before it can
        // reach the next test.
        platform::SetScreenDepthForTesting(0);
        OptionsPanelFixture::TearDown();
    }

    TStarOptionsView& Open()
    {
        // The panes take their values while the panel opens, so a test fills set_ first. Later
        // edits go straight into set_.
        panel_ = &OpenPanel<TStarOptionsView>(set_);
        return *panel_;
    }

    // Turns the labels on or off with a click on the cluster's check box.
    void SetLabels(bool on) { SetCluster("Disp", on); }

    // The tool tip over the middle of a pane drawn by the program.
    std::optional<std::string> ToolTipOver(const char (&code)[5])
    {
        platform::ToolboxRect frame;
        Pane(code).CalcPortFrameRect(frame);
        // A toolbox point takes the vertical coordinate first.
        const platform::ToolboxPoint middle {static_cast<std::int16_t>((frame.top + frame.bottom) / 2),
                                             static_cast<std::int16_t>((frame.left + frame.right) / 2)};
        return platform::ToolTipService::Shared().TextAt(window_->GetHostWindow(), middle);
    }

    TStarOptions set_;
    TStarOptionsView* panel_ = nullptr;
};

TEST_F(StarsPanel, ThePanesShowEveryFieldAndEditIt)
{
    set_.starColours = false;
    set_.labelCount = 25;
    set_.standardNames = false;
    set_.showMagnitudes = true;
    set_.properName = true;
    set_.bayerLetter = false;
    set_.flamsteedNumber = true;
    set_.includeConstellation = false;
    Open();
    EXPECT_EQ(Pane("SCol").GetValue(), 0);
    EXPECT_EQ(Pane("Numb").GetValue(), 25);
    EXPECT_EQ(Pane("Stan").GetValue(), 0);
    EXPECT_EQ(Pane("Cust").GetValue(), 1);
    EXPECT_EQ(Pane("Magn").GetValue(), 1);
    EXPECT_EQ(Pane("Prop").GetValue(), 1);
    EXPECT_EQ(Pane("Baye").GetValue(), 0);
    EXPECT_EQ(Pane("Flam").GetValue(), 1);
    EXPECT_EQ(Pane("Cons").GetValue(), 0);
    // The shared set-up runs once and receives this very set, not a copy, which is why the edits
    // below can be read back from set_.
    ASSERT_EQ(common_.setUps.size(), 1u);
    EXPECT_EQ(common_.setUps[0].helpItem, 13);
    EXPECT_EQ(common_.setUps[0].set, &set_);

    struct Edit {
        std::int32_t pane;
        bool TStarOptions::* field;
    };
    const Edit edits[] {
        {PaneIdOf("SCol"), &TStarOptions::starColours},
        {PaneIdOf("Magn"), &TStarOptions::showMagnitudes},
        {PaneIdOf("Prop"), &TStarOptions::properName},
        {PaneIdOf("Baye"), &TStarOptions::bayerLetter},
        {PaneIdOf("Flam"), &TStarOptions::flamsteedNumber},
        {PaneIdOf("Cons"), &TStarOptions::includeConstellation},
    };
    // Each pane is turned to the opposite of what its field holds. The starting values above are
    // mixed, so some edits switch on and others off.
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.pane);
        LPane& pane = *panel_->FindPaneByID(edit.pane);
        const bool before = set_.*edit.field;
        pane.SetValue(before ? 0 : 1);
        EXPECT_EQ(set_.*edit.field, !before);
    }

    Pane("Numb").SetValue(37);
    EXPECT_EQ(set_.labelCount, 37);
    Pane("Numb").SetValue(200);
    EXPECT_EQ(set_.labelCount, 80) << "the slider's end";
    Pane("Numb").SetValue(1);
    EXPECT_EQ(set_.labelCount, 1);

    // No pane sends it in this layout, but the message is still taken.
    std::int32_t off = 0;
    // A message carries a pointer to the control's new value, so this call can stand in for a
    // pane.
    panel_->ListenToMessage(PaneIdOf("Anti"), &off);
    EXPECT_FALSE(set_.antialiased);
    std::int32_t on = 1;
    panel_->ListenToMessage(PaneIdOf("Anti"), &on);
    EXPECT_TRUE(set_.antialiased);

    panel_->ListenToMessage(TOptionsView::kShowPane, &off);
    ASSERT_FALSE(common_.controls.empty());
    EXPECT_EQ(common_.controls.back().message, TOptionsView::kShowPane) << "common panes go to the shared work";
}

TEST_F(StarsPanel, CustomNamesEnableTheirGroupAndStandardNamesDisableItWithoutChangingIt)
{
    set_.standardNames = true;
    set_.properName = true;
    set_.bayerLetter = false;
    set_.flamsteedNumber = true;
    set_.labelsShown = true;
    Open();
    const std::int32_t parts[] {PaneIdOf("Prop"), PaneIdOf("Baye"), PaneIdOf("Flam")};
    // Checks two things apart: whether the parts can be used, and that their values and fields
    // stay true, false, true however the group is switched.
    auto expectParts = [&](bool enabled) {
        for (const std::int32_t part : parts) {
            SCOPED_TRACE(part);
            EXPECT_EQ(panel_->FindPaneByID(part)->GetEnabledState() == LPane::kStateOn, enabled);
        }
        EXPECT_EQ(Pane("Prop").GetValue(), 1);
        EXPECT_EQ(Pane("Baye").GetValue(), 0);
        EXPECT_EQ(Pane("Flam").GetValue(), 1);
        EXPECT_TRUE(set_.properName && !set_.bayerLetter && set_.flamsteedNumber);
    };
    EXPECT_FALSE(Enabled("CusV"));
    expectParts(false);
    EXPECT_TRUE(Enabled("Magn") && Enabled("Stan") && Enabled("Cust") && Enabled("Cons") && Enabled("Numb"));

    // The two radio buttons exclude each other: turning Custom on writes false to standardNames
    // and turns Standard off.
    Pane("Cust").SetValue(1);
    EXPECT_FALSE(set_.standardNames);
    EXPECT_EQ(Pane("Stan").GetValue(), 0);
    expectParts(true);

    Pane("Stan").SetValue(1);
    EXPECT_TRUE(set_.standardNames);
    expectParts(false);

    // A radio button turned off says nothing about the names.
    std::int32_t off = 0;
    // A button switched off by its neighbour may report that as well. If an off message also set
    // the field, the result would depend on which message came last.
    panel_->ListenToMessage(PaneIdOf("Cust"), &off);
    EXPECT_TRUE(set_.standardNames);
    panel_->ListenToMessage(PaneIdOf("Stan"), &off);
    EXPECT_TRUE(set_.standardNames);

    // Switching the labels on again enables the cluster's contents, but the
    // custom group stays off while standard names are chosen, as it did when
    // the dialog set the cluster up.
    SetLabels(false);
    EXPECT_FALSE(Enabled("Magn") || Enabled("Numb") || Enabled("Cust"));
    SetLabels(true);
    EXPECT_TRUE(Enabled("Magn"));
    EXPECT_FALSE(Enabled("CusV"));
    expectParts(false);
    // With custom names the labels still switch the group.
    Pane("Cust").SetValue(1);
    // The group needs both conditions. Custom names are chosen here, yet without labels it is
    // disabled; once the labels return it comes back with no new click on Custom.
    SetLabels(false);
    EXPECT_FALSE(Enabled("CusV"));
    expectParts(false);
    SetLabels(true);
    expectParts(true);
}

TEST_F(StarsPanel, EachPaneShowsTheHelpTextOfItsState)
{
    set_.standardNames = true;
    set_.labelsShown = true;
    Open();
    EXPECT_EQ(ToolTipOf("Show star colours"), "Draws each star in the colour of its spectral class.");
    EXPECT_EQ(ToolTipOf("Show magnitudes"), "Writes each star's magnitude after its name.");
    EXPECT_EQ(ToolTipOf("Standard names"), "Labels stars with their standard names.");
    EXPECT_EQ(ToolTipOf("Custom names"), "Labels stars with the name parts checked below.");
    EXPECT_EQ(ToolTipOf("Include constellation"), "Adds the constellation to Bayer letters and Flamsteed numbers.");
    // While the group is off, the text of a name part gives both steps needed to use it: the
    // labels and the custom names.
    EXPECT_EQ(ToolTipOf("Proper name"), "Check Labels and choose Custom names to include proper names.");
    EXPECT_EQ(ToolTipOf("Bayer letter"), "Check Labels and choose Custom names to include Bayer letters.");
    EXPECT_EQ(ToolTipOf("Flamsteed number"), "Check Labels and choose Custom names to include Flamsteed numbers.");
    EXPECT_EQ(ToolTipOver("Numb"), "Sets the most star labels drawn at once, from 1 to 80.");

    Pane("Cust").SetValue(1);
    EXPECT_EQ(ToolTipOf("Proper name"), "Puts the star's proper name, such as Sirius, in its label.");
    EXPECT_EQ(ToolTipOf("Bayer letter"), "Puts the star's Bayer letter, a Greek letter, in its label.");
    EXPECT_EQ(ToolTipOf("Flamsteed number"), "Puts the star's Flamsteed number in its label.");

    // Custom names are still chosen, but the name parts go back to the text with both steps, since
    // the group is now off for want of labels.
    SetLabels(false);
    EXPECT_EQ(ToolTipOf("Show magnitudes"), "Check Labels to add magnitudes to star names.");
    EXPECT_EQ(ToolTipOf("Standard names"), "Check Labels to choose how star names are formed.");
    EXPECT_EQ(ToolTipOf("Custom names"), "Check Labels to choose how star names are formed.");
    EXPECT_EQ(ToolTipOf("Include constellation"),
              "Check Labels to add the constellation to Bayer letters and Flamsteed numbers.");
    EXPECT_EQ(ToolTipOf("Proper name"), "Check Labels and choose Custom names to include proper names.");
    EXPECT_EQ(ToolTipOver("Numb"), "Check Labels to choose how many star labels are drawn.");
    EXPECT_EQ(ToolTipOf("Show star colours"), "Draws each star in the colour of its spectral class.")
            << "outside the cluster";
}

TEST_F(StarsPanel, StarColoursFollowTheScreenDepthAndKeepTheirValue)
{
    set_.starColours = true;
    // A depth of 8 bits gives 2^8 = 256 colours, and more than 256 are needed, so 8 and 4 disable
    // the check box and 16 enables it. The option itself stays on throughout, so a poor screen
    // does not lose the user's choice.
    platform::SetScreenDepthForTesting(8);
    Open();
    EXPECT_FALSE(Enabled("SCol"));
    EXPECT_EQ(Pane("SCol").GetValue(), 1);
    EXPECT_TRUE(set_.starColours);
    EXPECT_EQ(ToolTipOf("Show star colours"), "Star colours need a screen that shows more than 256 colours.");

    // The depth changes while the dialog is open: the next drawing follows.
    platform::SetScreenDepthForTesting(16);
    // The panel looks at the depth again when it draws: Refresh marks it for drawing and
    // UpdatePort carries the drawing out, so both are needed before the pane's state is checked.
    panel_->Refresh();
    window_->UpdatePort();
    EXPECT_TRUE(Enabled("SCol"));
    EXPECT_EQ(ToolTipOf("Show star colours"), "Draws each star in the colour of its spectral class.");

    platform::SetScreenDepthForTesting(4);
    panel_->Refresh();
    window_->UpdatePort();
    EXPECT_FALSE(Enabled("SCol"));
    EXPECT_TRUE(set_.starColours);
}

TEST_F(StarsPanel, RendersWithLabelsAndCustomNames)
{
    set_.standardNames = false;
    set_.labelCount = 30;
    set_.labelsShown = true;
    Open();
    SavePanel("skydata", "stars-panel.png");
    // The first picture has the labels on and the custom group usable; the second has the cluster
    // off and standard names chosen.
    SetLabels(false);
    Pane("Stan").SetValue(1);
    SavePanel("skydata", "stars-panel-labels-off.png");
}

} // namespace
