#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class TMilkyWayOptions;

// The settings panel of the Milky Way (layout 1107): shown, hidden while
// scrolling, hidden in narrow views, and the fill colour (its chart form
// while the dialog edits chart colours).
class TMilkyWayOptionsView : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpMW");
    static constexpr std::int16_t kLayoutId = 1107;
    // The help item of STR# 3001 for the hide-while-scrolling check box.
    static constexpr std::int16_t kLessDetailHelpItem = 12;

    explicit TMilkyWayOptionsView(LStream& stream);

    // Fills the panes from the set, gives them their help texts, sets up the
    // common panes and listens to the layout's panes and the colour.
    void SetUpFromOptions(TMilkyWayOptions& set, std::int16_t helpItem);
    void HandleControl(std::int32_t message, std::int32_t value) override;

private:
    TMilkyWayOptions* milkyWay_ = nullptr;
};
