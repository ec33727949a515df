/*
 * Builds the list of option sets behind a popup menu and keeps the menu's item numbers in step
 * with it. OptionSetItems holds one entry per menu line, null for a separator, and answers all
 * questions about numbers from 1. TOptionSetPopup fills its menu from that list and passes values
 * through Selectable.
 */
#include "app/option_set_popup.h"

#include "platform/native_popup.h"
#include "skydata/options/option_set.h"

namespace {

// The popup is as wide as its frame and carries no title.
constexpr std::uint16_t kOptionSetPopupKind = LPopupMenu::kFixedWidthFlag;
constexpr std::int16_t kOptionSetPopupTextTraits = 0;

} // namespace

OptionSetItems::OptionSetItems(const std::vector<TOptionSet*>& sets)
{
    const TOptionSet* previous = nullptr;
    for (TOptionSet* set : sets) {
        if (set == nullptr || set->group == kSkyWideOptionGroup) {
            continue;
        }
        // Compared with the last listed set, so skipped sets leave no mark. Groups 1, 1, 2 give
        // items 1 and 2, a separator as 3 and the last set as 4.
        if (previous != nullptr && previous->group != set->group) {
            items_.push_back(nullptr);
        }
        items_.push_back(set);
        previous = set;
    }
}

TOptionSet* OptionSetItems::SetAt(std::int32_t item) const
{
    return item >= 1 && item <= Count() ? items_[static_cast<std::size_t>(item - 1)] : nullptr;
}

// The range test matters: SetAt is null for numbers outside the list too, and those are not
// separators.
bool OptionSetItems::IsSeparator(std::int32_t item) const
{
    return item >= 1 && item <= Count() && SetAt(item) == nullptr;
}

std::int32_t OptionSetItems::Selectable(std::int32_t item) const
{
    // Separators lie only between two sets: the next item is one.
    return IsSeparator(item) ? item + 1 : item;
}

std::int16_t OptionSetItems::FindItem(std::int32_t value, bool byTagOrId) const
{
    for (std::int16_t item = 1; item <= Count(); ++item) {
        const TOptionSet* set = SetAt(item);
        if (set == nullptr) {
            continue;
        }
        // Tag and ID are tested item by item, so with byTagOrId an earlier set matching by ID wins
        // over a later one matching by tag.
        if (static_cast<std::int32_t>(set->tag) == value || (byTagOrId && set->id == value)) {
            return item;
        }
    }
    return 0;
}

std::int16_t OptionSetItems::InitialItem(std::int16_t remembered, std::int32_t panelId, bool byTagOrId) const
{
    // A panelId that names no listed set falls through to the remembered item.
    if (panelId != 0) {
        if (const std::int16_t asked = FindItem(panelId, byTagOrId); asked != 0) {
            return asked;
        }
    }
    if (remembered < 1 || remembered > Count() || IsSeparator(remembered)) {
        return 1;
    }
    return remembered;
}

TOptionSetPopup::TOptionSetPopup(const SPaneInfo& info, const std::vector<TOptionSet*>& sets)
    : LPopupMenu(info, kPaneID, 0, 0, 0, kOptionSetPopupKind, kOptionSetPopupTextTraits, LPascalString255(), 0, 1),
      items_(sets)
{
    // Appends exactly one menu line per entry, separators included; SetValue and SelectedSet use
    // the menu's number directly as an index into items_.
    for (std::int16_t item = 1; item <= items_.Count(); ++item) {
        if (const TOptionSet* set = items_.SetAt(item)) {
            AppendLiteralItem(set->name);
        } else {
            AppendItem(LPascalString255("-"));
        }
    }
}

void TOptionSetPopup::SetValue(std::int32_t value)
{
    LPopupMenu::SetValue(items_.Selectable(value));
}

void TOptionSetPopup::NativePopupChosen()
{
    platform::NativeChild* box = GetNativeControl();
    if (box == nullptr) {
        return;
    }
    const std::int32_t chosen = platform::PopupSelection(*box);
    // The native selection counts from 0 and is negative when nothing is chosen. Position 2
    // becomes item 3, and if that is a separator SetValue moves it on to 4.
    if (chosen >= 0) {
        SetValue(chosen + 1);
    }
}

TOptionSet* TOptionSetPopup::SelectedSet() const
{
    return items_.SetAt(GetValue());
}
