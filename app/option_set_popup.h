#pragma once

#include <cstdint>
#include <vector>

#include "framework/controls/popup_menu.h"

class TOptionSet;

// The items of the Options dialog's set popup: the names of the sets in
// list order, without the sky-wide sets, with a separator between two
// neighbouring listed sets of different groups (never before the first).
// Items are numbered from 1, separators included.
class OptionSetItems {
public:
    explicit OptionSetItems(const std::vector<TOptionSet*>& sets);

    std::int16_t Count() const { return static_cast<std::int16_t>(items_.size()); }
    // The set of the item; null for a separator or an item that does not
    // exist.
    TOptionSet* SetAt(std::int32_t item) const;
    bool IsSeparator(std::int32_t item) const;
    // The item itself, or the next one when it is a separator.
    std::int32_t Selectable(std::int32_t item) const;
    // The first item whose set's tag equals the value, or with byTagOrId
    // whose tag or id equals it; 0 when none does.
    std::int16_t FindItem(std::int32_t value, bool byTagOrId) const;
    // The item shown first: the set asked for when panelId is not 0 and
    // names a listed set, else the remembered item; a remembered item
    // outside the items or on a separator counts as 1.
    std::int16_t InitialItem(std::int16_t remembered, std::int32_t panelId, bool byTagOrId) const;

private:
    // Null for a separator.
    std::vector<TOptionSet*> items_;
};

// The popup 8000 at the top of the Options dialog: one item per listed
// option set, its name shown exactly as written, and real separators
// between the groups. A value on a separator moves on to the next item.
class TOptionSetPopup : public LPopupMenu {
public:
    static constexpr std::int32_t kPaneID = 8000;

    // A fixed-width popup in the frame, without a title, that broadcasts
    // kPaneID; its items are those of the sets, the first one selected.
    TOptionSetPopup(const SPaneInfo& info, const std::vector<TOptionSet*>& sets);

    void SetValue(std::int32_t value) override;
    // The user's choice, moved off a separator to the next item.
    void NativePopupChosen() override;

    const OptionSetItems& Items() const { return items_; }
    // The set of the selected item.
    TOptionSet* SelectedSet() const;

private:
    OptionSetItems items_;
};
