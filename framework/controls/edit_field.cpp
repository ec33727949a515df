/*
 * Joins a native edit widget to the pane and commander structures. The widget holds the text and
 * calls back through the EditFieldClient methods: a key goes to HandleKeyPress, which lets it
 * through, refuses it or sends it up the chain, and a focus change is brought into line with the
 * current target. When the pane has no native window, field_ stays null, the calls meant for the
 * widget are skipped and the text reads as empty.
 */
#include "framework/controls/edit_field.h"

#include <memory>
#include <string>

#include "framework/panes/host_native_child.h"
#include "framework/panes/native_child.h"
#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "framework/drawing/text_traits.h"
#include "framework/panes/view.h"
#include "platform/beep.h"
#include "platform/host_window.h"
#include "platform/native_child.h"
#include "platform/number_text.h"
#include "platform/regions.h"
#include "platform/toolbox_event_codes.h"

namespace {

// The most characters a descriptor holds.
constexpr std::size_t kLongestText = 255;

// Any other code gives null, and HandleKeyPress then decides by IsPrintableChar.
KeyFilterFunction FilterOfCode(std::uint8_t code)
{
    switch (code) {
    case LEditField::kIntegerFilter: return IntegerKeyFilter;
    case LEditField::kAlphaNumericFilter: return AlphaNumericKeyFilter;
    case LEditField::kPrintingCharFilter: return PrintingCharKeyFilter;
    default: return nullptr;
    }
}

std::uint8_t AttributesOf(bool hasBox, bool wordWrap)
{
    // Word wrap and auto-scroll exclude each other here: a box with wrap gives 0x80 | 0x40 = 0xC0,
    // a box without it 0xA0.
    std::uint8_t attributes = wordWrap ? LEditField::kAttrWordWrap : LEditField::kAttrAutoScroll;
    if (hasBox) {
        attributes |= LEditField::kAttrBox;
    }
    return attributes;
}

} // namespace

LEditField::LEditField(const SPaneInfo& info, const LPascalString& text, std::int16_t textTraitsID,
                       std::int16_t maxChars, bool hasBox, bool wordWrap, KeyFilterFunction keyFilter,
                       LCommander* superCommander)
    : LPane(info), LCommander(superCommander)
{
    MakeField(text, textTraitsID, maxChars, AttributesOf(hasBox, wordWrap), keyFilter);
}

LEditField::LEditField(LStream& stream) : LPane(stream)
{
    LPascalString255 text;
    // Each read moves the stream on, so the order must match the layout record, with the text
    // before the four numbers.
    stream.ReadPString(text);
    const std::int16_t textTraitsID = stream.ReadSInt16();
    const std::int16_t maxChars = stream.ReadSInt16();
    const std::uint8_t attributes = stream.ReadUInt8();
    const std::uint8_t filter = stream.ReadUInt8();
    MakeField(text, textTraitsID, maxChars, attributes, FilterOfCode(filter));
}

LEditField::~LEditField()
{
    // The widget was given this object as its client, so it is detached while the object's base
    // parts still exist. field_ only borrows the widget and must not be deleted here.
    if (field_ != nullptr) {
        platform::DetachEditField(*field_);
    }
}

void LEditField::MakeField(const LPascalString& text, std::int16_t textTraitsID, std::int16_t maxChars,
                           std::uint8_t attributes, KeyFilterFunction keyFilter)
{
    hasBox_ = (attributes & kAttrBox) != 0;
    wordWrap_ = (attributes & kAttrWordWrap) != 0;
    if (auto* window = dynamic_cast<platform::HostWindow*>(GetNativeWindow())) {
        platform::EditFieldStyle style;
        style.box = hasBox_;
        std::unique_ptr<platform::NativeChild> child = platform::MakeEditField(*window, style, this);
        // The raw pointer is taken before the move, which empties child; from then on the
        // LHostNativeChild owns the widget.
        field_ = child.get();
        SetNativeChild(new LHostNativeChild(std::move(child)));
    }
    // These calls come after the widget is made because the setters pass nothing on while field_
    // is null. During construction they run this class's versions, not a subclass's overrides.
    // SelectAll comes last so that it covers the initial text.
    SetDescriptor(text);
    SetTextTraitsID(textTraitsID);
    SetMaxChars(maxChars);
    keyFilter_ = keyFilter;
    SelectAll();
}

std::int32_t LEditField::GetValue() const
{
    LPascalString255 text;
    GetDescriptor(text);
    return platform::TextToNumber(text.Text());
}

void LEditField::SetValue(std::int32_t value)
{
    // No number is stored beside the text: 42 is written as its digits, and GetValue parses them
    // again.
    SetDescriptor(LPascalString255(value));
}

void LEditField::GetDescriptor(LPascalString& text) const
{
    const LNativeChild* child = GetNativeChild();
    if (child == nullptr) {
        // An empty text makes GetValue return 0 for a field without a widget.
        text.Assign(nullptr, 0);
        return;
    }
    const std::string fieldText = child->GetText(kLongestText);
    text.Assign(fieldText.data(), static_cast<std::int32_t>(fieldText.size()));
}

void LEditField::ClickSelf(const MouseDownRecord&) {}

void LEditField::DrawSelf()
{
    if (field_ != nullptr) {
        platform::RedrawEditField(*field_);
    }
}

void LEditField::HideSelf()
{
    // Without this, a hidden field could stay on duty and keep receiving keys the user cannot see
    // take effect.
    if (IsOnDuty()) {
        SwitchTarget(GetSuperCommander());
    }
}

void LEditField::DisableSelf()
{
    if (IsOnDuty()) {
        SwitchTarget(GetSuperCommander());
    }
}

bool LEditField::ObeyCommand(std::int32_t command, void* param)
{
    switch (command) {
    case kCmdTabSelect: {
        const LView* superView = GetSuperView();
        platform::ToolboxRect frame {};
        platform::ToolboxRect shown {};
        // The superview is tested for null before it is used. A field partly inside the revealed
        // rectangle accepts, while one scrolled wholly out of it refuses.
        if (IsVisible() && superView != nullptr && CalcPortFrameRect(frame)
            && platform::IntersectRects(frame, superView->GetRevealedRect(), shown) && IsEnabled()) {
            SelectAll();
            return true;
        }
        return false;
    }
    case kCmdSelectAll:
        SelectAll();
        return true;
    default:
        return LCommander::ObeyCommand(command, param);
    }
}

bool LEditField::HandleKeyPress(const platform::ToolboxEvent& event)
{
    const auto character = static_cast<std::uint8_t>(event.message & platform::kCharacterMask);
    // This default stands only without Alt and without a filter: the letter A (65) is accepted,
    // Return (13) goes up the chain.
    EKeyStatus action = IsPrintableChar(character) ? kKeyAccept : kKeyPassUp;
    // Alt is tested before the filter, so a filter is not asked about such a key and cannot refuse
    // it.
    if ((event.modifiers & platform::kModifierAltCommand) != 0) {
        action = kKeyPassUp;
    } else if (keyFilter_ != nullptr) {
        action = keyFilter_(event);
    }
    switch (action) {
    case kKeyPassUp:
        return LCommander::HandleKeyPress(event);
    case kKeyReject:
        platform::SysBeep(1);
        return true;
    default:
        // False leaves an accepted key to the widget, which gets this answer through
        // EditFieldKeyPress; true would mean the key was already taken.
        return false;
    }
}

void LEditField::BecomeTarget()
{
    if (field_ != nullptr) {
        platform::FocusEditField(*field_);
    }
}

void LEditField::SetMaxChars(std::int16_t maxChars)
{
    // Kept as given, so GetMaxChars can return 0 even though the widget then takes 255 characters.
    maxChars_ = maxChars;
    if (field_ != nullptr) {
        platform::SetEditFieldMaxLength(*field_, maxChars);
    }
}

void LEditField::SetTextTraitsID(std::int16_t textTraitsID)
{
    textTraitsID_ = textTraitsID;
    if (field_ != nullptr) {
        platform::SetEditFieldFont(*field_, GetTextTraitsFont(textTraitsID));
    }
}

void LEditField::SetKeyFilter(KeyFilterFunction keyFilter)
{
    keyFilter_ = keyFilter;
}

void LEditField::SelectAll()
{
    if (field_ != nullptr) {
        platform::SelectAllInEditField(*field_);
    }
}

void LEditField::TextChanged() {}

void LEditField::CharacterTyped() {}

bool LEditField::EditFieldKeyPress(const platform::ToolboxEvent& event)
{
    return HandleKeyPress(event);
}

void LEditField::EditFieldCharacterTyped()
{
    CharacterTyped();
}

void LEditField::EditFieldTextChanged()
{
    TextChanged();
}

// The user put the focus into the field: it becomes the target, and when
// the switch is refused the focus goes back to the target. Focus the system
// gave a field that is not the target (Qt's choice when the window
// activates) goes back to the target too: keys reach the target alone, and
// a later click into the field must still make it the target.
void LEditField::EditFieldFocused(bool byUser)
{
    // For a field that is already the target, the test ends before SwitchTarget. Focus given by
    // the system skips SwitchTarget as well, so it cannot move the target.
    if (IsTarget() || (byUser && SwitchTarget(this))) {
        return;
    }
    // The target may be null or a commander that is no edit field; the cast gives null for both.
    // No edit widget should then keep the focus, so it goes to this field's window.
    auto* targetField = dynamic_cast<LEditField*>(GetTarget());
    if (targetField != nullptr && targetField->field_ != nullptr) {
        platform::FocusEditField(*targetField->field_);
    } else if (field_ != nullptr) {
        platform::FocusEditFieldWindow(*field_);
    }
}
