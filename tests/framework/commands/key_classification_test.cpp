#include <gtest/gtest.h>

#include <vector>

#include "framework/commands/key_classification.h"
#include "platform/toolbox_event_codes.h"

namespace {

platform::ToolboxEvent Key(std::uint8_t character, std::uint8_t keyCode = 0)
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
        {"period", Key('.'), kKeyReject, kKeyReject, kKeyAccept},
        {"digit", Key('7'), kKeyAccept, kKeyAccept, kKeyAccept},
        {"letter", Key('q'), kKeyReject, kKeyAccept, kKeyAccept},
        {"accented letter", Key(0xE9), kKeyReject, kKeyReject, kKeyAccept},
        {"tab", Key(9), kKeyPassUp, kKeyPassUp, kKeyPassUp},
        {"return", Key(13), kKeyPassUp, kKeyPassUp, kKeyPassUp},
        {"backspace", Key(8), kKeyDelete, kKeyDelete, kKeyDelete},
        {"left arrow", Key(28), kKeyNavigate, kKeyNavigate, kKeyNavigate},
        {"home", Key(1), kKeyEdit, kKeyEdit, kKeyEdit},
        {"forward delete", Key(127), kKeyEdit, kKeyEdit, kKeyEdit},
        {"clear", Key(27, kKeyCodeClear), kKeyEdit, kKeyEdit, kKeyEdit},
        {"escape", Key(27, kKeyCodeEscape), kKeyPassUp, kKeyPassUp, kKeyPassUp},
        {"space", Key(' '), kKeyReject, kKeyReject, kKeyAccept},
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
    EXPECT_TRUE(IsNavigationKey(Key(27, kKeyCodeClear)));
    EXPECT_FALSE(IsNavigationKey(Key(27, kKeyCodeEscape)));
    EXPECT_TRUE(IsTabReturnOrEscape(Key(27, kKeyCodeEscape)));
    EXPECT_FALSE(IsTabReturnOrEscape(Key(27, kKeyCodeClear)));
    EXPECT_TRUE(IsTabReturnOrEscape(Key(9)));
    EXPECT_FALSE(IsCancelKeyChord(Key('.', 0)));
    EXPECT_FALSE(IsPrintableChar(31));
    EXPECT_TRUE(IsPrintableChar(0xFF));
}

} // namespace
