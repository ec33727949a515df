#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class TCometOptions;

// The settings panel of the comets (layout 1100), two tabs over the common
// panes: the labels, and the tails cluster with their quality and
// brightness. The tails cannot be switched while chart colours are edited:
// chart view draws no tails.
class TCometSettingsDialog : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpCT");
    static constexpr std::int16_t kLayoutId = 1100;
    // The help item of STR# 3001 for the less-detail check box.
    static constexpr std::int16_t kLessDetailHelpItem = 16;
    // The quality popup's menu: "Draft", "Better", "Best".
    static constexpr std::int16_t kQualityMenuId = 713;

    explicit TCometSettingsDialog(LStream& stream);

    // Selects the remembered tab, fills the panes from the set, gives them
    // their help texts, sets up the common panes and listens to the
    // layout's panes.
    void SetUpFromOptions(TCometOptions& set, std::int16_t helpItem);
    // The tabs report the chosen tab (16-bit); the others their value.
    void ListenToMessage(std::int32_t message, void* param) override;
    void HandleControl(std::int32_t message, std::int32_t value) override;

private:
    TCometOptions* comets_ = nullptr;
    LPane* brightnessSlider_ = nullptr;
};
