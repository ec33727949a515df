/*
 * Opens the options panel on a set and checks the traffic both ways: fields set before opening
 * appear in the panes, and pane changes arrive in the set at once. The shared fixture supplies the
 * window, the pane lookup and a recorder for the common panes, so the tests can also see what the
 * panel hands on. Closing is tested by deleting the window, which is when a diameter of zero is
 * replaced.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QString>

#include <cstdint>
#include <filesystem>

#include "astro/core/constants.h"
#include "framework/widgets/float_field.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/onscreen/onscreen_info_options.h"
#include "skydata/onscreen/onscreen_info_options_view.h"
#include "tests/support/options_panel_fixture.h"

namespace {

// The panel of layout 1104 editing a set.
class OnscreenInfoPanel : public OptionsPanelFixture {
protected:
    // Fill in the set's fields before calling this, since the tests compare the panes with the
    // values held at opening.
    TOnscreenInfoOptionsView& Open()
    {
        panel_ = &OpenPanel<TOnscreenInfoOptionsView>(set_);
        return *panel_;
    }

    TOnscreenInfoOptions set_;
    TOnscreenInfoOptionsView* panel_ = nullptr;
};

TEST_F(OnscreenInfoPanel, ThePanesShowEveryFieldAndEditIt)
{
    set_.showLocationName = false;
    set_.showJulianDate = true;
    set_.showOrientation = true;
    set_.corner = 2;
    // The set holds the angle in radians while the field shows degrees: about 0.0087 here must
    // read as 0.5.
    set_.indicatorDiameter = 0.5 / kDegreesPerRadian;
    Open();
    EXPECT_EQ(Pane("LNam").GetValue(), 0);
    EXPECT_EQ(Pane("SJul").GetValue(), 1);
    EXPECT_EQ(Pane("UDaT").GetValue(), 1);
    EXPECT_EQ(Pane("Orie").GetValue(), 1);
    EXPECT_EQ(Pane("SDia").GetValue(), 1);
    // The corner is one number spread over several panes: 1 is upRi, 2 is lwLe and 3 is lwRi.
    EXPECT_EQ(Pane("lwLe").GetValue(), 1);
    EXPECT_EQ(Pane("upLe").GetValue(), 0);
    auto& diameter = dynamic_cast<TFloatField&>(Pane("TelR"));
    LPascalString255 shown;
    diameter.GetDescriptor(shown);
    EXPECT_EQ(shown.Text(), "0.5");
    ASSERT_EQ(common_.setUps.size(), 1u);
    EXPECT_EQ(common_.setUps[0].helpItem, 8);

    // Ties a pane to the flag it edits through a pointer to member, so one loop covers all the on
    // and off panes.
    struct Edit {
        std::int32_t pane;
        bool TOnscreenInfoOptions::* field;
    };
    const Edit edits[] {
        {PaneIdOf("LNam"), &TOnscreenInfoOptions::showLocationName}, {PaneIdOf("LPos"), &TOnscreenInfoOptions::showLocationPosition},
        {PaneIdOf("SJul"), &TOnscreenInfoOptions::showJulianDate},   {PaneIdOf("LDaT"), &TOnscreenInfoOptions::showLocalDateTime},
        {PaneIdOf("UDaT"), &TOnscreenInfoOptions::showUniversalDateTime}, {PaneIdOf("SAlA"), &TOnscreenInfoOptions::showGaze},
        {PaneIdOf("RADe"), &TOnscreenInfoOptions::showChartCentre},  {PaneIdOf("FOV "), &TOnscreenInfoOptions::showFieldOfView},
        {PaneIdOf("STel"), &TOnscreenInfoOptions::showIndicator},    {PaneIdOf("SDia"), &TOnscreenInfoOptions::showIndicatorDiameter},
        {PaneIdOf("Orie"), &TOnscreenInfoOptions::showOrientation},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.pane);
        LPane& pane = *panel_->FindPaneByID(edit.pane);
        const bool before = set_.*edit.field;
        // Asks for the opposite of the present value, so the check works whether the flag began on
        // or off.
        pane.SetValue(before ? 0 : 1);
        EXPECT_EQ(set_.*edit.field, !before);
    }
    Pane("upRi").SetValue(1);
    EXPECT_EQ(set_.corner, 1);
    Pane("lwRi").SetValue(1);
    EXPECT_EQ(set_.corner, 3);

    diameter.SetDescriptor(LPascalString255("12.5"));
    // Setting the text is followed by a broadcast made by hand, under the field's own pane ID and
    // with the field passed as a TValidationField.
    diameter.BroadcastMessage(PaneIdOf("TelR"), static_cast<TValidationField*>(&diameter));
    EXPECT_DOUBLE_EQ(set_.indicatorDiameter, 12.5 / 57.29577951308232);

    // Sent straight to the panel, with no pane involved, to see the message arrive in the
    // recorder.
    panel_->ListenToMessage(TOptionsView::kShowPane, nullptr);
    ASSERT_FALSE(common_.controls.empty());
    EXPECT_EQ(common_.controls.back().message, TOptionsView::kShowPane) << "common panes go to the shared work";

    // Saved last, so the picture shows the panel after the edits above.
    SavePanel("skydata", "onscreen-info-panel.png");
}

TEST_F(OnscreenInfoPanel, ADiameterOfZeroTypedBeforeClosingGivesTheEarlierOneBack)
{
    set_.indicatorDiameter = 0.2;
    Open();
    auto& diameter = dynamic_cast<TFloatField&>(Pane("TelR"));
    diameter.SetDescriptor(LPascalString255("0"));
    diameter.BroadcastMessage(PaneIdOf("TelR"), static_cast<TValidationField*>(&diameter));
    // The zero does reach the set while the panel is open; only closing puts 0.2 back.
    EXPECT_EQ(set_.indicatorDiameter, 0.0);
    delete window_;
    EXPECT_EQ(set_.indicatorDiameter, 0.2);

    set_.indicatorDiameter = 0.3;
    Open();
    // Changed behind the open panel, so that keeping 0.4 can be told apart from going back to the
    // 0.3 held at opening.
    set_.indicatorDiameter = 0.4;
    delete window_;
    EXPECT_EQ(set_.indicatorDiameter, 0.4) << "a diameter within range is kept";
}

} // namespace
