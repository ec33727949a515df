/*
 * Runs a drop-down list with a title beside it. Construction unpacks the title settings from the
 * control's value and range, measures the menu's items, makes the caption and the widget, and only
 * then puts the real value and range in place. Later, user choices come in through
 * NativePopupChosen and SelectionChanged and end in SetValue, as calls from the program do.
 * Control values count items from 1 and the widget counts from 0, so each crossing adds or
 * subtracts 1. The widget holds the item list, and the range is set again from its count after
 * each append or delete.
 */
#include "framework/controls/popup_menu.h"

#include <algorithm>
#include <string>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/panes/native_child.h"
#include "framework/panes/static_text.h"
#include "framework/io/stream.h"
#include "framework/drawing/text_traits.h"
#include "framework/panes/view.h"
#include "platform/native_child.h"
#include "platform/native_popup.h"
#include "platform/toolbox_menus.h"

namespace {

constexpr std::int32_t kLongestItem = 255;
// The title caption is this much narrower than the title rectangle.
constexpr std::int16_t kCaptionInset = 5;
// Where a box whose frame does not fit 16 bits is placed.
constexpr std::int32_t kParkedEdge = -32768;
// A right-justified title is stored as 255 in the record's low byte.
constexpr std::int16_t kStoredRightJustification = 255;

std::string_view Cut(std::string_view text)
{
    // Gives a view into the caller's text, not a copy, so the text must outlive the result.
    // Shorter text comes back whole.
    return text.substr(0, kLongestItem);
}

} // namespace

LPopupMenu::LPopupMenu(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t titleStyleAndJustification,
                       std::int16_t menuID, std::int16_t titleWidth, std::uint16_t kind, std::int16_t textTraitsID,
                       const LPascalString& title, std::int32_t popupReferenceValue, std::int16_t initialItem)
    : LNativeControl(info, valueMessage, titleStyleAndJustification, menuID, titleWidth),
      textTraitsID_(textTraitsID),
      title_(title),
      popupReferenceValue_(popupReferenceValue)
{
    // Must come before BuildComboBox, which needs the menu id, title width and flags and then
    // overwrites the value and range that carried them.
    TakeRecordFields(titleStyleAndJustification, menuID, titleWidth, kind);
    BuildComboBox(initialItem);
}

LPopupMenu::LPopupMenu(LStream& stream) : LNativeControl(stream)
{
    const auto kind = static_cast<std::uint16_t>(stream.ReadSInt16());
    textTraitsID_ = stream.ReadSInt16();
    stream.ReadPString(title_);
    popupReferenceValue_ = stream.ReadSInt32();
    const std::int16_t initialItem = stream.ReadSInt16();
    // The base constructor has already read these three as value, minimum and maximum; they are
    // taken over here before BuildComboBox replaces them.
    TakeRecordFields(GetValue(), static_cast<std::int16_t>(GetMinValue()), static_cast<std::int16_t>(GetMaxValue()),
                     kind);
    BuildComboBox(initialItem);
}

void LPopupMenu::TakeRecordFields(std::int32_t titleStyleAndJustification, std::int16_t menuID,
                                  std::int16_t titleWidth, std::uint16_t kind)
{
    menuID_ = menuID;
    titleWidth_ = titleWidth;
    // A value of 0x01FF gives style 1 and a low byte of 255, which becomes -1 for right; 0x0001
    // gives style 0, centred.
    titleStyle_ = static_cast<std::int16_t>((titleStyleAndJustification >> 8) & 0xFF);
    titleJustification_ = static_cast<std::int16_t>(titleStyleAndJustification & 0xFF);
    if (titleJustification_ == kStoredRightJustification) {
        titleJustification_ = -1;
    }
    resourceMenu_ = (kind & kResourceMenuFlag) != 0;
    fixedWidth_ = (kind & kFixedWidthFlag) != 0;
}

// The range is set to the menu's items before they are appended, so that
// appending never cuts the initial item and nothing is broadcast while the
// popup is built.
void LPopupMenu::BuildComboBox(std::int16_t initialItem)
{
    const platform::MenuRef menu = platform::GetMenu(menuID_);
    const std::int16_t count = platform::CountMItems(menu.get());

    // The room right of the title is the upper limit; without the fixed-width flag the box shrinks
    // from there to its widest item.
    boxWidth_ = AvailableWidth();
    if (!fixedWidth_) {
        std::int32_t widest = 0;
        for (std::int16_t item = 1; item <= count; ++item) {
            widest = std::max(widest, ItemWidth(platform::GetMenuItemText(menu.get(), item)));
        }
        // With a widest item of 70, a scroll bar of 16 and the margin of 20 the box needs 106, so
        // 120 pixels of room shrink to 106. AddItem uses the same sum, so appending these items
        // below does not widen the box again.
        const std::int32_t needed = widest + platform::VerticalScrollBarWidth() + kItemMargin;
        if (needed < boxWidth_) {
            boxWidth_ = needed;
        }
    }

    MakeTitleCaption();

    MakeNativeControl(platform::NativeControlKind::kPopup, {}, textTraitsID_);
    SDimension16 frame;
    GetFrameSize(frame);
    if (platform::NativeChild* box = GetNativeControl()) {
        // The box is 2 pixels less high than the frame: a frame height of 18 gives rows of 16, and
        // 17 gives rows of 12.
        const std::int32_t rowHeight = frame.height - 2 >= kTallRowHeight ? kTallRowHeight : kShortRowHeight;
        platform::SetPopupRows(*box, rowHeight, kListHeight);
    }

    // With 5 items an initial item of 0 becomes 1 and 9 becomes 5. An empty menu still stores 1,
    // but the selection below then gets -1 instead of an index.
    const std::int32_t item = std::max<std::int32_t>(1, std::min<std::int32_t>(initialItem, count));
    StoreValue(item);
    StoreRange(1, count);
    for (std::int16_t index = 1; index <= count; ++index) {
        AddItem(platform::GetMenuItemText(menu.get(), index));
        // Appending passes only the text, so the grey state is carried over afterwards, when the
        // item exists in the box.
        const platform::MenuItem* entry = menu != nullptr ? menu->Item(index - 1) : nullptr;
        platform::NativeChild* box = GetNativeControl();
        if (entry != nullptr && box != nullptr && (entry->state & platform::kMenuItemGrayed) != 0) {
            platform::SetPopupItemEnabled(*box, index - 1, false);
        }
    }
    if (platform::NativeChild* box = GetNativeControl()) {
        platform::SelectPopupItem(*box, count > 0 ? item - 1 : -1);
    }
}

void LPopupMenu::MakeTitleCaption()
{
    // The caption is a pane of its own in the superview. Without a superview titleCaption_ stays
    // null, and ShowSelf and HideSelf test for that.
    LView* superView = GetSuperView();
    if (superView == nullptr) {
        return;
    }
    platform::ToolboxRect rect {};
    // During construction this runs LPopupMenu's own CalcTitleRect, so an override in a derived
    // class does not affect the caption's place.
    CalcTitleRect(rect);
    SPaneInfo info;
    info.paneID = kTitlePaneID;
    // An empty title gives an empty rectangle, and the inset would make the width -5; the limit
    // keeps it at 0.
    info.width = static_cast<std::int16_t>(std::max(0, rect.right - rect.left - kCaptionInset));
    info.height = static_cast<std::int16_t>(std::max(0, rect.bottom - rect.top));
    info.visible = IsVisible();
    info.enabled = true;
    info.left = rect.left;
    info.top = rect.top;
    info.superView = superView;
    titleCaption_ = new LCaption(info, title_, textTraitsID_);
}

std::int32_t LPopupMenu::ItemWidth(std::string_view text) const
{
    // The savers last until the return, so the font set for measuring does not carry over into
    // other drawing.
    const DrawStateSaver drawState;
    const TextStateSaver textState;
    SetTextTraits(textTraitsID_);
    text = Cut(text);
    return gDrawContext.TextWidth(text.data(), static_cast<std::int32_t>(text.size()));
}

std::int32_t LPopupMenu::AvailableWidth() const
{
    SDimension16 frame;
    GetFrameSize(frame);
    // A title wider than the frame leaves no room and gives 0, not a negative width.
    return std::max(0, frame.width - titleWidth_);
}

void LPopupMenu::AddItem(std::string_view text, bool literal)
{
    platform::NativeChild* box = GetNativeControl();
    if (box == nullptr) {
        return;
    }
    text = Cut(text);
    if (literal) {
        platform::AppendPopupLiteralItem(*box, GetTextTraitsFont(textTraitsID_), text);
    } else {
        platform::AppendPopupItem(*box, GetTextTraitsFont(textTraitsID_), text);
    }
    if (fixedWidth_) {
        return;
    }
    // The box only ever grows here, and only if the whole item fits; an item too wide for the
    // frame leaves the width as it is.
    const std::int32_t needed = platform::VerticalScrollBarWidth() + ItemWidth(text) + kItemMargin;
    if (needed <= AvailableWidth() && boxWidth_ < needed) {
        boxWidth_ = needed;
        UpdateNativeWindow(false);
    }
}

void LPopupMenu::SetValue(std::int32_t value)
{
    // Clamping comes first, so the comparisons and the widget below work with the value that can
    // really be stored.
    if (value < GetMinValue()) {
        value = GetMinValue();
    } else if (value > GetMaxValue()) {
        value = GetMaxValue();
    }
    if (value != GetValue()) {
        LNativeControl::SetValue(value);
    }
    platform::NativeChild* box = GetNativeControl();
    // Checked even when the value did not change: after a choice that was turned back, the widget
    // still shows the wrong item and is corrected here. A selection that matches already is left
    // alone.
    if (box != nullptr && platform::PopupSelection(*box) + 1 != value) {
        platform::SelectPopupItem(*box, value - 1);
    }
}

void LPopupMenu::SelectionChanged()
{
    platform::NativeChild* box = GetNativeControl();
    if (box == nullptr) {
        return;
    }
    std::int32_t chosen = platform::PopupSelection(*box);
    // A negative index means that nothing is selected, so the value stays.
    if (chosen < 0) {
        return;
    }
    if (platform::IsPopupSeparator(*box, chosen)) {
        const std::int32_t previous = GetValue() - 1;
        const std::int32_t last = platform::CountPopupItems(*box) - 1;
        // From value 3 (index 2), a separator chosen at index 3 moves on to index 4, which is
        // value 5. From value 5, the same separator moves back to index 2, which is value 3. A
        // last separator on the way down, or a first one on the way up, has no item beyond it, so
        // the old choice returns.
        if (chosen > previous && chosen != last) {
            chosen += 1;
        } else if (chosen < previous && chosen != 0) {
            chosen -= 1;
        } else {
            chosen = previous;
        }
    }
    SetValue(chosen + 1);
}

void LPopupMenu::NativePopupChosen()
{
    SelectionChanged();
}

std::int16_t LPopupMenu::CountItems()
{
    platform::NativeChild* box = GetNativeControl();
    return static_cast<std::int16_t>(box != nullptr ? platform::CountPopupItems(*box) : 0);
}

void LPopupMenu::GetItemText(std::int16_t item, LPascalString& text)
{
    platform::NativeChild* box = GetNativeControl();
    const std::string itemText = box != nullptr ? platform::PopupItemText(*box, item - 1) : std::string();
    text.Assign(itemText.data(), static_cast<std::int32_t>(itemText.size()));
}

std::int16_t LPopupMenu::AppendItem(const LPascalString& text)
{
    AddItem(text.Text());
    // The count is read back from the widget after adding, so it includes separators.
    const std::int16_t count = CountItems();
    SetMaxValue(count);
    SetMinValue(1);
    return count;
}

std::int16_t LPopupMenu::AppendLiteralItem(const LPascalString& text)
{
    AddItem(text.Text(), true);
    const std::int16_t count = CountItems();
    SetMaxValue(count);
    SetMinValue(1);
    return count;
}

bool LPopupMenu::IsSeparatorItem(std::int16_t item)
{
    platform::NativeChild* box = GetNativeControl();
    return box != nullptr && platform::IsPopupSeparator(*box, item - 1);
}

void LPopupMenu::DeleteItem(std::int16_t item)
{
    if (platform::NativeChild* box = GetNativeControl()) {
        // Later items move down by one index. The box keeps its width, even if the widest item
        // goes.
        platform::DeletePopupItem(*box, item - 1);
    }
    SetMaxValue(CountItems());
    SetMinValue(1);
}

void LPopupMenu::CalcTitleRect(platform::ToolboxRect& rect)
{
    if (title_.Length() == 0) {
        rect = {};
        return;
    }
    const DrawStateSaver drawState;
    const TextStateSaver textState;
    SetTextTraits(textTraitsID_);
    platform::ToolboxRect frame {};
    // Without a local frame the title is laid out from the origin with the frame's size; the
    // rectangle's order is top, left, bottom, right.
    if (!CalcLocalFrameRect(frame)) {
        SDimension16 size;
        GetFrameSize(size);
        frame = {0, 0, size.height, size.width};
    }
    // For a frame of 200 by 24 at the origin, a title width of 80, ascent 12 and descent 3: right
    // is 78, and top and bottom shrink to 2 and 22. The top then becomes 2 + (20 - 12) / 2 - 2 = 4
    // and the bottom 4 + 12 + 3 = 19.
    frame.right = static_cast<std::int16_t>(frame.left + titleWidth_ - 2);
    frame.top = static_cast<std::int16_t>(frame.top + 2);
    frame.bottom = static_cast<std::int16_t>(frame.bottom - 2);
    platform::FontMetricsInfo font;
    gDrawContext.GetFontInfo(font);
    frame.top = static_cast<std::int16_t>(frame.top + ((frame.bottom - frame.top) - font.ascent) / 2 - 2);
    frame.bottom = static_cast<std::int16_t>(frame.top + font.ascent + font.descent);
    rect = frame;
}

void LPopupMenu::ShowSelf()
{
    LNativeControl::ShowSelf();
    // The caption hangs in the superview, not in this pane, so it has to be shown and hidden along
    // with it.
    if (titleCaption_ != nullptr) {
        titleCaption_->Show();
    }
}

void LPopupMenu::HideSelf()
{
    LNativeControl::HideSelf();
    if (titleCaption_ != nullptr) {
        titleCaption_->Hide();
    }
}

// The box sits right of the title, 2 pixels less high than the frame. It
// is hidden while it lies outside its superview's revealed area.
void LPopupMenu::UpdateNativeWindow(bool repaint)
{
    LNativeChild* child = GetNativeChild();
    if (child == nullptr) {
        return;
    }
    SDimension16 size;
    GetFrameSize(size);
    platform::ToolboxRect frame {};
    const bool fits = CalcPortFrameRect(frame);
    const std::int32_t left = (fits ? frame.left : kParkedEdge) + titleWidth_;
    const std::int32_t top = fits ? frame.top : kParkedEdge;
    // boxWidth_ itself is not cut, so a box squeezed by a narrow frame gets its width back when
    // the frame grows.
    const std::int32_t width = fixedWidth_ ? AvailableWidth() : std::min(boxWidth_, AvailableWidth());
    const std::int32_t height = std::max(0, size.height - 2);
    bool exposed = fits;
    if (fits && GetSuperView() != nullptr) {
        const platform::ToolboxRect box {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                                         static_cast<std::int16_t>(top + height),
                                         static_cast<std::int16_t>(left + width)};
        platform::ToolboxRect common;
        // Any overlap counts as exposed, so a partly covered box stays shown. Without a superview
        // only the fit decides.
        exposed = platform::IntersectRects(box, GetSuperView()->GetRevealedRect(), common);
    }
    // Hiding comes before the move and showing after it, so the box does not appear at a place it
    // is leaving or has not reached.
    if (!exposed && child->IsVisible()) {
        child->SetVisible(false);
    }
    child->SetGeometry(left, top, width, height, repaint);
    // A box that scrolls back into view is shown only if the pane itself is visible; otherwise a
    // hidden popup would reappear.
    if (exposed && !child->IsVisible() && IsVisible()) {
        child->SetVisible(true);
    }
}
