/*
 * Follows control messages through an options panel. ListenToMessage turns the broadcast pointer
 * into a value and calls HandleControl, where the panel's subclass takes its own pane and the base
 * class passes the common panes to an installed hook. One test records what reaches that hook, the
 * other shows what fails when none is installed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "skydata/options/options_view.h"
#include "tests/skydata/options/test_option_sets.h"
#include "tests/support/code_of.h"
#include "tests/support/options_fakes.h"

namespace {

// A panel with one pane of its own, handled before the common ones.
class StarPanel : public TOptionsView {
public:
    static constexpr std::int32_t kOwnPane = static_cast<std::int32_t>(platform::MakeFourCC("Mags"));

    void HandleControl(std::int32_t message, std::int32_t value) override
    {
        if (message == kOwnPane) {
            ownValues.push_back(value);
            return;
        }
        // Whatever is not the panel's own must go on to the base class, or the common panes would
        // no longer reach the hook.
        TOptionsView::HandleControl(message, value);
    }

    std::vector<std::int32_t> ownValues;
};

} // namespace

TEST(OptionsViewTest, TheCommonPanesGoThroughTheInstalledHook)
{
    RecordingCommonOptionPanes panes;
    TestStarOptions stars;
    StarPanel panel;
    panel.SetUp(stars, 13);
    EXPECT_EQ(panel.optionSet, &stars);
    ASSERT_EQ(panes.setUps.size(), 1u);
    EXPECT_EQ(panes.setUps[0].panel, &panel);
    EXPECT_EQ(panes.setUps[0].set, &stars);
    EXPECT_EQ(panes.setUps[0].helpItem, 13);

    // Controls broadcast a pointer to their value.
    const std::int32_t common[] = {TOptionsView::kShowPane, TOptionsView::kLessDetailPane, TOptionsView::kLabelsPane,
                                   TOptionsView::kFontPane, TOptionsView::kSizePane,       TOptionsView::kColourPane};
    std::int32_t value = 0;
    for (const std::int32_t message : common) {
        // Each common pane gets its own value, 1 to 6, so a mixed-up order would show; the own
        // pane then gets the last one, 6.
        ++value;
        panel.ListenToMessage(message, &value);
    }
    panel.ListenToMessage(StarPanel::kOwnPane, &value);
    panel.ListenToMessage(4711, &value);
    // A control without a value pointer is still passed on, with the value 0.
    panel.ListenToMessage(TOptionsView::kShowPane, nullptr);

    // Six common panes and the one with the null pointer make 7; the own pane and the unknown
    // message 4711 do not reach the hook.
    ASSERT_EQ(panes.controls.size(), 7u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(panes.controls[k].panel, &panel);
        EXPECT_EQ(panes.controls[k].message, common[k]);
        EXPECT_EQ(panes.controls[k].value, static_cast<std::int32_t>(k + 1));
    }
    EXPECT_EQ(panes.controls[6].value, 0);
    EXPECT_EQ(panel.ownValues, std::vector<std::int32_t> {6});
}

TEST(OptionsViewTest, WithoutTheHookOnlyTheCommonPanesFail)
{
    TestStarOptions stars;
    StarPanel panel;
    EXPECT_EQ(CodeOf([&] { panel.SetUp(stars, 8); }), platform::kCodeNilObject);
    EXPECT_EQ(CodeOf([&] { panel.HandleControl(TOptionsView::kLabelsPane, 1); }), platform::kCodeNilObject);
    // Neither message needs the hook, so no exception is thrown and the code is 0.
    EXPECT_EQ(CodeOf([&] {
                  panel.HandleControl(StarPanel::kOwnPane, 3);
                  panel.HandleControl(4711, 1);
              }),
              0);
    EXPECT_EQ(panel.ownValues, std::vector<std::int32_t> {3});
}
