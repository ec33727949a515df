#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class TConstellationOptions;

// The settings panel of the constellations (layout 1105), four tabs over the
// common panes: which constellations and names are shown; the stick figures
// and classical pictures; the boundaries; and what a selected constellation
// shows, which is the application's and not the set's. The tab shown last
// is remembered while the program runs. Pictures cannot be switched while
// chart colours are edited, and their brightness only on screens deeper
// than 8 bits.
class TConstellationOptionsView : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpCn");
    static constexpr std::int16_t kLayoutId = 1105;
    // The help item of STR# 3001 for the less-detail check box.
    static constexpr std::int16_t kLessDetailHelpItem = 9;

    explicit TConstellationOptionsView(LStream& stream);

    // Selects the remembered tab, fills the panes from the set and the
    // application, enables them by the set, the dialog and the screen, gives
    // them their help texts, sets up the common panes and listens to the
    // layout's panes.
    void SetUpFromOptions(TConstellationOptions& set, std::int16_t helpItem);
    // The tabs report the chosen tab (16-bit); the others their value.
    void ListenToMessage(std::int32_t message, void* param) override;
    void HandleControl(std::int32_t message, std::int32_t value) override;

private:
    void SetUpHelpTexts();
    // The swatch shows the colour being edited: the chart twin while chart
    // colours are edited.
    void ShowColour(std::int32_t pane, const TRGBColour& colour, const TRGBColour& chartColour);
    // The swatch's colour, when the pane is one.
    bool PickedColour(std::int32_t pane, TRGBColour& picked);

    TConstellationOptions* constellations_ = nullptr;
};
