#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class THorizonOptions;

// The settings panel of the horizon (layout 1106): shown, scenery hidden
// while scrolling, the horizon type, compass points, and the scenery
// cluster with its shadows.
class THorizonOptionsView : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpHo");
    static constexpr std::int16_t kLayoutId = 1106;
    // The help item of STR# 3001 for the hide-scenery check box.
    static constexpr std::int16_t kLessDetailHelpItem = 15;

    explicit THorizonOptionsView(LStream& stream);

    // Fills the panes from the set, gives them their help texts, sets up the
    // common panes and listens to the panes of the layout's list and to the
    // scenery cluster.
    void SetUpFromOptions(THorizonOptions& set, std::int16_t helpItem);
    void HandleControl(std::int32_t message, std::int32_t value) override;

private:
    // The shadows check box shows the help text of its state.
    void UpdateShadowsHelp();

    THorizonOptions* horizon_ = nullptr;
};
