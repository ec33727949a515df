#pragma once

#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/panes/static_text.h"
#include "framework/panes/view.h"
#include "platform/rgb_colour.h"

class LPushButton;

// A colour setting: a swatch showing the colour and a native "Set Colour"
// push button that opens the colour picker. After the user confirms a
// colour the control broadcasts its pane id (with the button's parameter);
// listeners then read GetColour.
//
// The layout record is the plain view record. A user constant of 1 puts the
// button below the swatch, any other value to its right.
class TColourControl : public LView, public LListener, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Colo");
    // The string list of the button's title and the picker's prompt.
    static constexpr std::int16_t kTextsList = 10012;
    static constexpr std::int16_t kButtonTitleIndex = 30;
    static constexpr std::int16_t kPromptIndex = 31;
    static constexpr std::int16_t kButtonTextTraits = 130;

    explicit TColourControl(LStream& stream);

    // Stores the colour without redrawing.
    void SetColour(const TRGBColour& colour) { colour_ = colour; }
    void GetColour(TRGBColour& colour) const { colour = colour_; }
    LPushButton* GetButton() const { return button_; }

    void DrawSelf() override;
    // Searches for the deepest subpane stop here.
    LPane* FindDeepSubPaneContaining(std::int32_t h, std::int32_t v) override;
    // The button's message runs the colour picker with every other window
    // blocked; a confirmed colour refreshes, is stored and is broadcast.
    void ListenToMessage(std::int32_t message, void* param) override;

private:
    void MakeButton();

    TRGBColour colour_;
    LPushButton* button_ = nullptr;
    std::int32_t buttonMessage_ = 0;
};

// A caption drawn over a background colour of its own (light grey unless
// given). Built in code only.
class TColourCaption : public LCaption {
public:
    static constexpr TRGBColour kDefaultBackground {0xEEEE, 0xEEEE, 0xEEEE};

    TColourCaption(const SPaneInfo& info, const LPascalString& text, std::int16_t textTraitsID,
                   const TRGBColour* background = nullptr);

    void ApplyForeAndBackColors() override;

private:
    TRGBColour background_ = kDefaultBackground;
};
