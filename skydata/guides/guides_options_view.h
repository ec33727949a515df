#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class TGuideOptions;

// The settings panel of a coordinate guide (layouts 1109 to 1112, one per
// guide, with the same panes): shown, hidden while scrolling, the pole
// markers, the reference plane, the equator and meridian with their colour,
// and the grid cluster with its spacing, numbers and colour.
class TGuidesOptionsView : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpGu");
    // The help item of STR# 3001 for the hide-while-scrolling check box.
    static constexpr std::int16_t kLessDetailHelpItem = 11;

    explicit TGuidesOptionsView(LStream& stream);

    // Fills the panes from the set (the chart colours while the dialog
    // edits chart colours), gives them their help texts, sets up the common
    // panes and listens to the panes of the guide's layout.
    void SetUpFromOptions(TGuideOptions& set, std::int16_t helpItem);
    void HandleControl(std::int32_t message, std::int32_t value) override;

private:
    // The shown check box is enabled only while something would be drawn.
    void UpdateShowPane();

    TGuideOptions* guide_ = nullptr;
};

// Builds the guide's panel from the layout its set names under the options
// dialog, sets it up for the set and shows it; null when the layout makes no
// such panel.
TGuidesOptionsView* OpenGuidesPanel(LView& dialog, TGuideOptions& set);
