#pragma once

#include "platform/colour_picker.h"

namespace platform {

// The colour picker over Qt's own colour dialog, modal for the whole
// application, titled with the prompt and starting on the initial colour.
class QtColourPicker : public ColourPicker {
public:
    bool Pick(const std::string& prompt, const PickerColour& initial, PickerColour& chosen) override;
};

} // namespace platform
