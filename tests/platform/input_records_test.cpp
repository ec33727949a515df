/*
 * Builds Qt key and mouse events by hand and checks the records that platform::MakeKeyRecord and
 * platform::MakeMouseRecord derive from them. Both take the event, a time and a set of held
 * modifier bits, and return an empty optional when the event has no record. The key tests run a
 * table of presses and then the repeat and release rules; the mouse test covers buttons, points
 * and range limits. No event is sent through Qt's event loop here, so the results depend on the
 * arguments alone.
 */
#include "platform/qt/input_events_qt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/qt/fonts_qt.h"
#include "tests/platform/input_test_support.h"

namespace {

using platform::InputRecord;
using platform::KeyName;

// One key press and the record expected for it. In a row whose character is -1 the key code and
// modifier bits are not looked at.
struct KeyCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // What Qt says the key typed. It may be empty, and then the character has to follow from the
    // key and modifiers: Control+Z without text gives 0x1A, Z being the 26th letter.
    const char16_t* text;
    int character;          // -1: no record
    // Belongs to the key, not the character: comma and shifted comma both expect 43, while digit 5
    // on the keypad expects 87.
    int keyCode;
    std::uint16_t modifierBits;
};

constexpr std::uint16_t kShift = platform::kModifierShift;
constexpr std::uint16_t kAlt = platform::kModifierAlt;
constexpr std::uint16_t kControl = platform::kModifierControl;

// Rows come in pairs where the input may arrive in two forms, with and without text, and both
// forms must agree. Characters are expected as Windows-1252 bytes, so the euro sign U+20AC becomes
// 0x80, while U+0436, which that code page lacks, gives no record.
const KeyCase kKeyCases[] = {
    {"letter", Qt::Key_A, Qt::NoModifier, u"a", 'a', 0, 0},
    {"shifted letter", Qt::Key_A, Qt::ShiftModifier, u"A", 'A', 0, kShift},
    {"letter Z", Qt::Key_Z, Qt::NoModifier, u"z", 'z', 6, 0},
    {"control letter with text", Qt::Key_A, Qt::ControlModifier, u"\x01", 1, 0, kControl},
    {"control letter without text", Qt::Key_Z, Qt::ControlModifier, u"", 0x1A, 6, kControl},
    {"alt letter with text", Qt::Key_A, Qt::AltModifier, u"a", 'a', 0, kAlt},
    {"alt letter without text", Qt::Key_Q, Qt::AltModifier, u"", 'q', 12, kAlt},
    {"alt shift letter without text", Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, u"", 'Q', 12, kAlt | kShift},
    {"comma", Qt::Key_Comma, Qt::NoModifier, u",", ',', 43, 0},
    {"period", Qt::Key_Period, Qt::NoModifier, u".", '.', 47, 0},
    {"shifted comma", Qt::Key_Less, Qt::ShiftModifier, u"<", '<', 43, kShift},
    {"space", Qt::Key_Space, Qt::NoModifier, u" ", ' ', 49, 0},
    {"digit", Qt::Key_1, Qt::NoModifier, u"1", '1', 18, 0},
    {"keypad digit", Qt::Key_5, Qt::KeypadModifier, u"5", '5', 87, 0},
    {"Windows-1252 letter of another layout", Qt::Key_Eacute, Qt::NoModifier, u"\u00E9", 0xE9, 0xFF, 0},
    {"euro sign", Qt::Key_unknown, Qt::NoModifier, u"\u20AC", 0x80, 0xFF, 0},
    {"Return", Qt::Key_Return, Qt::NoModifier, u"\r", 13, 0x24, 0},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, u"\r", 13, 0x4C, 0},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, u"\t", 9, 0x30, 0},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, u"", 9, 0x30, kShift},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, u"\b", 8, 0x33, 0},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, u"\x1b", 27, 0x35, 0},
    {"Clear", Qt::Key_Clear, Qt::KeypadModifier, u"", 27, 0x47, 0},
    {"forward Delete", Qt::Key_Delete, Qt::NoModifier, u"\x7f", 127, 0x75, 0},
    {"Home", Qt::Key_Home, Qt::NoModifier, u"", 1, 0x73, 0},
    {"End", Qt::Key_End, Qt::NoModifier, u"", 4, 0x77, 0},
    {"Page Up", Qt::Key_PageUp, Qt::NoModifier, u"", 11, 0x74, 0},
    {"Page Down", Qt::Key_PageDown, Qt::NoModifier, u"", 12, 0x79, 0},
    {"Left", Qt::Key_Left, Qt::NoModifier, u"", 28, 123, 0},
    {"Right", Qt::Key_Right, Qt::NoModifier, u"", 29, 124, 0},
    {"Up", Qt::Key_Up, Qt::NoModifier, u"", 30, 126, 0},
    {"Down", Qt::Key_Down, Qt::NoModifier, u"", 31, 125, 0},
    {"Control+Left", Qt::Key_Left, Qt::ControlModifier, u"", 28, 123, kControl},
    {"F1", Qt::Key_F1, Qt::NoModifier, u"", 16, 122, 0},
    {"F15", Qt::Key_F15, Qt::NoModifier, u"", 16, 113, 0},
    {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, u"", -1, 0, 0},
    {"Control alone", Qt::Key_Control, Qt::ControlModifier, u"", -1, 0, 0},
    {"Alt alone", Qt::Key_Alt, Qt::AltModifier, u"", -1, 0, 0},
    {"Caps Lock alone", Qt::Key_CapsLock, Qt::NoModifier, u"", -1, 0, 0},
    {"Super alone", Qt::Key_Super_L, Qt::MetaModifier, u"", -1, 0, 0},
    {"text outside Windows-1252", Qt::Key_unknown, Qt::NoModifier, u"\u0436", -1, 0, 0},
};

// The events are built without naming a device, so Qt gives them its primary keyboard or pointing
// device. That is why the application is set up before a test builds events and the devices are
// dealt with after it.
class InputRecords : public ::testing::Test {
protected:
    void SetUp() override { platform::EnsureGuiApplication(); }
    void TearDown() override { input_test::DeletePrimaryInputDevices(); }
};

TEST_F(InputRecords, KeyPressesBecomeCharacterKeyCodeAndModifiers)
{
    for (const KeyCase& c : kKeyCases) {
        // Adds the row's name to a failure message, as the checks below are the same lines for the
        // whole table.
        SCOPED_TRACE(c.name);
        const QKeyEvent press(QEvent::KeyPress, c.qtKey, c.modifiers, QString::fromUtf16(c.text));
        // The point is given as {v, h}, vertical first, so 5 has to come back in where.v and 6 in
        // where.h.
        const std::optional<InputRecord> record = platform::MakeKeyRecord(press, 77, {5, 6}, 0);
        if (c.character < 0) {
            EXPECT_FALSE(record.has_value());
            continue;
        }
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->action, platform::InputAction::kKeyDown);
        EXPECT_EQ(record->event.kind, platform::kKeyDownEvent);
        EXPECT_EQ(record->event.message & platform::kCharacterMask, static_cast<std::uint32_t>(c.character));
        // The key code sits eight bits above the character: for letter Z, code 6 and 'z' (0x7A)
        // make 0x067A in the low 16 bits.
        EXPECT_EQ((record->event.message & platform::kKeyCodeMask) >> 8, static_cast<std::uint32_t>(c.keyCode));
        EXPECT_EQ(record->event.modifiers, c.modifierBits);
        EXPECT_EQ(record->event.time, 77u);
        EXPECT_EQ(record->event.where.v, 5);
        EXPECT_EQ(record->event.where.h, 6);
    }
}

// A held key must read as one key-down, then auto-keys, then one key-up. Qt marks the events of a
// repeat with the last constructor argument, and a release so marked has to be dropped, or the key
// would seem to go up while still held.
TEST_F(InputRecords, RepeatsAreAutoKeysAndOnlyTheLastReleaseIsAKeyUp)
{
    const QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b", true);
    const QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, "b", true);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, "b", false);

    const auto autoKey = platform::MakeKeyRecord(repeat, 1, {}, 0);
    ASSERT_TRUE(autoKey.has_value());
    EXPECT_EQ(autoKey->event.kind, platform::kAutoKeyEvent);
    EXPECT_EQ(autoKey->action, platform::InputAction::kKeyDown);
    EXPECT_FALSE(platform::MakeKeyRecord(repeatRelease, 1, {}, 0).has_value());
    const auto keyUp = platform::MakeKeyRecord(release, 1, {}, 0);
    ASSERT_TRUE(keyUp.has_value());
    EXPECT_EQ(keyUp->event.kind, platform::kKeyUpEvent);
    // A key-up carries the same packed message as the press, here code 11 with 'b'.
    EXPECT_EQ(keyUp->event.message, platform::MakeKeyMessage(11, 'b'));
}

TEST_F(InputRecords, HeldBitsJoinTheEventsModifiers)
{
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    // Qt's keyboard modifiers hold neither Caps Lock nor mouse buttons, so the caller passes such
    // bits in and they are ORed with the event's Shift.
    const auto record = platform::MakeKeyRecord(press, 0, {}, platform::kModifierCapsLock | platform::kModifierPrimaryButton);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->event.modifiers, platform::kModifierShift | platform::kModifierCapsLock | platform::kModifierPrimaryButton);
}

TEST_F(InputRecords, MouseRecordsCarryKindButtonPointsAndPrimaryButtonBit)
{
    // Qt takes the local point before the global one, both as (x, y). The records store {v, h}, so
    // local (10, 20) is compared with {20, 10} below.
    const QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(110, 220),
                            Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    const auto down = platform::MakeMouseRecord(press, 9, 0);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->action, platform::InputAction::kMouseDown);
    EXPECT_EQ(down->event.kind, platform::kMouseDownEvent);
    EXPECT_EQ(down->button, platform::MouseButton::kLeft);
    EXPECT_EQ(down->event.where.h, 110);
    EXPECT_EQ(down->event.where.v, 220);
    EXPECT_EQ(down->local, (platform::ToolboxPoint {20, 10}));
    // No held bits were passed in, so the primary button bit has to come from the event's own
    // buttons.
    EXPECT_EQ(down->event.modifiers, platform::kModifierShift | platform::kModifierPrimaryButton);

    // The second press of a double click counts as an ordinary mouse-down, and the right button
    // sets no modifier bit.
    const QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(1, 2), QPointF(1, 2),
                                  Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    const auto second = platform::MakeMouseRecord(doubleClick, 9, 0);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->action, platform::InputAction::kMouseDown);
    EXPECT_EQ(second->button, platform::MouseButton::kRight);
    EXPECT_EQ(second->event.modifiers, 0);

    // On a release Qt's button set no longer includes the released button, so the primary button
    // bit is gone and just the held Caps Lock remains.
    const QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 2), QPointF(1, 2),
                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    const auto up = platform::MakeMouseRecord(release, 9, platform::kModifierCapsLock);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->event.kind, platform::kMouseUpEvent);
    EXPECT_EQ(up->event.modifiers, platform::kModifierCapsLock);

    // Coordinates beyond 16 bits must stop at the limits, 32767 and -32768. Plain truncation would
    // wrap 40000 to -25536 and put the pointer on the opposite side.
    const QMouseEvent far(QEvent::MouseMove, QPointF(40000, -40000), QPointF(40000, -40000),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    const auto move = platform::MakeMouseRecord(far, 9, 0);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->event.kind, platform::kNullEvent);
    EXPECT_EQ(move->event.where.v, -32768);
    EXPECT_EQ(move->event.where.h, 32767);
    EXPECT_EQ(move->local, (platform::ToolboxPoint {-32768, 32767}));

    // A button outside left, right and middle gives no record, instead of passing for one of them.
    const QMouseEvent back(QEvent::MouseButtonPress, QPointF(1, 2), QPointF(1, 2),
                           Qt::BackButton, Qt::BackButton, Qt::NoModifier);
    EXPECT_FALSE(platform::MakeMouseRecord(back, 9, 0).has_value());
}

} // namespace
