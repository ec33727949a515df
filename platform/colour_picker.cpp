#include "platform/colour_picker.h"

#include "platform/colour_picker_qt.h"

namespace platform {

namespace {

ColourPicker*& InstalledPicker()
{
    static ColourPicker* picker = nullptr;
    return picker;
}

std::uint8_t PickerChannel(std::uint16_t channel)
{
    const std::uint32_t rounded = channel >= 0xFF80 ? 0xFFFFu : channel + 0x80u;
    return static_cast<std::uint8_t>(rounded >> 8);
}

std::uint16_t WideChannel(std::uint8_t channel)
{
    return static_cast<std::uint16_t>(channel * 0x101);
}

} // namespace

PickerColour PickerColourOf(const TRGBColour& colour)
{
    return PickerColour {PickerChannel(colour.red), PickerChannel(colour.green), PickerChannel(colour.blue)};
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
