#pragma once

#include <cstdint>

#include "framework/windows/dialog_box.h"
#include "platform/toolbox_geometry.h"

class TFloatField;
class TSkyState;

// The modal dialog that shows a sky's time as a Julian day and sets the
// sky's clock to a typed one. It grows out of the date and time display
// with zooming rectangles, opens at the corner the program keeps for it,
// and shrinks back into the display when it closes.
//
// "Set Time" (Return) acts only on a plain decimal number the clock holds
// exactly; anything else beeps and leaves the dialog open with its text
// selected. When the sky ends while the dialog is open, the dialog closes
// as with "Cancel".
class TJulianDateDialog : public LDialogBox {
public:
    static constexpr std::int16_t kWindowId = 1102;
    // Modal and enabled.
    static constexpr std::uint32_t kAttributes = 0x80400000;
    static constexpr std::int32_t kSetTimeButton = 900;
    static constexpr std::int32_t kCancelButton = 901;
    static constexpr platform::FourCC kJulianDayPane = platform::MakeFourCC("JulD");
    // The Julian day is shown with this many decimals, in at most this many
    // characters.
    static constexpr std::int16_t kJulianDayDigits = 5;
    static constexpr std::int16_t kJulianDayMaxChars = 32;

    // Builds the dialog for the sky state, with the clock's Julian day in
    // 'JulD', moves it to the top-left corner of its placement, zooms
    // rectangles out of displayFrameOnScreen (the date and time display's
    // frame on the screen) and shows it; the field is the keyboard target
    // with its whole text selected. The dialog deletes itself when it
    // closes.
    static TJulianDateDialog* Open(TSkyState& state, const platform::ToolboxRect& displayFrameOnScreen);

    // 900 sets the time, 901 cancels; the end of the sky closes the dialog.
    void ListenToMessage(std::int32_t message, void* param) override;

    TFloatField& JulianDayField() const { return *julianDayField_; }
    // The sky whose clock the dialog sets; null once it has ended.
    TSkyState* GetSkyState() const { return state_; }

private:
    TJulianDateDialog(TSkyState& state, const platform::ToolboxRect& displayFrameOnScreen);

    void MakePanes(double julianDay);
    // Sets the clock to the field's Julian day and closes; refuses a text
    // that is no such day with a beep, keeping the dialog open.
    void SetTime();
    // Zooms back into the display, keeps the dialog's place and closes.
    void Close();
    // Stops listening to the sky.
    void ForgetSkyState();

    TSkyState* state_ = nullptr;
    TFloatField* julianDayField_ = nullptr;
    platform::ToolboxRect displayFrame_ {};
};
