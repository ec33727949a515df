#include "objectui/goto_dialog_fields.h"

#include <string_view>

#include "framework/core/pascal_string.h"
#include "platform/toolbox_event_codes.h"

namespace {

// A minus followed by nothing but zeros, blanks around it allowed.
bool IsSignedFieldMinusZero(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos || text[first] != '-') {
        return false;
    }
    text = text.substr(first + 1);
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    return !text.empty() && text.find_first_not_of('0') == std::string_view::npos;
}

} // namespace

TSignedIntegerField::TSignedIntegerField(LStream& stream) : TIntegerField(stream)
{
    SetKeyFilter(SignedIntegerKeyFilter);
}

void TSignedIntegerField::Revalidate()
{
    LPascalString255 text;
    GetDescriptor(text);
    if (IsSignedFieldMinusZero(text.Text())) {
        return;
    }
    TIntegerField::Revalidate();
}

EKeyStatus SignedIntegerKeyFilter(const platform::ToolboxEvent& event)
{
    if ((event.message & platform::kCharacterMask) == '-') {
        return kKeyAccept;
    }
    return IntegerKeyFilter(event);
}
