#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/options_view.h"

class LStream;
class TOnscreenInfoOptions;

// The settings panel of the on-screen information (layout 1104): which
// lines are written, the display corner, the field-of-view indicator and
// the common panes. A diameter of 0 or above pi is not kept: closing the
// panel puts back the one it was set up with.
class TOnscreenInfoOptionsView : public TOptionsView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("OpIn");
    static constexpr std::int16_t kLayoutId = 1104;
    // The help item of STR# 3001 for the less-detail check box.
    static constexpr std::int16_t kLessDetailHelpItem = 8;

    explicit TOnscreenInfoOptionsView(LStream& stream);
    ~TOnscreenInfoOptionsView() override;

    // Fills the panes from the set, gives them their help texts, sets up the
    // common panes and listens to the panes of the layout's list.
    void SetUpFromOptions(TOnscreenInfoOptions& set, std::int16_t helpItem);
    // The diameter field reports with itself as the parameter; the others
    // with their value.
    void ListenToMessage(std::int32_t message, void* param) override;
    void HandleControl(std::int32_t message, std::int32_t value) override;
    // The panes, then the little frame between the corner buttons.
    void DrawSelf() override;

private:
    TOnscreenInfoOptions* info_ = nullptr;
    double setUpDiameter_ = 0.0;
};
