/*
 * Opens the constellation tool window over a fake application, works its panes as a user would,
 * and checks what reaches the application's settings. Edits are written to the application at
 * once, so OK has only to confirm and redraw the sky views, while Cancel must put the earlier
 * parts and colour back. The fixture holds the fakes and a plain pointer to the window, which the
 * helpers use, so OpenToolWindow must run before them. The last test saves a picture of the
 * window.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>

#include "astro/event_sound_ids.h"
#include "astro/ports/open_skies.h"
#include "astro/ports/sky_application.h"
#include "framework/controls/control.h"
#include "framework/widgets/colour_control.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/constellations/constellation_options_view.h"
#include "skydata/constellations/constellation_tool_window.h"
#include "tests/support/options_panel_fixture.h"
#include "tests/support/sky_fakes.h"

namespace {

// Has to differ from kDefaultSelectionColour, or the Cancel test could not tell a restored colour
// from the picked one.
constexpr TRGBColour kPickedSelectionColour{0x1111, 0xEEEE, 0x2222};

// The tool window of layout 3072 over the application fake, with no open
// documents whose views it would redraw.
class ConstellationToolWindowTest : public OptionsPanelFixture {
protected:
    // Settings that the boxes should show at opening have to be in application_ before this call.
    TConstellationToolWindow& OpenToolWindow()
    {
        tool_ = dynamic_cast<TConstellationToolWindow*>(CreateWindow(TConstellationToolWindow::kLayoutId, nullptr));
        EXPECT_NE(tool_, nullptr);
        tool_->UpdatePort();
        return *tool_;
    }
    LPane& ToolPane(std::int32_t id)
    {
        LPane* pane = tool_->FindPaneByID(id);
        EXPECT_NE(pane, nullptr) << id;
        return *pane;
    }
    // The array reference takes exactly four characters and the closing zero, so a pane code of
    // another length does not compile.
    LPane& ToolPane(const char (&code)[5]) { return ToolPane(PaneIdOf(code)); }
    bool OKEnabled() { return ToolPane(TConstellationToolWindow::kOKButton).GetEnabledState() == LPane::kStateOn; }
    void Click(std::int32_t button)
    {
        // The cast to a reference throws std::bad_cast if the pane is not a control, so a wrong
        // button ID cannot pass as a click.
        dynamic_cast<LControl&>(ToolPane(button)).SimulateHotSpotClick(LDialogBox::kButtonHotSpot);
    }
    // The user picks a colour in the swatch.
    void PickSelectionColour(const TRGBColour& colour)
    {
        auto& swatch = dynamic_cast<TColourControl&>(ToolPane("SCol"));
        swatch.SetColour(colour);
        // The message carries the swatch's own pane ID as its number; this is how the window is
        // told of the pick after the swatch holds the new colour.
        tool_->ListenToMessage(PaneIdOf("SCol"), nullptr);
    }
    bool ToolWindowOpen() const
    {
        // Compares addresses only and does not look into tool_, so the question can still be asked
        // after a button has closed the window. LArray counts from 1, hence the loop from 1 up to
        // and including Count().
        const LArray& windows = LWindow::GetWindowList();
        for (std::int32_t index = 1; index <= windows.Count(); ++index) {
            LWindow* window = nullptr;
            windows.GetItem(index, &window);
            if (window == tool_) {
                return true;
            }
        }
        return false;
    }

    FakeSkyApplication application_;
    FakeOpenSkies skies_ {{}};
    TConstellationToolWindow* tool_ = nullptr;
};

TEST_F(ConstellationToolWindowTest, TheBoxesShowTheApplicationsPartsAndOKNeedsOne)
{
    // The four parts stand in the order name, boundary, stick figure, picture, so this value
    // should give the boxes 1, 0, 1, 0.
    application_.selectedConstellationParts = {true, false, true, false};
    OpenToolWindow();
    EXPECT_EQ(1, ToolPane("Name").GetValue());
    EXPECT_EQ(0, ToolPane("Boun").GetValue());
    EXPECT_EQ(1, ToolPane("Stic").GetValue());
    EXPECT_EQ(0, ToolPane("Pict").GetValue());
    TRGBColour shown;
    dynamic_cast<TColourControl&>(ToolPane("SCol")).GetColour(shown);
    EXPECT_EQ(kDefaultSelectionColour, shown);
    EXPECT_TRUE(OKEnabled());

    // Two parts are on at the start. With the name off the stick figure is still left, so OK stays
    // enabled; only when that goes too are there no parts to show.
    ToolPane("Name").SetValue(0);
    EXPECT_TRUE(OKEnabled());
    ToolPane("Stic").SetValue(0);
    EXPECT_FALSE(OKEnabled()) << "nothing would show";
    EXPECT_EQ((SelectedConstellationParts {false, false, false, false}), application_.selectedConstellationParts);
    // One part is enough to enable OK again, and it need not be one that was on at the start.
    ToolPane("Pict").SetValue(1);
    EXPECT_TRUE(OKEnabled());
    EXPECT_TRUE(application_.selectedConstellationParts.picture) << "changes take effect at once";
}

TEST_F(ConstellationToolWindowTest, OKKeepsTheChangesAndRedrawsTheSkyViews)
{
    OpenToolWindow();
    ToolPane("Boun").SetValue(1);
    PickSelectionColour(kPickedSelectionColour);
    // Checked before the click on OK, to show that the pick itself changes the application and not
    // the confirmation.
    EXPECT_EQ(kPickedSelectionColour, application_.selectionColour);
    Click(TConstellationToolWindow::kOKButton);
    // The assertion on the count stops the test before sounds[0] is read from an empty list.
    ASSERT_EQ(1U, application_.sounds.size());
    EXPECT_EQ(kSoundConfirm, application_.sounds[0]);
    // The two edits before the click and the click itself add up to one refresh, so editing does
    // not redraw the views as it goes.
    EXPECT_EQ(1, skies_.viewRefreshes);
    EXPECT_FALSE(ToolWindowOpen());
    EXPECT_TRUE(application_.selectedConstellationParts.boundary);
    EXPECT_EQ(kPickedSelectionColour, application_.selectionColour);
}

TEST_F(ConstellationToolWindowTest, CancelPutsBackOnlyWhatTheWindowEdits)
{
    OpenToolWindow();
    ToolPane("Name").SetValue(0);
    ToolPane("Stic").SetValue(1);
    PickSelectionColour(kPickedSelectionColour);

    // Meanwhile the options dialog's Selections page changes a part, and
    // other settings change elsewhere.
    TConstellationOptions set;
    set.SetDefaults();
    OpenPanel<TConstellationOptionsView>(set);
    Pane("SeBo").SetValue(1);
    Pane("SePi").SetValue(0);
    // The name off and the stick figure on come from the tool window, the boundary on and the
    // picture off from the options page. Both write to the same value, which gives {false, true,
    // true, false}.
    ASSERT_EQ((SelectedConstellationParts {false, true, true, false}), application_.selectedConstellationParts);
    application_.enlargeMoonSize = true;
    application_.sunHalo = kSunHaloNever;
    application_.constellationSettingsTab = 2;

    // Cancel has to restore the four parts as a whole, even those the other page changed, but
    // leave alone the three settings that this window does not edit.
    Click(TConstellationToolWindow::kCancelButton);
    ASSERT_EQ(1U, application_.sounds.size());
    EXPECT_EQ(kSoundCancel, application_.sounds[0]);
    EXPECT_EQ(0, skies_.viewRefreshes);
    EXPECT_FALSE(ToolWindowOpen());
    EXPECT_EQ(SelectedConstellationParts {}, application_.selectedConstellationParts);
    EXPECT_EQ(kDefaultSelectionColour, application_.selectionColour);
    EXPECT_TRUE(application_.enlargeMoonSize) << "a preference changed meanwhile survives";
    EXPECT_EQ(kSunHaloNever, application_.sunHalo);
    EXPECT_EQ(2, application_.constellationSettingsTab);
}

TEST_F(ConstellationToolWindowTest, RendersTheWindow)
{
    OpenToolWindow();
    tool_->Show();
    tool_->UpdatePort();
    // QWidget::grab renders the widget into a pixmap by itself, so the picture does not depend on
    // what else is on the screen.
    const QImage shot = platform::FrameWidgetOf(*tool_->GetHostWindow())->grab().toImage();
    const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skydata";
    // QImage::save does not create missing folders; create_directories does, and accepts a folder
    // that is already there.
    std::filesystem::create_directories(output);
    // Checks only that the picture could be written. Its contents are not compared with anything,
    // so a changed look does not fail here.
    EXPECT_TRUE(shot.save(QString::fromStdString((output / "panel-3072.png").string()), "PNG"));
}

} // namespace
