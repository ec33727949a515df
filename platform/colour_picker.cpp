/*
 * Runs a colour choice through a replaceable picker. PickColour narrows the 16-bit colour to 8
 * bits per channel, asks whichever picker CurrentColourPicker gives, and widens the answer again.
 * The installed picker is one shared pointer that is not owned, so it must be reset before its
 * object goes.
 */
#include "platform/colour_picker.h"

#include "platform/colour_picker_qt.h"
#include "platform/toolbox_geometry.h"

namespace platform {

namespace {

ColourPicker*& InstalledPicker()
{
    static ColourPicker* picker = nullptr;
    return picker;
}

std::uint16_t WideChannel(std::uint8_t channel)
{
    // Multiplying by 0x101 repeats the byte in both halves: 0x80 gives 0x8080, and 0xFF the full
    // 0xFFFF.
    return static_cast<std::uint16_t>(channel * 0x101);
}

} // namespace

PickerColour PickerColourOf(const TRGBColour& colour)
{
    const DeviceColour rgb = colour.ToPaletteRGB();
    return PickerColour {RedOf(rgb), GreenOf(rgb), BlueOf(rgb)};
}

ColourPicker& CurrentColourPicker()
{
    if (InstalledPicker() != nullptr) {
        return *InstalledPicker();
    }
    static QtColourPicker qtPicker;
    return qtPicker;
}

void SetColourPicker(ColourPicker* picker)
{
    InstalledPicker() = picker;
}

bool PickColour(const std::string& prompt, const TRGBColour& initial, TRGBColour& chosen)
{
    const PickerColour shown = PickerColourOf(initial);
    PickerColour picked = shown;
    if (!CurrentColourPicker().Pick(prompt, shown, picked)) {
        return false;
    }
    if (picked == shown) {
        chosen = initial;
    } else {
        chosen = TRGBColour {WideChannel(picked.red), WideChannel(picked.green), WideChannel(picked.blue)};
    }
    return true;
}

bool ScriptedColourPicker::Pick(const std::string& prompt, const PickerColour& initial, PickerColour& chosen)
{
    // Recorded before an answer is looked up, so cancelled and unscripted calls are kept too.
    requests_.push_back(Request {prompt, initial});
    if (answers_.empty()) {
        return false;
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (!answer.confirm) {
        return false;
    }
    chosen = answer.colour.value_or(initial);
    return true;
}

} // namespace platform
