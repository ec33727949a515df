#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fonts.h"

namespace platform {

class NativeChild;

// A popup is the native control of kind NativeControlKind::kPopup: a
// drop-down list whose items are Windows-1252 texts, numbered from 0. An
// item "-" stays an item and is drawn as a line across the middle of its
// row, unless it was appended as a literal item. Only the user's choice of an item reaches the client
// (NativePopupChosen, with the chosen item already selected); whatever the
// program changes here never comes back as a notification.

// Rows of that height; the open list shows as many rows as fit into
// listHeight.
void SetPopupRows(NativeChild& popup, std::int32_t rowHeight, std::int32_t listHeight);
std::int32_t PopupRowHeight(NativeChild& popup);
// The text is shown in the font's characters (Greek letters in a symbol
// font) and read back as it was given.
void AppendPopupItem(NativeChild& popup, FontHandle font, std::string_view text);
// An item that shows its text exactly as given, "-" included: never a
// separator.
void AppendPopupLiteralItem(NativeChild& popup, FontHandle font, std::string_view text);
// Whether the item is a separator line; false for an item that does not
// exist.
bool IsPopupSeparator(NativeChild& popup, std::int32_t index);
// A disabled item shows grey and cannot be chosen. Nothing for an item
// that does not exist.
void SetPopupItemEnabled(NativeChild& popup, std::int32_t index, bool enabled);
// False for an item that does not exist.
bool IsPopupItemEnabled(NativeChild& popup, std::int32_t index);
// Nothing for an item that does not exist.
void DeletePopupItem(NativeChild& popup, std::int32_t index);
std::int32_t CountPopupItems(NativeChild& popup);
// Empty for an item that does not exist.
std::string PopupItemText(NativeChild& popup, std::int32_t index);
// The selected item; -1 when none is.
std::int32_t PopupSelection(NativeChild& popup);
// -1 (or any index that does not exist) selects nothing.
void SelectPopupItem(NativeChild& popup, std::int32_t index);

// The width of a vertical scroll bar, which is also the width of a popup's
// arrow button.
std::int32_t VerticalScrollBarWidth();

} // namespace platform
