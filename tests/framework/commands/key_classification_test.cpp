#include <gtest/gtest.h>

#include <vector>

#include "framework/commands/key_classification.h"
#include "platform/key_names.h"
#include "platform/toolbox_event_codes.h"

namespace {

platform::ToolboxEvent ClassifiedKey(std::uint8_t character, std::uint8_t keyCode = 0)
{
    platform::ToolboxEvent event;
    event.kind = platform::kKeyDownEvent;
    event.message = platform::MakeKeyMessage(keyCode, character);
    return event;
}

TEST(KeyClassification, FiltersAnswerByTheFirstColumnThatHolds)
{
    struct Case {
        const char* what;
        platform::ToolboxEvent event;
        EKeyStatus integer;
        EKeyStatus alphaNumeric;
        EKeyStatus printing;
    };
    const std::vector<Case> cases = {
        {"period", ClassifiedKey('.'), kKeyReject, kKeyReject, kKeyAccept},
        {"digit", ClassifiedKey('7'), kKeyAccept, kKeyAccept, kKeyAccept},
        {"letter", ClassifiedKey('q'), kKeyReject, kKeyAccept, kKeyAccept},
        {"accented letter", ClassifiedKey(0xE9), kKeyReject, kKeyReject, kKeyAccept},
        {"tab", ClassifiedKey(9), kKeyPassUp, kKeyPassUp, kKeyPassUp},
        {"return", ClassifiedKey(13), kKeyPassUp, kKeyPassUp, kKeyPassUp},
        {"backspace", ClassifiedKey(8), kKeyDelete, kKeyDelete, kKeyDelete},
        {"left arrow", ClassifiedKey(28), kKeyNavigate, kKeyNavigate, kKeyNavigate},
        {"home", ClassifiedKey(1), kKeyEdit, kKeyEdit, kKeyEdit},
        {"forward delete", ClassifiedKey(127), kKeyEdit, kKeyEdit, kKeyEdit},
        {"clear", ClassifiedKey(27, platform::kKeyCodeClear), kKeyEdit, kKeyEdit, kKeyEdit},
        {"escape", ClassifiedKey(27, platform::kKeyCodeEscape), kKeyPassUp, kKeyPassUp, kKeyPassUp},
        {"space", ClassifiedKey(' '), kKeyReject, kKeyReject, kKeyAccept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IntegerKeyFilter(c.event), c.integer);
        EXPECT_EQ(AlphaNumericKeyFilter(c.event), c.alphaNumeric);
        EXPECT_EQ(PrintingCharKeyFilter(c.event), c.printing);
    }
}

TEST(KeyClassification, EscapeAndClearShareACharacter)
{
    EXPECT_TRUE(IsNavigationKey(ClassifiedKey(27, platform::kKeyCodeClear)));
    EXPECT_FALSE(IsNavigationKey(ClassifiedKey(27, platform::kKeyCodeEscape)));
    EXPECT_TRUE(IsTabReturnOrEscape(ClassifiedKey(27, platform::kKeyCodeEscape)));
    EXPECT_FALSE(IsTabReturnOrEscape(ClassifiedKey(27, platform::kKeyCodeClear)));
    EXPECT_TRUE(IsTabReturnOrEscape(ClassifiedKey(9)));
    EXPECT_FALSE(IsCancelKeyChord(ClassifiedKey('.', 0)));
    EXPECT_FALSE(IsPrintableChar(31));
    EXPECT_TRUE(IsPrintableChar(0xFF));
}

// Control+M types the character of Return; only the key code with the
// Control bit tells the chord.
TEST(KeyClassification, AControlLetterChordIsToldByItsKeyCode)
{
    const std::uint8_t m = *platform::ToolboxKeyCode(platform::KeyName::kM);
    const auto chord = [m](std::uint16_t modifiers, std::uint8_t keyCode) {
        platform::ToolboxEvent event = ClassifiedKey('M' & 0x1F, keyCode);
        event.modifiers = modifiers;
        return event;
    };
    EXPECT_TRUE(IsControlLetterChord(chord(platform::kModifierControl, m), platform::KeyName::kM));
    EXPECT_TRUE(IsControlLetterChord(chord(platform::kModifierControl | platform::kModifierShift, m),
                                     platform::KeyName::kM));
    EXPECT_FALSE(IsControlLetterChord(chord(platform::kModifierControl, m), platform::KeyName::kP));
    EXPECT_FALSE(IsControlLetterChord(chord(platform::kModifierControl | platform::kModifierAlt, m),
                                      platform::KeyName::kM));
    EXPECT_FALSE(IsControlLetterChord(chord(0, m), platform::KeyName::kM)) << "Return's character alone";
}

} // namespace
