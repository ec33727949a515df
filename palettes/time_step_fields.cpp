/*
 * Turns arrow steps and typed keys into a new count or unit, and draws the current one as text.
 * Neither field stores a value: both read and write the edited step in the owning display, which
 * hands it on to the time flow. Increment, Decrement and TypeKey return whether the input was
 * taken, and a refused key leaves the step untouched.
 */
#include "palettes/time_step_fields.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "astro/astro_strings.h"
#include "framework/commands/key_classification.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "palettes/time_step_display.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// Typed digits keep the last three.
constexpr std::int32_t kCountModulus = 1000;

// The unit's name in the time texts, by unit code 1 to 8: lunar months come
// before sidereal months in the list.
constexpr std::array<std::int16_t, 8> kUnitNameItems {6, 7, 8, 9, 10, 12, 11, 13};

// The unit a typed letter (upper case) chooses; 0 for none.
std::uint8_t UnitOfKey(std::uint8_t character)
{
    // The unsigned parameter keeps the argument within the range toupper accepts.
    switch (std::toupper(character)) {
    case 'S':
        return 1;
    case 'M':
        return 2;
    case 'H':
        return 3;
    case 'D':
        return 5;
    case 'T':
        return 6;
    case 'L':
        return 7;
    case 'Y':
        return 8;
    default:
        return 0;
    }
}

// Throws rather than return null, so a field cannot be constructed outside a time-step display and
// Display() may dereference its pointer unchecked.
TTimeStepDisplay* DisplayOf(const SPaneInfo& paneInfo)
{
    auto* display = dynamic_cast<TTimeStepDisplay*>(paneInfo.superView);
    if (display == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    return display;
}

void DrawFieldText(const LPascalString& text)
{
    gDrawContext.DrawString(text.RawString());
}

} // namespace

// -- TStepField --

TStepField::TStepField(const SPaneInfo& paneInfo, LCommander* superCommander)
    : TStepperField(paneInfo, superCommander), display_(DisplayOf(paneInfo))
{
}

// -- TStepCountField --

TStepCountField::TStepCountField(const SPaneInfo& paneInfo, LCommander* superCommander)
    : TStepField(paneInfo, superCommander)
{
}

bool TStepCountField::Increment()
{
    if (Display().EditedCount() < kMaxCount) {
        Display().SetEditedCount(Display().EditedCount() + 1);
    }
    return true;
}

bool TStepCountField::Decrement()
{
    if (Display().EditedCount() > kMinCount) {
        Display().SetEditedCount(Display().EditedCount() - 1);
    }
    return true;
}

// With 12 shown, typing 5 gives 125, and typing 7 after that gives 1257 modulo 1000, which is 257.
// A new entry drops the old digits, so 7 gives just 7. With 100 shown, 0 gives 1000 modulo 1000,
// which is 0 and becomes 1.
bool TStepCountField::TypeKey(std::uint8_t character, bool startNew)
{
    if (!IsDecimalDigit(character)) {
        return false;
    }
    const std::int32_t digit = character - '0';
    std::int32_t count = startNew ? digit : (Display().EditedCount() * 10 + digit) % kCountModulus;
    if (count == 0) {
        count = kMinCount;
    }
    Display().SetEditedCount(count);
    return true;
}

LPascalString255 TStepCountField::CountText(std::int32_t count)
{
    std::array<char, 16> text {};
    // Pads but does not cut: 7 becomes "007". The 16-character buffer has room for any 32-bit
    // number with its sign.
    std::snprintf(text.data(), text.size(), "%03d", static_cast<int>(count));
    return LPascalString255(text.data());
}

void TStepCountField::DrawSelf()
{
    // Puts the colours back when the method returns.
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    DrawFieldText(CountText(Display().EditedCount()));
}

// -- TStepUnitField --

TStepUnitField::TStepUnitField(const SPaneInfo& paneInfo, LCommander* superCommander)
    : TStepField(paneInfo, superCommander)
{
}

bool TStepUnitField::Increment()
{
    if (Display().EditedUnit() < kLastUnit) {
        // Adding to a byte yields an int, hence the cast; the test above keeps the result at 8 or
        // less.
        Display().SetEditedUnit(static_cast<std::uint8_t>(Display().EditedUnit() + 1));
    }
    return true;
}

bool TStepUnitField::Decrement()
{
    if (Display().EditedUnit() > kFirstUnit) {
        Display().SetEditedUnit(static_cast<std::uint8_t>(Display().EditedUnit() - 1));
    }
    return true;
}

// One letter names a whole unit, so there is no partial entry to continue and startNew does not
// matter.
bool TStepUnitField::TypeKey(std::uint8_t character, bool /*startNew*/)
{
    const std::uint8_t unit = UnitOfKey(character);
    if (unit == 0) {
        return false;
    }
    Display().SetEditedUnit(unit);
    return true;
}

LPascalString255 TStepUnitField::UnitName(std::uint8_t unit)
{
    // Guards the table index below. Unit codes start at 1 and the table at 0, so unit 6 reads
    // index 5, which is text item 12.
    if (unit < kFirstUnit || unit > kLastUnit) {
        return LPascalString255();
    }
    return LPascalString255(kTimeTexts, kUnitNameItems[unit - kFirstUnit]);
}

void TStepUnitField::DrawSelf()
{
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    DrawFieldText(UnitName(Display().EditedUnit()));
}
