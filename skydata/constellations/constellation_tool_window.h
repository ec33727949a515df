#pragma once

#include <cstdint>

#include "astro/ports/selection_style.h"
#include "framework/windows/dialog_box.h"
#include "platform/four_cc.h"
#include "platform/rgb_colour.h"

class LStream;

// The constellation tool window (layout 3072): what a selected
// constellation shows (name, boundary, stick figure, classical picture) and
// the selection colour. Changes go to the application at once; OK keeps them
// and redraws the sky views, Cancel puts back the values the window found
// when it opened. Only the values this window edits are kept and put back,
// so other settings changed while it is open survive a Cancel.
class TConstellationToolWindow : public LDialogBox {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("CoTo");
    static constexpr std::int16_t kLayoutId = 3072;
    static constexpr std::int32_t kOKButton = 900;
    static constexpr std::int32_t kCancelButton = 901;

    // Keeps the application's selection parts and colour for Cancel; 'nilP'
    // without an application object.
    explicit TConstellationToolWindow(LStream& stream);

    // The dialog's set-up; the check boxes and the swatch take the
    // application's values, every pane its help text, and the window
    // listens to the layout's panes.
    void FinishCreateSelf() override;
    void ListenToMessage(std::int32_t message, void* param) override;
    // OK is enabled while the selection shows at least one part.
    void UpdateOKButton();

private:
    SelectedConstellationParts keptParts_;
    TRGBColour keptColour_;
};
