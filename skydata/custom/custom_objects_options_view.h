#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class TCustomObjectsOptions;

// The settings panel of a custom catalogue (layout 1113): the catalogue's
// description over two or three tabs: the common panes with the magnitude
// limit and the number of labels; the symbols' brightness, which only
// screens deeper than 8 bits can show; and the catalogue's legend, when its
// resource file holds one.
class TCustomObjectsOptionsView : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpCu");
    static constexpr std::int16_t kLayoutId = 1113;
    // The help item of STR# 3001 for the less-detail check box.
    static constexpr std::int16_t kLessDetailHelpItem = 10;

    explicit TCustomObjectsOptionsView(LStream& stream);

    // Shows the catalogue's description and the set's fields, sets up the
    // common panes, gives the legend its resource file or drops the legend
    // tab, and listens to the layout's panes.
    void SetUpFromOptions(TCustomObjectsOptions& set, std::int16_t helpItem);
    void HandleControl(std::int32_t message, std::int32_t value) override;

private:
    TCustomObjectsOptions* custom_ = nullptr;
};
