#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class TMessierOptions;

// The settings panel of the Messier objects (layout 1101), three tabs over
// the common panes: the labels with names, numbers and symbols; the
// photographs with their quality and brightness; the area outline and fill
// with their colours. The tab shown last is remembered while the program
// runs. Photographs cannot be switched while chart colours are edited, and
// the brightness only on screens deeper than 8 bits.
class TMessierOptionsView : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpMe");
    static constexpr std::int16_t kLayoutId = 1101;
    // The help item of STR# 3001 for the less-detail check box.
    static constexpr std::int16_t kLessDetailHelpItem = 8;

    explicit TMessierOptionsView(LStream& stream);

    // Selects the remembered tab, fills the panes from the set, enables them
    // by the dialog and the screen, gives them their help texts, sets up the
    // common panes and listens to the layout's panes.
    void SetUpFromOptions(TMessierOptions& set, std::int16_t helpItem);
    // The tabs report the chosen tab (16-bit); the others their value.
    void ListenToMessage(std::int32_t message, void* param) override;
    void HandleControl(std::int32_t message, std::int32_t value) override;

private:
    // The swatch shows the colour being edited: the chart copy while chart
    // colours are edited.
    void ShowAreaColour(std::int32_t pane, const TRGBColour& colour, const TRGBColour& chartColour);
    // A swatch's new colour into the edited copy; the other copy becomes its
    // value-inverted twin.
    void TakeAreaColour(std::int32_t pane, TRGBColour& colour, TRGBColour& chartColour);

    TMessierOptions* messier_ = nullptr;
};
