/*
 * Turns single Qt key and mouse events into input records. Nothing here keeps state: the time and
 * the held button and Caps Lock bits come in as arguments, as does the mouse position for a key. A
 * key event first gets a key name from its Qt key code, then a character from that name, from
 * Control with a letter or from the event's text; without a character there is no record. Mouse
 * events are mapped by type and button, with coordinates rounded and clamped to 16 bits. The
 * record's window is left for the caller to fill in.
 */
#include "platform/qt/input_events_qt.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/text_encoding.h"

namespace platform {

namespace {

// Key codes of keys outside the toolbox table (a text key of another layout).
constexpr std::uint8_t kNoKeyCode = 0xFF;

// A Qt key stands at most once in each table but may stand in both: Key_Minus is kKeypadMinus with
// the keypad modifier and kMinus without it. The tables are searched from the front, so a second
// row for the same Qt key would never be reached.
struct QtKeyName {
    int qtKey;
    KeyName name;
};

// Keys of the keypad (the event carries the keypad modifier).
constexpr QtKeyName kKeypadKeys[] = {
    {Qt::Key_0, KeyName::kKeypad0}, {Qt::Key_1, KeyName::kKeypad1}, {Qt::Key_2, KeyName::kKeypad2},
    {Qt::Key_3, KeyName::kKeypad3}, {Qt::Key_4, KeyName::kKeypad4}, {Qt::Key_5, KeyName::kKeypad5},
    {Qt::Key_6, KeyName::kKeypad6}, {Qt::Key_7, KeyName::kKeypad7}, {Qt::Key_8, KeyName::kKeypad8},
    {Qt::Key_9, KeyName::kKeypad9}, {Qt::Key_Period, KeyName::kKeypadDecimal},
    {Qt::Key_Comma, KeyName::kKeypadDecimal}, {Qt::Key_Plus, KeyName::kKeypadPlus},
    {Qt::Key_Minus, KeyName::kKeypadMinus}, {Qt::Key_Asterisk, KeyName::kKeypadMultiply},
    {Qt::Key_Slash, KeyName::kKeypadDivide}, {Qt::Key_Equal, KeyName::kKeypadEqual},
    {Qt::Key_Enter, KeyName::kEnter},
};

// Every other named key. Shifted symbols name the key of the US layout that
// types them.
constexpr QtKeyName kKeys[] = {
    {Qt::Key_Exclam, KeyName::kDigit1}, {Qt::Key_At, KeyName::kDigit2},
    {Qt::Key_NumberSign, KeyName::kDigit3}, {Qt::Key_Dollar, KeyName::kDigit4},
    {Qt::Key_Percent, KeyName::kDigit5}, {Qt::Key_AsciiCircum, KeyName::kDigit6},
    {Qt::Key_Ampersand, KeyName::kDigit7}, {Qt::Key_Asterisk, KeyName::kDigit8},
    {Qt::Key_ParenLeft, KeyName::kDigit9}, {Qt::Key_ParenRight, KeyName::kDigit0},
    {Qt::Key_Space, KeyName::kSpace}, {Qt::Key_Minus, KeyName::kMinus}, {Qt::Key_Underscore, KeyName::kMinus},
    {Qt::Key_Equal, KeyName::kEqual}, {Qt::Key_Plus, KeyName::kEqual},
    {Qt::Key_BracketLeft, KeyName::kBracketLeft}, {Qt::Key_BraceLeft, KeyName::kBracketLeft},
    {Qt::Key_BracketRight, KeyName::kBracketRight}, {Qt::Key_BraceRight, KeyName::kBracketRight},
    {Qt::Key_Backslash, KeyName::kBackslash}, {Qt::Key_Bar, KeyName::kBackslash},
    {Qt::Key_Semicolon, KeyName::kSemicolon}, {Qt::Key_Colon, KeyName::kSemicolon},
    {Qt::Key_Apostrophe, KeyName::kQuote}, {Qt::Key_QuoteDbl, KeyName::kQuote},
    {Qt::Key_Comma, KeyName::kComma}, {Qt::Key_Less, KeyName::kComma},
    {Qt::Key_Period, KeyName::kPeriod}, {Qt::Key_Greater, KeyName::kPeriod},
    {Qt::Key_Slash, KeyName::kSlash}, {Qt::Key_Question, KeyName::kSlash},
    {Qt::Key_QuoteLeft, KeyName::kGrave}, {Qt::Key_AsciiTilde, KeyName::kGrave},
    {Qt::Key_Return, KeyName::kReturn}, {Qt::Key_Enter, KeyName::kEnter},
    {Qt::Key_Tab, KeyName::kTab}, {Qt::Key_Backtab, KeyName::kTab},
    {Qt::Key_Backspace, KeyName::kBackspace}, {Qt::Key_Escape, KeyName::kEscape},
    {Qt::Key_Clear, KeyName::kClear}, {Qt::Key_Delete, KeyName::kDelete}, {Qt::Key_Help, KeyName::kHelp},
    {Qt::Key_Home, KeyName::kHome}, {Qt::Key_End, KeyName::kEnd},
    {Qt::Key_PageUp, KeyName::kPageUp}, {Qt::Key_PageDown, KeyName::kPageDown},
    {Qt::Key_Left, KeyName::kLeft}, {Qt::Key_Right, KeyName::kRight},
    {Qt::Key_Up, KeyName::kUp}, {Qt::Key_Down, KeyName::kDown},
    {Qt::Key_Shift, KeyName::kShift}, {Qt::Key_Control, KeyName::kControl},
    {Qt::Key_Alt, KeyName::kAlt}, {Qt::Key_CapsLock, KeyName::kCapsLock},
};

bool IsLetter(KeyName key)
{
    // Relies on kA to kZ being consecutive in KeyName, as do LetterIndex and the arithmetic in
    // KeyNameOf.
    return key >= KeyName::kA && key <= KeyName::kZ;
}

int LetterIndex(KeyName key)
{
    // Counts from 0 at kA, so kC gives 2. The result means something only after IsLetter has
    // answered true.
    return static_cast<int>(key) - static_cast<int>(KeyName::kA);
}

// The fixed character of a named key that types no text, or -1.
int FixedCharacter(KeyName key)
{
    switch (key) {
    case KeyName::kReturn:
    case KeyName::kEnter:
        // Return and Enter share a character, as do Escape and Clear below; the record's key field
        // still tells them apart.
        return 13;
    case KeyName::kTab:
        return 9;
    case KeyName::kBackspace:
        return 8;
    case KeyName::kEscape:
    case KeyName::kClear:
        return 27;
    case KeyName::kDelete:
        return 127;
    case KeyName::kHelp:
        return 5;
    case KeyName::kHome:
        return 1;
    case KeyName::kEnd:
        return 4;
    case KeyName::kPageUp:
        return 11;
    case KeyName::kPageDown:
        return 12;
    case KeyName::kLeft:
        return 28;
    case KeyName::kRight:
        return 29;
    case KeyName::kUp:
        return 30;
    case KeyName::kDown:
        return 31;
    default:
        break;
    }
    if (key >= KeyName::kF1 && key <= KeyName::kF15) {
        // The function keys share this one character, so a reader of the record must look at its
        // key to know which was pressed.
        return 16;
    }
    return -1;
}

// The event's text as one Windows-1252 byte, or -1 (no text, several
// characters, or a character outside Windows-1252).
int TextCharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    // The size counts UTF-16 units, so a character stored as a surrogate pair has size 2 and is
    // turned away here as well.
    if (text.size() != 1) {
        return -1;
    }
    const std::optional<std::uint8_t> byte = Win1252ByteOf(text.at(0).unicode());
    // The byte is widened to int, which keeps the values 0 to 255 apart from the -1 that means no
    // character.
    return byte ? *byte : -1;
}

std::int16_t ToInt16(double value)
{
    // Clamping comes before the narrowing cast: 40000 becomes 32767, where the cast alone would
    // wrap it to -25536. Halves round away from zero, so 100.5 gives 101.
    return static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

} // namespace

KeyName KeyNameOf(const QKeyEvent& event)
{
    // The order of the tests matters: letters, then the keypad, then digits and function keys by
    // arithmetic, and the general table last.
    const int qtKey = event.key();
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        // Key_C lies 2 past Key_A, so it gives the name 2 past kA. Both enumerations must keep
        // their letters in sequence for this.
        return static_cast<KeyName>(static_cast<int>(KeyName::kA) + (qtKey - Qt::Key_A));
    }
    // Must come before the digit test: Key_5 with the keypad modifier is kKeypad5, without it
    // kDigit5. A keypad key missing from the keypad table, such as Key_Left, falls through and is
    // found in kKeys.
    if ((event.modifiers() & Qt::KeypadModifier) != 0) {
        for (const QtKeyName& entry : kKeypadKeys) {
            if (entry.qtKey == qtKey) {
                return entry.name;
            }
        }
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return static_cast<KeyName>(static_cast<int>(KeyName::kDigit0) + (qtKey - Qt::Key_0));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F15) {
        return static_cast<KeyName>(static_cast<int>(KeyName::kF1) + (qtKey - Qt::Key_F1));
    }
    for (const QtKeyName& entry : kKeys) {
        if (entry.qtKey == qtKey) {
            return entry.name;
        }
    }
    return KeyName::kNone;
}

std::uint16_t ModifierBitsOf(Qt::KeyboardModifiers modifiers)
{
    // Other Qt modifiers, such as Meta and the keypad flag, leave no trace in the result.
    std::uint16_t bits = 0;
    if ((modifiers & Qt::ShiftModifier) != 0) {
        bits |= kModifierShift;
    }
    if ((modifiers & Qt::AltModifier) != 0) {
        bits |= kModifierAlt;
    }
    if ((modifiers & Qt::ControlModifier) != 0) {
        bits |= kModifierControl;
    }
    return bits;
}

std::optional<InputRecord> MakeKeyRecord(const QKeyEvent& event, std::uint32_t when,
                                         ToolboxPoint where, std::uint16_t heldBits)
{
    const bool press = event.type() == QEvent::KeyPress;
    // Qt can send a release marked as auto-repeat between the repeats of a held key. It is
    // dropped, so that a held key gives auto-key records and a single key up at the end.
    if (!press && (event.type() != QEvent::KeyRelease || event.isAutoRepeat())) {
        return std::nullopt;
    }
    const KeyName key = KeyNameOf(event);
    if (IsModifierKey(key)) {
        return std::nullopt;
    }
    const bool control = (event.modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (event.modifiers() & Qt::ShiftModifier) != 0;
    // The fixed character goes before the event's text, so these keys give the same character
    // whatever text Qt attaches to them.
    int character = FixedCharacter(key);
    if (character < 0 && control && IsLetter(key)) {
        // Control with C gives 67 & 31 = 3, with or without Shift. The event's text is not
        // consulted for such a letter.
        character = ('A' + LetterIndex(key)) & 0x1F;
    }
    if (character < 0) {
        character = TextCharacter(event);
    }
    // A letter event can arrive without text, and the character is then made from the key and
    // Shift: D gives 100, or 68 with Shift. A letter whose text is present but unusable does not
    // come this way and ends without a record.
    if (character < 0 && IsLetter(key) && event.text().isEmpty()) {
        character = (shift ? 'A' : 'a') + LetterIndex(key);
    }
    if (character < 0) {
        return std::nullopt;
    }
    InputRecord record;
    record.action = press ? InputAction::kKeyDown : InputAction::kKeyUp;
    record.key = key;
    record.event.kind = press ? (event.isAutoRepeat() ? kAutoKeyEvent : kKeyDownEvent) : kKeyUpEvent;
    // A key without a toolbox code still gets through when it types a character: with 0xFF as its
    // code and the byte 0xE9 the message is 0xFFE9.
    record.event.message = MakeKeyMessage(ToolboxKeyCode(key).value_or(kNoKeyCode), static_cast<std::uint8_t>(character));
    record.event.time = when;
    record.event.where = where;
    record.event.modifiers = static_cast<std::uint16_t>(ModifierBitsOf(event.modifiers()) | heldBits);
    return record;
}

std::optional<InputRecord> MakeMouseRecord(const QMouseEvent& event, std::uint32_t when,
                                           std::uint16_t capsLockBit)
{
    InputRecord record;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    // A double click becomes an ordinary mouse down; nothing set here marks it as the second
    // click.
    case QEvent::MouseButtonDblClick:
        record.action = InputAction::kMouseDown;
        record.event.kind = kMouseDownEvent;
        break;
    case QEvent::MouseButtonRelease:
        record.action = InputAction::kMouseUp;
        record.event.kind = kMouseUpEvent;
        break;
    case QEvent::MouseMove:
        record.action = InputAction::kMouseMove;
        // A move has no event kind of its own, so the action is what tells it from other null
        // events.
        record.event.kind = kNullEvent;
        break;
    default:
        return std::nullopt;
    }
    switch (event.button()) {
    case Qt::LeftButton:
        record.button = MouseButton::kLeft;
        break;
    case Qt::MiddleButton:
        record.button = MouseButton::kMiddle;
        break;
    case Qt::RightButton:
        record.button = MouseButton::kRight;
        break;
    default:
        // Qt reports no button for a move, and the record's button then keeps its default. A press
        // or release of a further button, such as a back button, yields no record.
        if (record.action != InputAction::kMouseMove) {
            return std::nullopt;
        }
        break;
    }
    const QPointF global = event.globalPosition();
    const QPointF local = event.position();
    record.event.time = when;
    // Points are filled with the vertical coordinate first, here and for the local point.
    record.event.where = {ToInt16(global.y()), ToInt16(global.x())};
    record.local = {ToInt16(local.y()), ToInt16(local.x())};
    std::uint16_t modifiers = static_cast<std::uint16_t>(ModifierBitsOf(event.modifiers()) | capsLockBit);
    // Qt's buttons() gives the state after the event: a left press already includes the left
    // button and its release no longer does, so the bit is set on mouse down and clear on mouse
    // up.
    if ((event.buttons() & Qt::LeftButton) != 0) {
        modifiers |= kModifierPrimaryButton;
    }
    record.event.modifiers = modifiers;
    return record;
}

} // namespace platform
