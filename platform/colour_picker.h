#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/rgb_colour.h"

namespace platform {

// A colour as the picker shows and answers it: 8 bits per channel.
struct PickerColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const PickerColour&, const PickerColour&) = default;
};

// The picker's 8-bit form of a colour: each channel rounded to its high byte.
PickerColour PickerColourOf(const TRGBColour& colour);

// Runs one colour-picker dialog: false when the user cancelled, else true
// with the chosen colour. The prompt (Windows-1252) is the dialog's title.
class ColourPicker {
public:
    virtual ~ColourPicker() = default;
    virtual bool Pick(const std::string& prompt, const PickerColour& initial, PickerColour& chosen) = 0;
};

// The picker in use: the Qt dialog unless a test installed another.
ColourPicker& CurrentColourPicker();
// Installs a picker (not owned); null restores the Qt dialog.
void SetColourPicker(ColourPicker* picker);

// Runs the current picker on a 16-bit colour. A chosen colour with the same
// 8-bit form as the initial one gives back the initial colour itself, so an
// unchanged pick loses no precision; any other gives each 8-bit channel c as
// c x 0x101. Cancelling leaves chosen alone and answers false.
bool PickColour(const std::string& prompt, const TRGBColour& initial, TRGBColour& chosen);

// A picker that answers from a script, for tests: each call takes the next
// answer (a colour, the initial colour unchanged, or a cancel) and keeps the
// prompt and the initial colour it was shown; with the script used up it
// cancels.
class ScriptedColourPicker : public ColourPicker {
public:
    struct Request {
        std::string prompt;
        PickerColour initial;
    };

    void AnswerWith(const PickerColour& colour) { answers_.push_back(Answer {true, colour}); }
    void AnswerUnchanged() { answers_.push_back(Answer {true, std::nullopt}); }
    void AnswerCancel() { answers_.push_back(Answer {false, std::nullopt}); }

    bool Pick(const std::string& prompt, const PickerColour& initial, PickerColour& chosen) override;

    const std::vector<Request>& Requests() const { return requests_; }
    std::size_t PendingAnswers() const { return answers_.size(); }

private:
    struct Answer {
        bool confirm = false;
        std::optional<PickerColour> colour;   // none: the initial colour
    };

    std::deque<Answer> answers_;
    std::vector<Request> requests_;
};

} // namespace platform
