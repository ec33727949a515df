#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class TStarOptions;

// The settings panel of the stars (layout 1102): shown, fewer stars while
// scrolling, star colours, and inside the labels cluster how labels are
// formed and how many are drawn, besides the common panes. The custom-name
// switches are enabled only while custom names are chosen, and the colours
// check box only on screens with more than 256 colours; every pane with a
// help text shows the one of its current state.
class TStarOptionsView : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpSt");
    static constexpr std::int16_t kLayoutId = 1102;
    // The help item of STR# 3001 for the fewer-stars check box.
    static constexpr std::int16_t kLessDetailHelpItem = 13;

    explicit TStarOptionsView(LStream& stream);

    // Fills the panes from the set, sets up the common panes, enables the
    // panes by the set and the screen, gives them their help texts and
    // listens to the panes of the layout's list.
    void SetUpFromOptions(TStarOptions& set, std::int16_t helpItem);
    void HandleControl(std::int32_t message, std::int32_t value) override;
    // The custom-name group 'CusV' is enabled while custom names are chosen
    // and the labels are on.
    void UpdateCustomGroup();
    // The screen's depth can change while the dialog is open: the colours
    // check box follows it before the panes are drawn.
    void DrawSelf() override;

private:
    // The labels cluster's check box is on (or the layout has none).
    bool LabelsSwitchedOn();
    // Enables the colours check box on screens deeper than 8 bits.
    void UpdateColoursPane();
    // Each pane with help texts takes the one of its current state: a native
    // control shows a single text, whatever its state.
    void UpdateHelpTexts();

    TStarOptions* stars_ = nullptr;
};
